// The rules that decide what words an upright cell shows, with a fixed-pitch measure so that
// each case's outcome can be worked out by hand: 0.5 em a character, lines 1.25 em high.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "layout/portrait_cells.h"

namespace kl::test {
namespace {

double chars(const std::string& s) {
    double n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;  // one a code point
    return n;
}
auto width = [](double px, const std::string& s) { return chars(s) * 0.5 * px; };
auto line_h = [](double px) { return px * 1.25; };

TEST(CellLabel, WordsWholeOnLinesBrokenAtSpacesOrNothing) {
    struct Case {
        const char* text;
        double w, h;
        std::vector<std::string> lines;  // empty: the cell shows the mark
    };
    // A 110 x 91 tablet cell: 96 px of line, about 32 px under the lunar day.
    const Case cases[] = {
        {"New Year", 110, 91, {"New Year"}},
        {"International Volunteer Day", 110, 91, {"International", "Volunteer Day"}},
        // A word wider than the line at 11 px is never split: the mark instead.
        {"Internationalisationday", 110, 91, {}},
        // Three lines do not fit under the lunar day.
        {"Day of the Full Moon of the Month of Tabaung", 110, 91, {}},
        // A phone cell has no room for a line.
        {"New Year", 56, 72, {}},
        // Burmese: no space inside "ခရစ္စမတ်နေ့", so it stays one line or is not shown.
        {"ခရစ္စမတ်နေ့", 110, 91, {"ခရစ္စမတ်နေ့"}},
        {"ခရစ္စမတ်နေ့ခရစ္စမတ်နေ့", 110, 91, {}},
    };
    for (const Case& c : cases) {
        const layout::CellLabel l = layout::cell_label(c.text, c.w, c.h, width, line_h);
        EXPECT_EQ(l.lines, c.lines) << c.text;
        if (!l.lines.empty()) {
            const bool myanmar = static_cast<unsigned char>(c.text[0]) >= 0xE1;
            EXPECT_GE(l.px, myanmar ? 12.5 : 11) << c.text;
            EXPECT_LE(l.lines.size() * l.line_h, layout::label_bottom(c.h) - layout::label_top(c.w, c.h)) << c.text;
            for (const std::string& line : l.lines) EXPECT_LE(width(l.px, line), c.w - 2 * layout::kLabelSide) << line;
        }
    }
}

// The size is searched from an estimate rather than tried size by size: it must be the one
// trying every size from the largest down finds, under a measure that, like a hinted font at
// whole device pixels, is not proportional to the size.
TEST(CellLabel, TheLargestSizeThatFitsAsTryingEverySizeFindsIt) {
    auto device = [](double px) { return std::round(px * 3); };
    auto hinted = [&](double px, const std::string& s) {
        double w = 0;
        for (unsigned char c : s) {
            if ((c & 0xC0) != 0x80) w += std::round(device(px) * (c == ' ' ? 0.3 : c == 'W' || c >= 0xE1 ? 0.8 : 0.55));
        }
        return w / 3;
    };
    auto hinted_h = [&](double px) { return std::max(px * 1.22, std::round(device(px) * 1.19) / 3); };
    auto tried = [&](const std::string& text, double w, double h) {
        const double max_w = w - 2 * layout::kLabelSide, max_h = layout::label_bottom(h) - layout::label_top(w, h);
        const bool my = static_cast<unsigned char>(text[0]) >= 0xE1;
        for (double px = my ? 15 : 13; px >= (my ? 12.5 : 11); px -= 0.5) {
            std::vector<std::string> lines;
            bool fits = true;
            for (std::size_t i = 0; i <= text.size() && fits;) {
                const std::size_t j = std::min(text.find(' ', i), text.size());
                const std::string word = text.substr(i, j - i);
                i = j + 1;
                fits = hinted(px, word) <= max_w;
                if (!lines.empty() && hinted(px, lines.back() + " " + word) <= max_w) lines.back() += " " + word;
                else lines.push_back(word);
            }
            if (fits && static_cast<double>(lines.size()) * hinted_h(px) <= max_h) return layout::CellLabel{px, hinted_h(px), lines};
        }
        return layout::CellLabel{};
    };
    int larger = 0, smallest = 0, marks = 0;
    for (const std::string text : {"Christmas", "World Health Day", "Full Moon of Tabaung", "Mid", "ခရစ္စမတ်နေ့",
                                   "ဗုဒ္ဓ နေ့"})
        for (double w = 40; w <= 140; w += 3)
            for (double h = 60; h <= 150; h += 7) {
                std::set<double> sizes;
                const layout::CellLabel got = layout::cell_label(
                    text, w, h, [&](double px, const std::string& s) { sizes.insert(px); return hinted(px, s); }, hinted_h);
                const layout::CellLabel want = tried(text, w, h);
                ASSERT_EQ(got.lines, want.lines) << text << " in " << w << " x " << h;
                ASSERT_EQ(got.px, want.px) << text << " in " << w << " x " << h;
                ASSERT_EQ(got.line_h, want.line_h) << text << " in " << w << " x " << h;
                // A cell that shows its mark asks for the smallest size alone.
                if (want.lines.empty()) {
                    EXPECT_EQ(sizes.size(), 1u) << text << " in " << w << " x " << h;
                }
                ++(want.lines.empty() ? marks : want.px == 11 || want.px == 12.5 ? smallest : larger);
            }
    // The table holds every outcome: the mark, the smallest size, a larger one.
    EXPECT_GT(marks, 0);
    EXPECT_GT(smallest, 0);
    EXPECT_GT(larger, 0);
}

TEST(MarkerWord, TheWordDownTo11PxThenItsShortFormThenNothing) {
    struct Case {
        const char* word;
        const char* short_form;
        double w;
        std::string shown;
        bool short_used;
    };
    const Case cases[] = {
        {"Pyathada", "Pya.", 110, "Pyathada", false},
        {"Pyathada", "Pya.", 56, "Pyathada", false},   // 8 letters at 11.2 px: 45 px, the room is 50
        {"Pyathada.", "Pya.", 56, "Pyathada.", false},  // fits at 11 px itself, under a start of 11.2
        {"Pyathada", "Pya.", 48, "Pya.", true},
        {"Pyathada", "Pya.", 12, "", false},      // not even the short form: none
        {"ပြဿဒါး", "ပြဿဒါး", 20, "", false},       // no short form of its own
        {"", "", 110, "", false},                   // an ordinary day
    };
    for (const Case& c : cases) {
        const layout::MarkerWord m = layout::marker_word(c.word, c.short_form, c.w, width);
        EXPECT_EQ(m.text, c.shown) << c.word << " in " << c.w;
        EXPECT_EQ(m.short_form, c.short_used) << c.word << " in " << c.w;
        if (!m.text.empty()) {
            EXPECT_GE(m.px, layout::kMinTextPx);
            EXPECT_LE(width(m.px, m.text), c.w - 2 * layout::kMarkerWordSide);
        }
    }
}

}  // namespace
}  // namespace kl::test

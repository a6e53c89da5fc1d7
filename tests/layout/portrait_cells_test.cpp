// The rules that decide what words an upright cell shows, with a fixed-pitch measure so that
// each case's outcome can be worked out by hand: 0.5 em a character, lines 1.25 em high.
#include <gtest/gtest.h>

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

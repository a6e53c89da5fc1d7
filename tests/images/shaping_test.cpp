// Every Burmese text the calendar can show shapes with Padauk, regular and bold, as SDL2_ttf
// shapes it through HarfBuzz: no missing glyph (glyph 0) and no dotted circle (U+25CC), which
// HarfBuzz puts in for a mark with nothing to sit on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "images/catalogue.h"
#include "images/texts.h"
#include "model/calendar_model.h"
#include "model/day_summary.h"
#include "screen/day_card_text.h"
#include "screen/gen_calendar.h"
#include "support/harness.h"
#include "support/shaper.h"

namespace kl::test {
namespace {

// The language of the texts, unless a test says otherwise.
constexpr Language lang = Language::en;

// The catalogue's rows, and the texts built from them: numbers, dates and lunar days.
std::vector<std::string> burmese_texts() {
    const Language lang = images::Language::my;
    std::vector<std::string> out;
    for (const images::TextRow& row : images::all_texts()) {
        std::string_view my = (*row.words)[static_cast<std::size_t>(images::Language::my)];
        if (!my.empty()) out.emplace_back(my);
    }
    for (int month = 1; month <= 14; ++month)
        for (int frame = 1; frame <= 30; ++frame) out.push_back(images::lunar_date_words(lang, month, frame));
    out.push_back(date_line_text(lang, {2016, 5, 13}));
    // The day card's lines for every day of a year, both calendars.
    for (CalendarSource source : {CalendarSource::tables, CalendarSource::computed})
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= model::days_in_month(2016, month); ++day)
                if (auto summary = model::day_summary(source, {2016, month, day}))
                    for (const std::string& line : day_card_lines(lang, *summary)) out.push_back(line);
    out.push_back(images::numerals(lang, 1234567890));
    return out;
}

TEST(Shaping, EveryBurmeseTextShapesWithPadauk) {
    const std::vector<std::string> texts = burmese_texts();
    for (bool bold : {false, true}) {
        const std::string file = padauk_file(bold);
        ASSERT_NE(file.find("adauk"), std::string::npos) << "Padauk not found; install fonts-sil-padauk";
        Shaper shaper(file);
        ASSERT_TRUE(shaper.has_glyphs());
        for (const std::string& t : texts) EXPECT_EQ(shaper.fault(t), "") << t << " (" << file << ")";
    }
}

// A check that cannot fail proves nothing: badly ordered text must show the dotted circle.
TEST(Shaping, BadlyOrderedTextIsCaught) {
    Shaper shaper(padauk_file(false));
    EXPECT_NE(shaper.fault("ေမ"), "");
    EXPECT_NE(shaper.fault("ြ"), "");
    EXPECT_EQ(shaper.fault("မေ"), "");
}

}  // namespace
}  // namespace kl::test

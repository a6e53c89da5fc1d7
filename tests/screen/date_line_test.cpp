// The date line under the grid follows the clock in every frame.
#include <gtest/gtest.h>

#include "support/harness.h"

namespace kl::test {
namespace {

// The language of the texts, unless a test says otherwise.
constexpr Language lang = Language::en;

TEST(DateLine, FormatsTheDayMonthNameAndYear) {
    struct Case {
        Date d;
        const char* text;
    } cases[] = {{{2016, 3, 5}, "5-March-2016"},     {{2019, 12, 25}, "25-December-2019"},
                 {{2015, 1, 1}, "1-January-2015"},   {{2026, 12, 23}, "23-December-2026"},
                 {{2012, 2, 29}, "29-February-2012"}, {{2009, 9, 30}, "30-September-2009"},
                 {{1, 1, 1}, "1-January-0001"}};
    for (const Case& c : cases) EXPECT_EQ(date_line_text(lang, c.d), c.text);
}

// Myanmar digits around the Burmese month name, in the same d-Month-yyyy shape.
TEST(DateLine, InBurmeseKeepsItsShape) {
    const Language lang = images::Language::my;
    struct Case {
        Date d;
        const char* text;
    } cases[] = {{{2016, 5, 13}, "၁၃-မေ-၂၀၁၆"}, {{2020, 8, 1}, "၁-ဩဂုတ်-၂၀၂၀"}, {{905, 12, 31}, "၃၁-ဒီဇင်ဘာ-၀၉၀၅"}};
    for (const Case& c : cases) EXPECT_EQ(date_line_text(lang, c.d), c.text);
}

TEST(DateLine, DrawnAtItsPointsAndFollowsTheClockNextFrame) {
    TempFolder dir;
    CalendarRun run({2016, 4, 13}, dir.path());
    run.script("frame\ntoday 2016-04-14\nframe\n");
    const auto& texts = run.session().last_frame().texts;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "14-April-2016");
    EXPECT_EQ(texts[0].x, 90);
    EXPECT_EQ(texts[0].y, 690);
    EXPECT_EQ(texts[1].text, "Kestrilune");
    EXPECT_EQ(texts[1].x, 900);
    EXPECT_EQ(texts[1].y, 690);
    // The highlight stays on the 13th until the next refresh.
    EXPECT_EQ(run.el("CC18").opacity, 0.5);
    EXPECT_EQ(run.el("CC19").opacity, 0.3);
}

}  // namespace
}  // namespace kl::test

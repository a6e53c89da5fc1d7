// The ground floor's date arithmetic against dates known from outside the code.
#include <gtest/gtest.h>

#include "core/civil.h"

namespace kl {
namespace {

// With months counted as year * 12 + month - 1, May 2020 less 17 is 24244 - 17 = 24227, which is
// December 2018. The rows around year 0 need division that rounds down: March of year -5 less 27
// is -85, so year -8, month 12, where truncation would give year -7.
TEST(Civil, MonthStepCrossesYearsBothWays) {
    struct Case {
        YearMonth from;
        int months;
        YearMonth to;
    } cases[] = {
        {{2011, 1}, -1, {2010, 12}}, {{2010, 12}, 1, {2011, 1}},  {{2020, 5}, 12, {2021, 5}},
        {{2020, 5}, -12, {2019, 5}}, {{2020, 5}, -17, {2018, 12}}, {{2020, 5}, 0, {2020, 5}},
        {{0, 1}, -1, {-1, 12}},      {{-1, 12}, 1, {0, 1}},        {{-5, 3}, -27, {-8, 12}},
    };
    for (const Case& c : cases) EXPECT_EQ(step(c.from, c.months), c.to) << c.from.year << "-" << c.from.month << " " << c.months;
}

TEST(Civil, MonthLengthsFollowTheCenturyRule) {
    // 1900 divides by 100 but not by 400, so it has no leap day; 2000 divides by both.
    EXPECT_EQ(days_in_month(1900, 2), 28);
    EXPECT_EQ(days_in_month(2000, 2), 29);
    EXPECT_EQ(days_in_month(2023, 2), 28);
    EXPECT_EQ(days_in_month(2024, 2), 29);
    EXPECT_EQ(days_in_month(2024, 4), 30);
    EXPECT_EQ(days_in_month(2024, 12), 31);
    // A month outside 1 to 12 has length 0.
    EXPECT_EQ(days_in_month(2024, 0), 0);
    EXPECT_EQ(days_in_month(2024, 13), 0);
}

TEST(Civil, JulianDaysAndWeekdaysOfKnownDates) {
    struct Case {
        Date date;
        int jdn;
        int weekday;  // 0 Sunday
    } cases[] = {
        {{1970, 1, 1}, 2440588, 4},   {{2000, 1, 1}, 2451545, 6}, {{1900, 1, 1}, 2415021, 1},
        {{2100, 12, 31}, 2488434, 5}, {{2011, 1, 1}, 2455563, 6}, {{1582, 10, 15}, 2299161, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(julian_day(c.date), c.jdn) << c.date.year;
        // Checked in both directions, so the two conversions must undo each other on these dates.
        EXPECT_EQ(from_julian_day(c.jdn), c.date) << c.jdn;
        EXPECT_EQ(weekday(c.date.year, c.date.month, c.date.day), c.weekday) << c.date.year;
    }
}

TEST(Civil, NextDayRollsOverMonthsAndYears) {
    // The outer parentheses keep the macro from splitting the braced date at its commas.
    EXPECT_EQ(next_day({2024, 2, 28}), (Date{2024, 2, 29}));
    EXPECT_EQ(next_day({2023, 2, 28}), (Date{2023, 3, 1}));
    EXPECT_EQ(next_day({2020, 12, 31}), (Date{2021, 1, 1}));
    EXPECT_EQ(next_day({2020, 4, 30}), (Date{2020, 5, 1}));
}

}  // namespace
}  // namespace kl

/*
 * Checks how a month is laid out as a grid of cells and which array entries those cells read. A
 * selected year row gives the first Gregorian index (eis) and, where lunar data exists, the first
 * lunar index (mis); cells then run on consecutively, and *row.dif links the two indices of a day.
 * The tests sweep the supported months for layout, index bounds and captions, then pin single
 * cells by hand. The last one rebuilds the same sequences for another year, since old entries must
 * not survive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "model/calendar_model.h"
#include "model_cases.h"

namespace kl::model {
namespace {

using cases::day_of;
using cases::for_each_month;
using cases::label;
using cases::month_of;
using cases::show;

TEST(Grid, EveryMonthShowsItsDaysInTheirWeekdayColumns) {
    for_each_month([](int y, int m) {
        SCOPED_TRACE(label(y, m));
        const auto s = show(y, m);
        // Stays 0 if day 1 is never found, which then fails the lower bound below.
        int first_cell = 0;
        std::set<int> days_shown;
        for (int k = 1; k <= kCells; ++k) {
            const auto c = s->cell(k);
            // Asserted before use because g indexes the arrays in the next checks. Index 0 is
            // never shown by a cell.
            ASSERT_GE(c.g, 1);
            ASSERT_LT(c.g, s->seq.e_len);
            EXPECT_EQ(s->seq.ei[c.g], day_of(c.date)) << "cell " << k;
            // Columns count from 1 and weekday from 0, both starting on Sunday.
            EXPECT_EQ(c.column - 1, weekday(static_cast<int>(c.date.year()), month_of(c.date), day_of(c.date)))
                << "cell " << k;
            if (month_of(c.date) == m) {
                EXPECT_TRUE(days_shown.insert(day_of(c.date)).second) << "cell " << k;
                if (day_of(c.date) == 1) first_cell = k;
            }
            // A mis of 0 marks a month without lunar entries, so l and dif are not looked at.
            if (s->row.mis != 0) {
                // The lunar entries of the same day.
                ASSERT_GE(c.l, 1);
                ASSERT_LT(c.l, s->seq.m_len);
                EXPECT_EQ(c.l - c.g, *s->row.dif);
            }
        }
        EXPECT_GE(first_cell, 1);
        // A month must start in the first row. Even a 31-day month starting in cell 7 then ends in
        // cell 37, the last one.
        EXPECT_LE(first_cell, 7);
        EXPECT_EQ(static_cast<int>(days_shown.size()), days_in_month(y, m));
    });
}

TEST(Grid, IndicesReadStayWithinTheKinds) {
    struct Reach {
        // The inverted start values let the first index added set both bounds.
        int lo = INT_MAX, hi = INT_MIN;
        void add(int i) { lo = std::min(lo, i); hi = std::max(hi, i); }
    };
    std::map<int, Reach> gregorian, lunar;
    for_each_month([&](int y, int m) {
        YearRow row;
        select_row(row, y, m);
        gregorian[row.Eyeartype].add(row.eis);
        gregorian[row.Eyeartype].add(row.eis + kCells - 1);
        // Adding a mis of 0 would pull the lower bound down to an index that is not in use.
        if (row.mis != 0) {
            lunar[row.Myeartype].add(row.mis);
            lunar[row.Myeartype].add(row.mis + kCells - 1);
        }
    });
    // These are exact extremes over the supported years, so they move if the range of years does.
    // January 2011 starts on a Saturday, cell 7, and begins at index 1. In leap year 2020, 1
    // December is index 342 and falls in cell 3, so the grid runs from 340 to 376.
    EXPECT_EQ(gregorian[0].lo, 1);
    EXPECT_EQ(gregorian[0].hi, 377);
    EXPECT_EQ(gregorian[1].lo, 2);
    EXPECT_EQ(gregorian[1].hi, 376);
    EXPECT_EQ(lunar[0].lo, 15);
    EXPECT_EQ(lunar[0].hi, 398);
    EXPECT_EQ(lunar[1].lo, 36);
    EXPECT_EQ(lunar[1].hi, 401);
    EXPECT_EQ(lunar[2].lo, 36);
    EXPECT_EQ(lunar[2].hi, 408);
}

// The lunar months that each month caption names.
const std::map<int, std::set<int>> kCaptionMonths = {
    {1, {9, 10}},  {2, {10, 11}}, {3, {11, 12}}, {4, {12, 1}},   {5, {1, 2}},
    {6, {2, 3}},   {7, {3, 4}},   {8, {4, 5}},   {9, {5, 6}},    {10, {6, 7}},
    {11, {7, 8}},  {12, {8, 9}},  {13, {3, 13}}, {14, {13, 14}}, {15, {14, 5}},
    {27, {6, 7, 8}},
};

// The caption has to cover the months shown, but need not be used up by them: a short month can
// lie inside a single lunar month although its caption names two.
TEST(Grid, LunarMonthsOfTheShownDaysAreThoseOfTheCaption) {
    for_each_month([](int y, int m) {
        const auto s = show(y, m);
        if (s->row.mis == 0) return;
        SCOPED_TRACE(label(y, m));
        const auto caption = kCaptionMonths.find(*s->row.m_mm);
        ASSERT_NE(caption, kCaptionMonths.end()) << "caption " << *s->row.m_mm;
        for (int k = 1; k <= kCells; ++k) {
            const auto c = s->cell(k);
            // Leading and trailing days may belong to lunar months that the caption does not name.
            if (month_of(c.date) != m) continue;
            EXPECT_TRUE(caption->second.count(s->seq.mm[c.l]))
                << "day " << day_of(c.date) << " in lunar month " << s->seq.mm[c.l] << ", caption "
                << caption->first;
        }
    });
    // February 2014 lies wholly in month 11.
    const auto feb = show(2014, 2);
    for (int d = 1; d <= 28; ++d) EXPECT_EQ(feb->seq.mm[gregorian_index(2014, 2, d) + *feb->row.dif], 11);
}

TEST(Grid, KnownCells) {
    // Marks lunar values that a case leaves unchecked; -1 cannot be mistaken for a month or frame
    // listed here.
    constexpr int any = -1;
    struct Case {
        int year, month, cell;
        int g, day, lunar_month, frame;
    };
    // The g values follow from 1 January at index 7: 1 February 2015 is 7 + 31 = 38. The frame is
    // not simply the day of the lunar month. In January 2011 cell 7 has frame 26 and cell 10,
    // three days later, has 30, because the last day of a 29-day month takes frame 30.
    const Case cases[] = {
        {2011, 1, 1, 1, 26, 9, 20},     // 26 December 2010
        {2011, 1, 7, 7, 1, 9, 26},
        {2011, 1, 10, 10, 4, 9, 30},    // last day of a 29-day month 9
        {2011, 1, 11, 11, 5, 10, 1},
        {2011, 1, 37, 37, 31, any, any},
        {2015, 2, 1, 38, 1, any, any},
        {2015, 2, 28, 65, 28, any, any},
        {2015, 2, 29, 66, 1, any, any},  // 1 March
        {2015, 2, 37, 74, 9, any, any},
        {2019, 12, 37, 377, 6, any, any},  // 6 January 2020
        {2012, 6, 23, 176, 18, 3, 30},
        {2012, 6, 24, 177, 19, 13, 1},   // months 13 and 14 follow month 3
        {2017, 5, 1, 126, 30, any, any},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << label(c.year, c.month) << " cell " << c.cell);
        const auto s = show(c.year, c.month);
        const auto cell = s->cell(c.cell);
        EXPECT_EQ(cell.g, c.g);
        EXPECT_EQ(s->seq.ei[cell.g], c.day);
        if (c.lunar_month != any) {
            EXPECT_EQ(s->seq.mm[cell.l], c.lunar_month);
        }
        if (c.frame != any) {
            EXPECT_EQ(s->seq.mi[cell.l], c.frame);
        }
    }
    const auto june = show(2012, 6);
    // Tints are indexed by lunar month, here month 13.
    EXPECT_EQ(month_tints()[june->seq.mm[june->cell(24).l]], colors::blue);
}

TEST(Grid, LeapLunarYearDoesNotLingerIntoTheNext) {
    YearRow row;
    // Shared by both rebuilds on purpose: a fresh object could not show entries left behind by
    // 2012, which has months 13 and 14.
    Sequences seq;
    select_row(row, 2012, 6);
    rebuild(seq, row.Eyeartype, row.Myeartype, 2012);
    select_row(row, 2013, 6);
    rebuild(seq, row.Eyeartype, row.Myeartype, 2013);
    // Runs over the whole capacity rather than m_len, so leftovers behind the end of a shorter
    // year are found as well.
    for (int i = 0; i < kLunarCapacity; ++i) {
        ASSERT_NE(seq.mm[i], 13) << i;
        ASSERT_NE(seq.mm[i], 14) << i;
    }
}

}  // namespace
}  // namespace kl::model

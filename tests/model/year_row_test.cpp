/*
 * Checks what select_row writes into a YearRow for a year and month, and what it leaves alone. Two
 * guards show in the results: a year outside 2011 to 2020 changes nothing, while a known year with
 * a month outside 1 to 12 still sets the per-year values. The earlier tests compare rows built
 * from scratch, and the last two reuse filled rows so that an unwanted write or reset shows up.
 */
#include <gtest/gtest.h>

#include "model/calendar_model.h"
#include "model_cases.h"

namespace kl::model {
namespace {

using cases::for_each_month;

// Starts from a default row on each call, so no value can carry over from an earlier selection.
YearRow row_of(int year, int month) {
    YearRow row;
    select_row(row, year, month);
    return row;
}

TEST(YearRow, PerYearValuesHoldForEveryMonthOfTheYear) {
    struct Case {
        int year, Eyeartype, E_year, Myeartype, dif;
    };
    const Case cases[] = {
        {2011, 0, 97, 0, 18},  {2012, 1, 98, 1, 29},  {2013, 0, 99, 0, 11},
        {2014, 0, 100, 0, 22}, {2015, 0, 101, 2, 33}, {2016, 1, 102, 0, 13},
        {2017, 0, 103, 0, 25}, {2018, 0, 104, 0, 20}, {2019, 0, 105, 0, 20},
        {2020, 1, 106, 0, 20},
    };
    for (const Case& c : cases) {
        for (int m = 1; m <= 12; ++m) {
            SCOPED_TRACE(cases::label(c.year, m));
            const YearRow row = row_of(c.year, m);
            EXPECT_EQ(row.Eyeartype, c.Eyeartype);
            EXPECT_EQ(row.E_year, c.E_year);
            EXPECT_EQ(row.Myeartype, c.Myeartype);
            EXPECT_EQ(row.dif, c.dif);
        }
    }
}

TEST(YearRow, GridStartsAndLunarIndicesOfKnownMonths) {
    struct Case {
        int year, month, eis, mis, m_mm;
    };
    // Where there is lunar data, mis is eis plus the year's dif: June 2012 gives 154 + 29 = 183.
    const Case cases[] = {
        {2011, 1, 1, 19, 1},     // 1 January 2011 is a Saturday
        {2015, 2, 38, 71, 3},    // 1 February 2015 is a Sunday
        {2012, 6, 154, 183, 13},
        {2016, 10, 275, 288, 27},
        {2017, 5, 126, 151, 6},  // the last month with lunar data
        {2017, 6, 154, 0, 0},
        {2019, 12, 341, 0, 0},
        {2020, 12, 340, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cases::label(c.year, c.month));
        const YearRow row = row_of(c.year, c.month);
        EXPECT_EQ(row.eis, c.eis);
        EXPECT_EQ(row.mis, c.mis);
        EXPECT_EQ(row.m_mm, c.m_mm);
    }
}

TEST(YearRow, LunarDataEndsWithMay2017AndCaptionFollowsIt) {
    for_each_month([](int y, int m) {
        SCOPED_TRACE(cases::label(y, m));
        const YearRow row = row_of(y, m);
        // The cutoff can't be read from dif, which stays set for the whole year: June 2017 has dif
        // 25 but mis 0.
        const bool lunar = y < 2017 || (y == 2017 && m <= 5);
        EXPECT_EQ(row.mis != 0, lunar);
        EXPECT_EQ(row.m_mm != 0, lunar);
        if (lunar) {
            EXPECT_EQ(row.mis, row.eis + *row.dif);
            // 0 must never be a real lunar index.
            EXPECT_GE(row.mis, 15);
        }
    });
}

TEST(YearRow, LunarYearCaptionsChangeInApril) {
    for_each_month([](int y, int m) {
        SCOPED_TRACE(cases::label(y, m));
        const YearRow row = row_of(y, m);
        const int e_year = y - 2011 + 97;
        // April spans two lunar years, so M_year keeps the old one and M_year2 holds the new: 97
        // and 98 in April 2011. From May, M_year alone carries the new one.
        EXPECT_EQ(row.M_year, m <= 4 ? e_year : e_year + 1);
        EXPECT_EQ(row.M_year2, m == 4 ? e_year + 1 : 0);
    });
    EXPECT_EQ(row_of(2011, 4).M_year2, 98);
    EXPECT_EQ(row_of(2020, 4).M_year2, 107);
    EXPECT_EQ(row_of(2020, 4).M_year, 106);
}

TEST(YearRow, YearOutsideTheTableChangesNothing) {
    YearRow untouched;
    for (int year : {2010, 2021, 0, -5}) {
        YearRow row;
        select_row(row, year, 3);
        EXPECT_EQ(row, untouched) << year;
        EXPECT_FALSE(row.E_year.has_value());
        EXPECT_FALSE(row.m_mm.has_value());
    }

    // A filled row is needed here because resetting a default row to its defaults would go
    // unnoticed.
    const YearRow last = row_of(2013, 5);
    for (auto [year, month] : {std::pair{2010, 12}, {2021, 1}, {2021, 13}, {1999, 0}}) {
        YearRow row = last;
        select_row(row, year, month);
        EXPECT_EQ(row, last) << year << "-" << month;
    }
}

TEST(YearRow, MonthOutsideTheYearSetsOnlyThePerYearValues) {
    // April is the one month with a nonzero M_year2, so clearing it would be caught. Afterwards
    // the row mixes 2016's per-year values with 2011's per-month ones.
    const YearRow before = row_of(2011, 4);
    for (int month : {0, 13, -1}) {
        YearRow row = before;
        select_row(row, 2016, month);
        EXPECT_EQ(row.Eyeartype, 1);
        EXPECT_EQ(row.E_year, 102);
        EXPECT_EQ(row.Myeartype, 0);
        EXPECT_EQ(row.dif, 13);
        EXPECT_EQ(row.eis, before.eis);
        EXPECT_EQ(row.mis, before.mis);
        EXPECT_EQ(row.M_year, before.M_year);
        EXPECT_EQ(row.m_mm, before.m_mm);
        EXPECT_EQ(row.M_year2, before.M_year2);
    }

    // From the start state the per-month values stay empty.
    YearRow fresh;
    select_row(fresh, 2012, 0);
    EXPECT_EQ(fresh.E_year, 98);
    // Unlike the optionals below, eis starts at 0, so an unselected month reads as 0 here.
    EXPECT_EQ(fresh.eis, 0);
    EXPECT_FALSE(fresh.M_year.has_value());
    EXPECT_FALSE(fresh.m_mm.has_value());
    EXPECT_FALSE(fresh.M_year2.has_value());
}

}  // namespace
}  // namespace kl::model

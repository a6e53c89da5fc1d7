/*
 * Pins the label codes that the built sequences hold, Gregorian codes in seq.eh and lunar codes in
 * seq.mh. A date becomes a position in eh through gregorian_index; adding *row.dif moves that
 * position to the same day in the lunar arrays, where mm, mi and mh give month, frame and code.
 * The Gregorian tests work from the full table by date, through the April run and the inventory of
 * codes, to the changes made for 2015, 2016 and 2017. The arrays also reach into the neighbouring
 * December and January, so the tests check what is labelled there too.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "model/calendar_model.h"
#include "model_cases.h"

namespace kl::model {
namespace {

using cases::label;
using cases::month_of;
using cases::show;

// The month passed to show only chooses the grid; the lookup itself goes by position in the year's
// array. In 2011, 1 January sits at index 7, after six December entries, so 4 January is read from
// index 10.
int gregorian_code(int year, int month, int day) {
    return show(year, month)->seq.eh[gregorian_index(year, month, day)];
}

TEST(GregorianCodes, DatesOfKnownYears) {
    struct Case {
        int year, month, day, code;
    };
    const Case cases[] = {
        {2011, 4, 16, 15}, {2012, 4, 16, 14}, {2020, 4, 16, 14}, {2016, 4, 16, 15},
        {2015, 2, 19, 36}, {2016, 2, 8, 36},  {2017, 1, 28, 36},
        {2015, 11, 10, 22}, {2016, 10, 30, 22}, {2017, 10, 19, 22},
        {2011, 12, 31, 37}, {2011, 1, 1, 37}, {2011, 12, 25, 19}, {2017, 2, 12, 8},
        {2014, 1, 1, 37},  {2012, 2, 29, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gregorian_code(c.year, c.month, c.day), c.code) << label(c.year, c.month) << "-" << c.day;
    }
    // Each supported year is walked so that a change meant for one year cannot leak into another.
    // 2016 has its April run one day early: 11 April is labelled and 21 April is not, the reverse
    // of the other years. Code 36 must appear on 19 February, 8 February and 28 January only in
    // 2015, 2016 and 2017 respectively.
    for (int y = kFirstYear; y <= kLastYear; ++y) {
        EXPECT_EQ(gregorian_code(y, 4, 11), y == 2016 ? 11 : 0) << y;
        EXPECT_EQ(gregorian_code(y, 4, 21), y == 2016 ? 0 : 11) << y;
        if (y != 2015) {
            EXPECT_EQ(gregorian_code(y, 2, 19), 0) << y;
        }
        if (y != 2016) {
            EXPECT_EQ(gregorian_code(y, 2, 8), 0) << y;
        }
        if (y != 2017) {
            EXPECT_EQ(gregorian_code(y, 1, 28), 0) << y;
        }
    }
}

TEST(GregorianCodes, EveryDateOfTheYear) {
    // The table by month as "day: code" lists; every date not listed carries 0.
    const std::map<int, std::string> common = {
        {1, "1: 37, 4: 7"},
        {2, "4: 38, 12: 8, 13: 32, 14: 39"},
        {3, "2: 9, 8: 40, 21: 41, 22: 42, 27: 10"},
        {4, "1: 43, 7: 44, 12: 11, 13: 12, 14: 13, 15: 14, 16: 15, 17: 16, 18: 11, 19: 11, 20: 11, "
            "21: 11, 23: 45, 28: 46"},
        {5, "1: 17, 3: 47, 4: 34, 8: 33, 15: 50"},
        {6, "5: 51, 8: 52, 12: 53, 14: 54"},
        {7, "11: 55, 19: 18"},
        {8, "12: 56"},
        {9, "15: 57, 21: 58, 27: 59"},
        {10, "5: 35, 16: 60, 24: 61, 31: 62"},
        {11, "19: 63"},
        {12, "1: 64, 5: 65, 10: 66, 11: 67, 24: 68, 25: 19, 30: 69, 31: 37"},
    };
    // Parsed over the common April list, this replaces three entries. 15 April keeps 14, so a leap
    // year reads 14, 14, 15, 16 from 14 to 17 April shifted by one: 15 and 16 April both carry 14,
    // 17 April 15 and 18 April 16.
    const std::string leap_april = "16: 14, 17: 15, 18: 16";

    // Entries are assigned by day, so a second call on the same map overrides the first, which the
    // leap April list relies on. After the last pair no comma is left; that read fails and ends
    // the loop.
    auto parse = [](const std::string& text, std::map<int, int>& out) {
        std::istringstream in(text);
        int day = 0, code = 0;
        char colon = 0, comma = 0;
        while (in >> day >> colon >> code) {
            out[day] = code;
            in >> comma;
        }
    };
    // These years have no changes of their own, so the list by month must describe them
    // completely. Dates missing from it are checked for 0 as well, which catches stray labels.
    for (int year : {2011, 2012, 2013, 2018, 2020}) {
        const auto s = show(year, 1);
        for (int m = 1; m <= 12; ++m) {
            std::map<int, int> expected;
            parse(common.at(m), expected);
            if (m == 4 && is_leap(year)) parse(leap_april, expected);
            for (int d = 1; d <= days_in_month(year, m); ++d) {
                const auto it = expected.find(d);
                EXPECT_EQ(s->seq.eh[gregorian_index(year, m, d)], it == expected.end() ? 0 : it->second)
                    << label(year, m) << "-" << d;
            }
        }
    }
}

// The run has three shapes. A leap year repeats code 14 and pushes what follows one day later;
// 2016 has the same repeat but starts a day earlier, so its 11s end on 20 April.
TEST(GregorianCodes, AprilRunOfEachShape) {
    auto run = [](int year) {
        std::vector<int> codes;
        for (int d = 11; d <= 21; ++d) codes.push_back(gregorian_code(year, 4, d));
        return codes;
    };
    const std::vector<int> common = {0, 11, 12, 13, 14, 15, 16, 11, 11, 11, 11};
    const std::vector<int> leap = {0, 11, 12, 13, 14, 14, 15, 16, 11, 11, 11};
    const std::vector<int> y2016 = {11, 12, 13, 14, 14, 15, 16, 11, 11, 11, 0};
    EXPECT_EQ(run(2011), common);
    EXPECT_EQ(run(2019), common);
    EXPECT_EQ(run(2012), leap);
    EXPECT_EQ(run(2020), leap);
    EXPECT_EQ(run(2016), y2016);
}

// Codes 22 and 36 are left out of the expected set because they come from the changes of single
// years, and 31, 48 and 49 do not occur in this table at all.
TEST(GregorianCodes, InventoryOfTheTable) {
    std::set<int> expected;
    for (int c = 7; c <= 19; ++c) expected.insert(c);
    for (int c = 32; c <= 35; ++c) expected.insert(c);
    for (int c = 37; c <= 47; ++c) expected.insert(c);
    for (int c = 50; c <= 69; ++c) expected.insert(c);

    // Years without per-year changes, one of each kind.
    for (int year : {2011, 2012}) {
        SCOPED_TRACE(year);
        const auto s = show(year, 1);
        const auto& eh = s->seq.eh;
        const int jan1 = gregorian_index(year, 1, 1);
        // One past 31 December: with 1 January at index 7, a common year gives 372 and a leap year
        // 373.
        const int next_jan1 = jan1 + (is_leap(year) ? 366 : 365);
        std::set<int> seen;
        int labelled = 0;
        for (int i = 0; i < s->seq.e_len; ++i) {
            if (i < jan1) {
                EXPECT_EQ(eh[i], 0) << "previous December, index " << i;
            } else if (i >= next_jan1) {
                // The trailing January days carry just one label, code 7 on 4 January, three
                // places after 1 January. Code 37 is not repeated on the 1 January that follows.
                EXPECT_EQ(eh[i], i == next_jan1 + 3 ? 7 : 0) << "next January, index " << i;
            } else if (eh[i] != 0) {
                seen.insert(eh[i]);
                ++labelled;
            }
        }
        EXPECT_EQ(seen, expected);
        // There are 48 distinct codes on 53 days. In a common year code 11 falls on five days and
        // 37 on two, adding four and one; in a leap year 11 falls on four days while 14 and 37
        // fall on two each, which adds five again.
        EXPECT_EQ(labelled, 53);
        EXPECT_EQ(seen.count(31), 0u);
    }
}

TEST(GregorianCodes, PerYearChangesTouchOnlyTheirDates) {
    struct Change {
        int month, day, code;
    };
    // Some entries restate what the plain leap table already holds, such as 14 on 15 April 2016. A
    // code of 0 means that a label is removed, as on 21 April 2016.
    const std::map<int, std::vector<Change>> changes = {
        {2015, {{2, 19, 36}, {11, 10, 22}}},
        {2016,
         {{2, 8, 36}, {4, 11, 11}, {4, 12, 12}, {4, 13, 13}, {4, 14, 14}, {4, 15, 14},
          {4, 16, 15}, {4, 17, 16}, {4, 18, 11}, {4, 21, 0}, {10, 30, 22}}},
        {2017, {{1, 28, 36}, {10, 19, 22}}},
    };
    for (const auto& [year, list] : changes) {
        SCOPED_TRACE(year);
        // The plain table of the same shape.
        const auto plain = show(is_leap(year) ? 2012 : 2011, 1);
        const auto changed = show(year, 1);
        std::map<int, int> expected;
        for (const Change& c : list) expected[gregorian_index(year, c.month, c.day)] = c.code;
        // Comparing index by index works because both years have the same shape, so a date has the
        // same position in each. The leading December and trailing January entries are compared
        // too.
        for (int i = 0; i < changed->seq.e_len; ++i) {
            const auto it = expected.find(i);
            EXPECT_EQ(changed->seq.eh[i], it != expected.end() ? it->second : plain->seq.eh[i]) << "index " << i;
        }
    }
}

TEST(GregorianCodes, Code22ComesOnlyFromTheChanges) {
    for (int y = kFirstYear; y <= kLastYear; ++y) {
        const auto s = show(y, 1);
        int twenty_two = 0;
        for (int i = 0; i < s->seq.e_len; ++i) twenty_two += s->seq.eh[i] == 22;
        EXPECT_EQ(twenty_two, (y >= 2015 && y <= 2017) ? 1 : 0) << y;
    }
}

TEST(GregorianCodes, CellsAtTheEdgesOfTheYear) {
    const auto jan2011 = show(2011, 1);
    // Cells 1 to 6 are 26 to 31 December 2010. In their own year 30 and 31 December would carry 69
    // and 37, but as leading days they carry nothing.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(month_of(jan2011->cell(k).date), 12);
        EXPECT_EQ(jan2011->seq.eh[jan2011->cell(k).g], 0) << "cell " << k;
    }

    const auto dec2013 = show(2013, 12);
    EXPECT_EQ(dec2013->cell(35).date, cases::ymd(2014, 1, 4));
    EXPECT_EQ(dec2013->seq.eh[dec2013->cell(35).g], 7);

    // 31 December carries 37, the next year's 1 January in the same grid carries nothing.
    const auto dec2011 = show(2011, 12);
    EXPECT_EQ(dec2011->cell(35).date, cases::ymd(2011, 12, 31));
    EXPECT_EQ(dec2011->seq.eh[dec2011->cell(35).g], 37);
    EXPECT_EQ(dec2011->seq.eh[dec2011->cell(36).g], 0);
}

TEST(LunarCodes, InventoryByMonthAndFrame) {
    using Entry = std::tuple<int, int, int>;  // month, frame, code
    const std::map<int, int> full_moon = {{1, 24}, {2, 2},  {3, 25},  {4, 3},  {13, 23}, {14, 4}, {5, 26},
                                          {6, 27}, {7, 5},  {8, 6},   {9, 28}, {10, 29}, {11, 30}, {12, 1}};
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        Sequences seq;
        // Common Gregorian year 2013 stays fixed while the lunar kind varies. Kind 0 has month 4;
        // kinds 1 and 2 have month 13 instead.
        rebuild(seq, 0, kind, 2013);
        std::set<int> months;
        std::set<Entry> seen;
        // The array runs past one lunar year, so some months can occur twice; the sets fold such
        // repeats together. A label on an unexpected frame still shows up as an extra entry.
        for (int i = 0; i < seq.m_len; ++i) {
            months.insert(seq.mm[i]);
            if (seq.mh[i] != 0) seen.insert({seq.mm[i], seq.mi[i], seq.mh[i]});
        }
        std::set<Entry> expected = {{8, 25, 21}, {10, 1, 20}};
        // Looking up with at makes an unknown month number in mm throw and fail the test, so
        // padding values may not lie within m_len.
        for (int m : months) expected.insert({m, 15, full_moon.at(m)});
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(months.count(4), kind == 0 ? 1u : 0u);
        EXPECT_EQ(months.count(13), kind == 0 ? 0u : 1u);
    }
}

TEST(LunarCodes, DaysWhereBothCalendarsCarryACode) {
    struct Case {
        int year, month, day;
        int gregorian, lunar_month, frame, lunar;
    };
    const Case cases[] = {
        {2011, 12, 25, 19, 10, 1, 20},
        {2014, 1, 1, 37, 10, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(label(c.year, c.month) + "-" + std::to_string(c.day));
        const auto s = show(c.year, c.month);
        const int g = gregorian_index(c.year, c.month, c.day);
        // The offset holds for the year row of the shown month, so g and dif must come from the
        // same view. Both arrays keep their own code on such a day; neither suppresses the other.
        const int l = g + *s->row.dif;
        EXPECT_EQ(s->seq.eh[g], c.gregorian);
        EXPECT_EQ(s->seq.mm[l], c.lunar_month);
        EXPECT_EQ(s->seq.mi[l], c.frame);
        EXPECT_EQ(s->seq.mh[l], c.lunar);
    }
}

}  // namespace
}  // namespace kl::model

/*
 * Places the days of a shown month in two running day sequences, one Gregorian and one lunar,
 * built from constant tables. select_row turns a year and month into the kinds of both sequences,
 * the caption frames and the index of cell 1 in each. rebuild then takes those kinds and the year,
 * and lays out day numbers and label codes index by index. The two results belong together: the
 * offsets fit sequences built for the same year's kinds, so a change of year needs both calls.
 */
#include "model/calendar_model.h"

#include <cstddef>

#include "model/labels.h"

namespace kl::model {

namespace {

// ---- Year table ------------------------------------------------------------------------------

struct YearFacts {
    int Eyeartype;
    int Myeartype;
    int dif;
};

// The row is year - 2011. One dif serves the whole year because both sequences advance one day per
// index. In 2011, 1 January has Gregorian index 7, so its lunar index is 7 + 18 = 25, day 26 of
// month 9.
constexpr std::array<YearFacts, 10> kYears{{
    {0, 0, 18},  // 2011
    {1, 1, 29},  // 2012
    {0, 0, 11},  // 2013
    {0, 0, 22},  // 2014
    {0, 2, 33},  // 2015
    {1, 0, 13},  // 2016
    {0, 0, 25},  // 2017: one more than the 24 once printed, which put 2017 a day late
    {0, 0, 20},  // 2018
    {0, 0, 20},  // 2019
    {1, 0, 20},  // 2020
}};

// Frame 97 stands for 2011 on the year strip and for Myanmar Era 1372 on the era strip, so
// select_row derives both captions from one number.
constexpr int kFirstYearCaption = 97;

// Lunar month caption by year and month; 0 where the month has no lunar data.
constexpr int kMonthCaption[10][12] = {
    {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 1},     // 2011
    {2, 3, 4, 5, 6, 13, 14, 15, 9, 10, 11, 12},  // 2012
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},     // 2013
    {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1},     // 2014
    {2, 3, 4, 5, 6, 13, 14, 15, 9, 10, 11, 12},  // 2015
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 27, 12, 1},      // 2016
    {2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0},        // 2017
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},        // 2018
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},        // 2019
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},        // 2020
};

// The lunar data ends with May 2017.
constexpr bool has_lunar_data(int year, int month) {
    return year < 2017 || (year == 2017 && month <= 5);
}

// ---- Gregorian sequence ----------------------------------------------------------------------

// Day of the year (1-based) in the shape of a Gregorian kind; kind 1 is the leap-year shape.
constexpr int day_of_year_in_shape(bool leap, int month, int day) {
    // Days before each month in a common year: 1 March is day 59 + 1 = 60, or 61 in the leap
    // shape.
    constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return kBefore[month - 1] + day + ((leap && month > 2) ? 1 : 0);
}

// The sequence starts 25 December of the previous year, so 1 January stands at 7.
constexpr int kLeadDays = 6;
constexpr int kTrailDays = 15;  // 1 to 15 January of the next year

constexpr int index_in_shape(bool leap, int month, int day) {
    return day_of_year_in_shape(leap, month, day) + kLeadDays;
}

// A label code for one date of the sequence's own year; code 0 blanks the day.
struct DateCode {
    int month;
    int day;
    int code;
};

// The tables' own Thingyan run (the computed calendar derives these days instead).
constexpr DateCode kTableThingyanRun[] = {
    {4, 12, 11}, {4, 13, 12}, {4, 14, 13}, {4, 15, 14}, {4, 19, 11}, {4, 20, 11}, {4, 21, 11},
};

constexpr DateCode kAprilCommon[] = {{4, 16, 15}, {4, 17, 16}, {4, 18, 11}};
// The leap shape keeps code 14 for a second day, 15 and 16 April, which moves 15 and 16 a day
// later than in the common list.
constexpr DateCode kAprilLeap[] = {{4, 16, 14}, {4, 17, 15}, {4, 18, 16}};


constexpr DateCode kChanges2015[] = {{2, 19, 36}, {11, 10, 22}};
// Moves the leap-year April run one day earlier, starting on the 11th. The 0 on 21 April removes
// the 11 that kTableThingyanRun put there.
constexpr DateCode kChanges2016[] = {
    {2, 8, 36},  {4, 11, 11}, {4, 12, 12}, {4, 13, 13}, {4, 14, 14}, {4, 15, 14},
    {4, 16, 15}, {4, 17, 16}, {4, 18, 11}, {4, 21, 0},  {10, 30, 22},
};
constexpr DateCode kChanges2017[] = {{1, 28, 36}, {10, 19, 22}};

template <std::size_t N>
void write_codes(std::array<int, kGregorianCapacity>& eh, bool leap, const DateCode (&codes)[N]) {
    // Each write replaces the code already on that day, so the list written last wins.
    for (const DateCode& c : codes) eh[index_in_shape(leap, c.month, c.day)] = c.code;
}

void build_gregorian(Sequences& seq, int kind) {
    const bool leap = kind == 1;
    const int year_days = leap ? 366 : 365;
    // The lead-in is seven days at indices 0..6, hence the extra 1: 6 + 1 + 365 + 15 = 387, or 388
    // in a leap year.
    seq.e_len = kLeadDays + 1 + year_days + kTrailDays;
    seq.ei.fill(0);
    seq.eh.fill(0);

    int i = 0;
    for (int d = 25; d <= 31; ++d) seq.ei[i++] = d;
    for (int m = 1; m <= 12; ++m) {
        const int len = month_length(m, leap);
        for (int d = 1; d <= len; ++d) seq.ei[i++] = d;
    }
    for (int d = 1; d <= kTrailDays; ++d) seq.ei[i++] = d;

    // Rules tied to something other than a fixed date are skipped here. The April lists must come
    // after this loop, so that their codes win where a rule names the same date.
    for (const LabelRow& r : label_rows())
        for (const LabelRule& rule : {r.rule, r.also})
            if (rule.place == Place::date) seq.eh[index_in_shape(leap, rule.month, rule.day)] = r.code;
    write_codes(seq.eh, leap, kTableThingyanRun);
    if (leap) {
        write_codes(seq.eh, leap, kAprilLeap);
    } else {
        write_codes(seq.eh, leap, kAprilCommon);
    }
    // Of the next January only the 4th carries a code.
    seq.eh[kLeadDays + year_days + 4] = date_code(1, 4);
}

// ---- Lunar sequences -------------------------------------------------------------------------

struct LunarMonth {
    int number;
    int length;
};

// Odd months have 29 days, even months 30; 13 and 14 have 30; kind 2 lengthens month 3.
constexpr LunarMonth kKind0Months[] = {
    {9, 29}, {10, 30}, {11, 29}, {12, 30}, {1, 29}, {2, 30}, {3, 29},
    {4, 30}, {5, 29},  {6, 30},  {7, 29},  {8, 30}, {9, 29}, {10, 30},
};
// Months 13 and 14 stand in place of month 4, adding 30 days to kind 0's 413: 443 in all. Each
// list starts at month 9 so that the days around 1 January are covered.
constexpr LunarMonth kKind1Months[] = {
    {9, 29},  {10, 30}, {11, 29}, {12, 30}, {1, 29}, {2, 30}, {3, 29}, {13, 30},
    {14, 30}, {5, 29},  {6, 30},  {7, 29},  {8, 30}, {9, 29}, {10, 30},
};
constexpr LunarMonth kKind2Months[] = {
    {9, 29},  {10, 30}, {11, 29}, {12, 30}, {1, 29}, {2, 30}, {3, 30}, {13, 30},
    {14, 30}, {5, 29},  {6, 30},  {7, 29},  {8, 30}, {9, 29}, {10, 30},
};

// A 29-day month skips frame 29 so that its last day is still the new moon, 30.
constexpr int day_frame(int length, int day) {
    return (length == 29 && day == 29) ? 30 : day;
}

template <std::size_t N>
void build_lunar_from(Sequences& seq, const LunarMonth (&months)[N]) {
    int i = 0;
    for (const LunarMonth& m : months) {
        for (int d = 1; d <= m.length; ++d, ++i) {
            seq.mi[i] = day_frame(m.length, d);
            seq.mm[i] = m.number;
            // The code is looked up by day frame, not by day count, so the last day of a 29-day
            // month is asked for as 30.
            seq.mh[i] = lunar_code(m.number, seq.mi[i]);
        }
    }
    seq.m_len = i;
}

void build_lunar(Sequences& seq, int kind) {
    // The kinds differ in length, so clearing first keeps a longer kind's last days from staying
    // behind a shorter one: kind 0 fills 0..412 of 444.
    seq.mi.fill(0);
    seq.mm.fill(0);
    seq.mh.fill(0);
    switch (kind) {
        case 1: build_lunar_from(seq, kKind1Months); break;
        case 2: build_lunar_from(seq, kKind2Months); break;
        default: build_lunar_from(seq, kKind0Months); break;
    }
}

// ---- Markers and tints -----------------------------------------------------------------------

// Waso's markers by weekday; First and Second Waso (13, 14) take them as well.
constexpr std::array<int, 8> kWasoMarkers{0, 13, 12, 14, 15, 12, 12, 12};

// Row 0 and column 0 are padding, so that months and weekdays index from 1: month 6 on a Wednesday
// (4) gives 3.
constexpr std::array<std::array<int, 8>, 15> kMarkers{{
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 5, 5, 5, 6, 7, 6, 7},         // 1
    {0, 5, 5, 5, 7, 6, 7, 6},         // 2
    {0, 14, 14, 13, 12, 13, 12, 12},  // 3
    kWasoMarkers,                     // 4
    {0, 12, 12, 12, 15, 12, 12, 12},  // 5
    {0, 1, 1, 1, 3, 2, 3, 2},         // 6
    {0, 3, 3, 2, 1, 2, 1, 1},         // 7
    {0, 2, 1, 3, 4, 1, 1, 1},         // 8
    {0, 9, 9, 9, 10, 11, 10, 11},     // 9
    {0, 9, 9, 9, 11, 10, 11, 10},     // 10
    {0, 11, 11, 10, 9, 10, 9, 9},     // 11
    {0, 6, 5, 7, 8, 5, 5, 5},         // 12
    kWasoMarkers,                     // 13
    kWasoMarkers,                     // 14
}};

constexpr std::array<Rgb, 15> kTints{{
    colors::white,
    colors::purple, colors::blue, colors::purple, colors::blue, colors::purple,  // 1-5
    colors::blue, colors::purple, colors::blue, colors::purple, colors::blue,    // 6-10
    colors::purple, colors::blue, colors::blue, colors::green,                   // 11-14
}};

}  // namespace

// ---- Public API ------------------------------------------------------------------------------

void select_row(YearRow& row, int year, int month) {
    if (year < kFirstYear || year > kLastYear) return;
    const YearFacts& y = kYears[static_cast<std::size_t>(year - kFirstYear)];
    row.Eyeartype = y.Eyeartype;
    row.E_year = year - kFirstYear + kFirstYearCaption;
    row.Myeartype = y.Myeartype;
    row.dif = y.dif;
    if (month < 1 || month > 12) return;

    const int e_year = *row.E_year;
    // Steps back from the 1st to the Sunday on or before it. 1 January 2011 is a Saturday: 7 - 6 =
    // 1, which holds 26 December. The seven lead-in days keep this from going below 1.
    row.eis = gregorian_index(year, month, 1) - weekday(year, month, 1);
    // With eis at least 1 and the smallest dif 11, a real lunar index is at least 12, which leaves
    // 0 free to mean no data.
    row.mis = has_lunar_data(year, month) ? row.eis + y.dif : 0;
    // The lunar year changes in April, so that month shows two captions: April 2016 has frames 102
    // and 103, May 2016 has 103 alone.
    row.M_year = month <= 4 ? e_year : e_year + 1;
    row.m_mm = kMonthCaption[year - kFirstYear][month - 1];
    row.M_year2 = month == 4 ? e_year + 1 : 0;
}

void rebuild(Sequences& seq, int Eyeartype, int Myeartype, int year) {
    const int gregorian_kind = (Eyeartype == 1) ? 1 : 0;
    const int lunar_kind = (Myeartype == 1 || Myeartype == 2) ? Myeartype : 0;
    // Must run before the yearly changes below, because it clears eh and would wipe them.
    build_gregorian(seq, gregorian_kind);
    build_lunar(seq, lunar_kind);
    seq.mg = kMarkers;

    // The changes name dates; they land where the kind's own shape puts those dates.
    const bool leap = gregorian_kind == 1;
    switch (year) {
        case 2015: write_codes(seq.eh, leap, kChanges2015); break;
        case 2016: write_codes(seq.eh, leap, kChanges2016); break;
        case 2017: write_codes(seq.eh, leap, kChanges2017); break;
        default: break;
    }
}

const std::array<Rgb, 15>& month_tints() { return kTints; }

int marker(int lunar_month, int weekday) {
    // Weekdays count from 1 here, while weekday() counts from 0, so its result needs 1 added.
    if (lunar_month < 1 || lunar_month > 14 || weekday < 1 || weekday > 7) return 0;
    return kMarkers[static_cast<std::size_t>(lunar_month)][static_cast<std::size_t>(weekday)];
}

int gregorian_index(int year, int month, int day) {
    // A real date has index 7 or more, so 0 marks a bad month. The day is used as given and must
    // lie within the month.
    if (month < 1 || month > 12) return 0;
    return index_in_shape(is_leap(year), month, day);
}

}  // namespace kl::model

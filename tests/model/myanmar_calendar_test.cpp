// The computed Myanmar calendar against the published method's expected values.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/myanmar_calendar.h"

namespace kl::model {
namespace {

// Every row of the method's vectors (the 1st and the 15th of every month 1739-2400).
TEST(MyanmarCalendar, AgreesWithEveryVector) {
    std::ifstream in(KL_VECTORS_FILE);
    ASSERT_TRUE(in) << KL_VECTORS_FILE;
    std::string line;
    std::getline(in, line);  // header
    int rows = 0;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        int y, m, d, wd, my, myt, mm, md, mp, mml, yatyaza, pyathada, nagahle;
        row >> y >> m >> d >> wd >> my >> myt >> mm >> md >> mp >> mml >> yatyaza >> pyathada >> nagahle;
        ASSERT_TRUE(row) << line;
        const int jdn = julian_day(y, m, d);
        const MyanmarDay day = myanmar_day(jdn);
        const std::string got = std::to_string(day.weekday_sat0) + " " + std::to_string(day.my) + " " +
                                std::to_string(day.year_type) + " " + std::to_string(day.mm) + " " +
                                std::to_string(day.md) + " " + std::to_string(day.phase) + " " +
                                std::to_string(day.mml) + " " + std::to_string(day.yatyaza) + " " +
                                std::to_string(day.pyathada) + " " + std::to_string(day.nagahle);
        const std::string want = std::to_string(wd) + " " + std::to_string(my) + " " + std::to_string(myt) + " " +
                                 std::to_string(mm) + " " + std::to_string(md) + " " + std::to_string(mp) + " " +
                                 std::to_string(mml) + " " + std::to_string(yatyaza) + " " +
                                 std::to_string(pyathada) + " " + std::to_string(nagahle);
        EXPECT_EQ(got, want) << y << "-" << m << "-" << d;
        ++rows;
    }
    EXPECT_EQ(rows, 662 * 24);  // the whole file was read
}

// Sabbath (the 8th waxing, the full moon, the 8th waning, the new moon) and its eve (the day
// before each) on every day of 1900-2100. Each day's lunar day is counted on from the vector
// row before it; a lunar month is longer than the gap between two rows, so a count that runs
// past the month's length lies in the month of the next row.
TEST(MyanmarCalendar, SabbathAndEveOnEveryDayAgreeWithTheVectors) {
    struct Row {
        int jdn, md, mml;
    };
    std::vector<Row> rows;
    std::ifstream in(KL_VECTORS_FILE);
    ASSERT_TRUE(in) << KL_VECTORS_FILE;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream row(line);
        int y, m, d, wd, my, myt, mm, md, mp, mml;
        row >> y >> m >> d >> wd >> my >> myt >> mm >> md >> mp >> mml;
        ASSERT_TRUE(row) << line;
        rows.push_back({julian_day(y, m, d), md, mml});
    }
    int sabbaths = 0, eves = 0, months = 0;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        for (int jdn = rows[i].jdn; jdn < rows[i + 1].jdn; ++jdn) {
            int md = rows[i].md + (jdn - rows[i].jdn), mml = rows[i].mml;
            if (md > mml) {
                md -= mml;
                mml = rows[i + 1].mml;
            }
            const int want = md == 8 || md == 15 || md == 23 || md == mml        ? kSabbath
                             : md == 7 || md == 14 || md == 22 || md == mml - 1 ? kSabbathEve
                                                                                 : 0;
            const MyanmarDay got = myanmar_day(jdn);
            ASSERT_EQ(got.md, md) << jdn;
            ASSERT_EQ(got.sabbath, want) << jdn << ": day " << md << " of " << mml;
            months += md == 1;
            sabbaths += want == kSabbath;
            eves += want == kSabbathEve;
        }
    }
    // Four of each in every lunar month (the walk starts and ends inside one).
    EXPECT_NEAR(sabbaths, 4 * months, 8);
    EXPECT_NEAR(eves, 4 * months, 8);
}

// The published check values: JDN, the day's every column, and the first day of Tagu of two years.
TEST(MyanmarCalendar, PublishedCheckValues) {
    struct Case {
        CivilDate date;
        int jdn, wd, my, myt, mm, md, mp, mf, mml, sabbath, yatyaza, pyathada, nagahle;
    };
    const Case cases[] = {
        {{1900, 1, 1}, 2415021, 2, 1261, 1, 10, 2, 0, 2, 30, 0, 0, 0, 3},
        {{2012, 4, 15}, 2456033, 1, 1373, 0, 13, 24, 2, 9, 29, 0, 0, 0, 0},
        {{2015, 7, 1}, 2457205, 4, 1377, 2, 0, 15, 1, 15, 30, 1, 1, 2, 1},
        {{2024, 4, 17}, 2460418, 4, 1386, 0, 1, 9, 0, 9, 29, 0, 1, 0, 0},
        {{2100, 12, 31}, 2488434, 6, 1462, 0, 10, 1, 0, 1, 30, 0, 0, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jdn);
        EXPECT_EQ(julian_day(c.date.year, c.date.month, c.date.day), c.jdn);
        EXPECT_EQ(from_julian_day(c.jdn), c.date);
        const MyanmarDay d = myanmar_day(c.jdn);
        EXPECT_EQ(d.jdn, c.jdn);
        const int got[] = {d.weekday_sat0, d.my, d.year_type, d.mm, d.md, d.phase, d.fortnight_day,
                           d.mml, d.sabbath, d.yatyaza, d.pyathada, d.nagahle};
        const int want[] = {c.wd, c.my, c.myt, c.mm, c.md, c.mp, c.mf, c.mml, c.sabbath, c.yatyaza, c.pyathada, c.nagahle};
        EXPECT_TRUE(std::equal(std::begin(got), std::end(got), std::begin(want)));
    }
    EXPECT_EQ(julian_day(2000, 1, 1), 2451545);
    EXPECT_EQ(julian_day(kComputedFirstYear, 1, 1), kComputedFirstJdn);
    EXPECT_EQ(julian_day(kComputedLastYear, 12, 31), kComputedLastJdn);

    // 1st waxing of Tagu: ME 1377 on 2015-03-20, ME 1382 on 2020-03-24 (still ME 1381's Late Tagu).
    const MyanmarDay tagu_1377 = myanmar_day(julian_day(2015, 3, 20));
    EXPECT_EQ(tagu_1377.my, 1376);
    EXPECT_EQ(tagu_1377.mm, 13);
    EXPECT_EQ(tagu_1377.md, 1);
    EXPECT_EQ(myanmar_day(julian_day(2015, 3, 19)).mm, 12);
    const MyanmarDay tagu_1382 = myanmar_day(julian_day(2020, 3, 24));
    EXPECT_EQ(tagu_1382.mm, 13);
    EXPECT_EQ(tagu_1382.md, 1);
}

// The worked examples of the wider range: the ends, the Thandeikta era (ME 1120 with its
// full-moon offset, ME 1201 made watat by the exception table), the first day of the
// Gregorian calendar in Britain, and the Akya day 8 seconds after midnight of ME 1641.
TEST(MyanmarCalendar, WorkedExamplesOf1739To2400) {
    struct Case {
        CivilDate date;
        int jdn, wd, my, myt, mm, md, mml;
        bool thamanyo, amyeittasote;
    };
    const Case cases[] = {
        {{1739, 1, 1}, kComputedFirstJdn, 5, 1100, 0, 10, 23, 30, false, false},  // Pyatho waning 8
        {{1752, 9, 14}, 2361222, 5, 1114, 0, 7, 7, 29, true, false},             // Thadingyut waxing 7
        {{1758, 7, 1}, 2363338, 0, 1120, 2, 0, 26, 30, true, false},             // First Waso waning 11
        {{1839, 6, 15}, 2392906, 0, 1201, 1, 0, 5, 30, true, true},              // First Waso waxing 5
        {{2279, 4, 19}, 2553556, 0, 1640, 1, 13, 8, 29, true, false},            // Late Tagu waxing 8
        {{2400, 12, 31}, kComputedLastJdn, 1, 1762, 1, 9, 15, 29, true, false},  // Nadaw full moon
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        ASSERT_EQ(julian_day(c.date.year, c.date.month, c.date.day), c.jdn);
        EXPECT_EQ(from_julian_day(c.jdn), c.date);
        const MyanmarDay d = myanmar_day(c.jdn);
        const int got[] = {d.weekday_sat0, d.my, d.year_type, d.mm, d.md, d.mml};
        const int want[] = {c.wd, c.my, c.myt, c.mm, c.md, c.mml};
        EXPECT_TRUE(std::equal(std::begin(got), std::end(got), std::begin(want)));
        EXPECT_EQ(d.thamanyo, c.thamanyo);
        EXPECT_EQ(d.amyeittasote, c.amyeittasote);
    }
}

// The calendar's own month numbers, the numeral frame and the days of Appendix A.
TEST(MyanmarCalendar, CalendarMonthFrameAndFurtherDays) {
    struct Case {
        CivilDate date;
        int mm, month, frame;
        bool thamanyo, amyeittasote, warameittugyi;
    };
    const Case cases[] = {
        {{2015, 7, 1}, 0, 13, 15, false, false, false},   // First Waso full moon (big watat year)
        {{2015, 7, 3}, 0, 13, 17, true, false, false},    // First Waso counts as Waso: Friday
        {{2015, 7, 31}, 4, 14, 15, true, false, false},   // Second Waso full moon, Friday
        {{2016, 7, 19}, 4, 4, 15, false, false, false},   // Waso of a common year
        {{2012, 4, 15}, 13, 1, 24, true, false, false},   // Late Tagu is Tagu: Sunday
        {{2010, 4, 13}, 14, 2, 1, true, false, false},    // Late Kason is Kason: Tuesday
        {{2016, 5, 9}, 2, 2, 3, true, true, false},       // Kason Monday, waxing 3
        {{2016, 5, 12}, 2, 2, 6, false, false, true},     // Thursday, waxing 6
        {{2016, 5, 29}, 2, 2, 23, false, true, false},    // Sunday, waning 8
        {{2016, 6, 5}, 2, 2, 30, false, false, false},    // new moon of a 30-day Kason
        {{2016, 6, 4}, 2, 2, 29, false, false, false},    // waning 14 of it
        {{2016, 7, 4}, 3, 3, 30, false, false, false},    // new moon of a 29-day Nayon
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        const MyanmarDay d = myanmar_day(julian_day(c.date.year, c.date.month, c.date.day));
        EXPECT_EQ(d.mm, c.mm);
        EXPECT_EQ(d.month, c.month);
        EXPECT_EQ(d.frame, c.frame);
        EXPECT_EQ(d.thamanyo, c.thamanyo);
        EXPECT_EQ(d.amyeittasote, c.amyeittasote);
        EXPECT_EQ(d.warameittugyi, c.warameittugyi);
    }
}

// Every day of the range: the date converts back, the walk over consecutive days gives what a
// single day gives, lunar days follow each other, and the Myanmar year turns on New Year Day.
TEST(MyanmarCalendar, EveryDayOfTheRangeIsConsistent) {
    constexpr int kChunk = 37;
    MyanmarDay walked[kChunk];
    MyanmarDay previous = myanmar_day(kComputedFirstJdn - 1);
    for (int first = kComputedFirstJdn; first <= kComputedLastJdn; first += kChunk) {
        const int count = std::min(kChunk, kComputedLastJdn - first + 1);
        myanmar_days(first, count, walked);
        for (int i = 0; i < count; ++i) {
            const MyanmarDay& d = walked[i];
            const CivilDate date = from_julian_day(d.jdn);
            ASSERT_EQ(julian_day(date.year, date.month, date.day), d.jdn);
            ASSERT_EQ(d, myanmar_day(d.jdn)) << d.jdn;
            if (previous.md == previous.mml) {
                ASSERT_EQ(d.md, 1) << d.jdn;
            } else {
                ASSERT_EQ(d.md, previous.md + 1) << d.jdn;
                ASSERT_EQ(d.month, previous.month) << d.jdn;  // Late Tagu turns Tagu at New Year
            }
            if (d.my != previous.my) {
                ASSERT_EQ(d.my, previous.my + 1);
                ASSERT_EQ(thingyan_of_me(d.my).new_year, d.jdn);
            }
            previous = d;
        }
    }
}

// Far outside 1739-2400 the answers mean nothing, but every value stays in its domain.
TEST(MyanmarCalendar, AnyDayNumberGivesValuesInTheirDomains) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    MyanmarDay days[8];
    for (int first : {kMin, -1'000'000, 0, 1'000'000, 100'000'000, kMax - 3}) {
        myanmar_days(first, 8, days);
        for (const MyanmarDay& d : days) {
            EXPECT_TRUE(d.weekday_sat0 >= 0 && d.weekday_sat0 <= 6) << first;
            EXPECT_TRUE(d.month >= 1 && d.month <= 14) << first;
            EXPECT_TRUE(d.md >= 1 && d.md <= d.mml && (d.mml == 29 || d.mml == 30)) << first;
            EXPECT_TRUE(d.frame >= 1 && d.frame <= 30) << first;
        }
    }
    for (int year : {kMin, kMax}) {
        const ThingyanDays t = thingyan(year);
        EXPECT_TRUE(t.akyo < t.akya && t.akya < t.atat && t.atat < t.new_year);
    }
}

struct ThingyanCase {
    int year;
    CivilDate akyo, akya, akyat_first, akyat_last, atat, new_year;
};

TEST(Thingyan, DaysOfTheYear) {
    const ThingyanCase cases[] = {
        {2016, {2016, 4, 12}, {2016, 4, 13}, {2016, 4, 14}, {2016, 4, 15}, {2016, 4, 16}, {2016, 4, 17}},  // two Akyat days
        {2026, {2026, 4, 13}, {2026, 4, 14}, {2026, 4, 15}, {2026, 4, 15}, {2026, 4, 16}, {2026, 4, 17}},
        {1901, {1901, 4, 12}, {1901, 4, 13}, {1901, 4, 14}, {1901, 4, 14}, {1901, 4, 15}, {1901, 4, 16}},  // New Year on 16 April
        {2035, {2035, 4, 13}, {2035, 4, 14}, {2035, 4, 15}, {2035, 4, 16}, {2035, 4, 17}, {2035, 4, 18}},  // on 18 April
        {1739, {1739, 4, 9}, {1739, 4, 10}, {1739, 4, 11}, {1739, 4, 11}, {1739, 4, 12}, {1739, 4, 13}},  // ME 1101
    };
    auto jdn = [](const CivilDate& d) { return julian_day(d.year, d.month, d.day); };
    for (const ThingyanCase& c : cases) {
        SCOPED_TRACE(c.year);
        const ThingyanDays t = thingyan(c.year);
        EXPECT_EQ(t.me_year, c.year - 638);
        EXPECT_EQ(t, (ThingyanDays{jdn(c.akyo), jdn(c.akya), jdn(c.akyat_first), jdn(c.akyat_last), jdn(c.atat),
                                   jdn(c.new_year), c.year - 638}));
    }
    // The roundings closest to midnight: the akya time of ME 1641 is 00:00:08, the atat time
    // of ME 1536 00:00:50, the akya time of ME 1127 00:02:25 (Myanmar time).
    const struct {
        int year;
        int ThingyanDays::*day;
        CivilDate date;
    } close[] = {
        {2279, &ThingyanDays::akya, {2279, 4, 19}},
        {2174, &ThingyanDays::atat, {2174, 4, 19}},
        {1765, &ThingyanDays::akya, {1765, 4, 10}},
    };
    for (const auto& c : close) EXPECT_EQ(thingyan(c.year).*c.day, jdn(c.date)) << c.year;
}

// New Year Day drifts about one day in 60 years, and Akyat lasts two days in some years: the
// Burmese solar year is a little longer than the Gregorian one. Counts by day of April.
TEST(Thingyan, DriftOverTheRange) {
    struct Case {
        int first, last;
        std::map<int, int> new_year_on;
        int two_day_akyat;
    };
    const Case cases[] = {
        {1900, 2100, {{16, 60}, {17, 110}, {18, 31}}, 34},
        {kComputedFirstYear, kComputedLastYear,
         {{12, 11}, {13, 50}, {14, 46}, {15, 54}, {16, 60}, {17, 110}, {18, 35}, {19, 74}, {20, 30}, {21, 78},
          {22, 29}, {23, 78}, {24, 7}},
         111},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        std::map<int, int> new_year_on;
        int two_day_akyat = 0;
        for (int year = c.first; year <= c.last; ++year) {
            const ThingyanDays t = thingyan(year);
            const CivilDate d = from_julian_day(t.new_year);
            ASSERT_EQ(d.month, 4);
            ++new_year_on[d.day];
            if (t.akyat_last == t.akyat_first + 1) ++two_day_akyat;
            ASSERT_LE(t.akyat_last - t.akyat_first, 1);
        }
        EXPECT_EQ(new_year_on, c.new_year_on);
        EXPECT_EQ(two_day_akyat, c.two_day_akyat);
    }
}

}  // namespace
}  // namespace kl::model

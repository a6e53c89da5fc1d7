// The cells of a shown month: one truth per date whichever grid shows it, the tables' 2017
// row, the caption frame numbering, and which source serves which clock.
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <utility>

#include "images/catalogue.h"
#include "model/caption_frames.h"
#include "model/month_cells.h"

namespace kl::model {
namespace {

// The language of the texts, unless a test says otherwise.
constexpr Language lang = Language::en;

MonthCells cells_of(CalendarSource s, int year, int month, Date today = {0, 0, 0}) {
    MonthCells m;
    month_cells(s, {year, month}, today, m);
    return m;
}

// A day shown in two grids (dimmed in one of them) has one lunar date and one marker. With
// the 24 once printed for 2017, 1 January 2017 was Pyatho 4 in December's grid and 3 in
// January's.
TEST(MonthCells, ADayHasOneLunarDateInEveryGridThatShowsIt) {
    std::map<std::tuple<int, int, int>, std::tuple<int, int, int>> seen;
    for (int y = 2011, m = 1; y < 2017 || (y == 2017 && m <= 5); m = m % 12 + 1, y += m == 1) {
        const MonthCells cells = cells_of(CalendarSource::tables, y, m);
        for (const Cell& c : cells.cells) {
            SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" +
                         std::to_string(c.date.day) + " in the grid of " + std::to_string(y) + "-" + std::to_string(m));
            EXPECT_EQ(c.numeral, c.date.day);
            EXPECT_EQ(c.dimmed, c.date.month != m);
            const auto facts = std::tuple{c.lunar_month, c.lunar_frame, c.marker};
            auto [it, fresh] = seen.emplace(std::tuple{c.date.year, c.date.month, c.date.day}, facts);
            if (!fresh) {
                EXPECT_EQ(it->second, facts);
            }
        }
    }
}

// The computed calendar behind the tables' months: every shown cell of January 2011 to May
// 2017 has the same lunar month, day frame, tint and marker from both sources.
TEST(MonthCells, ComputedAgreesWithTheTablesWhereTheyHaveLunarData) {
    for (int y = 2011, m = 1; y < 2017 || (y == 2017 && m <= 5); m = m % 12 + 1, y += m == 1) {
        const MonthCells tables = cells_of(CalendarSource::tables, y, m);
        const MonthCells computed = cells_of(CalendarSource::computed, y, m);
        SCOPED_TRACE(std::to_string(y) + "-" + std::to_string(m));
        EXPECT_EQ(computed.captions.year_frame, tables.captions.year_frame);
        for (int k = 1; k <= kCells; ++k) {
            const Cell& t = tables.cell(k);
            const Cell& c = computed.cell(k);
            ASSERT_EQ(c.date, t.date) << "cell " << k;
            EXPECT_EQ(c.dimmed, t.dimmed) << "cell " << k;
            EXPECT_EQ(c.lunar_month, t.lunar_month) << "cell " << k;
            EXPECT_EQ(c.lunar_frame, t.lunar_frame) << "cell " << k;
            EXPECT_EQ(c.tint_month, t.tint_month) << "cell " << k;
            // The tables' Wagaung row marks only Wednesday; the computed calendar has its
            // yatyaza (Wednesday, Friday) and pyathada (Thursday, Saturday) days.
            if (t.lunar_month != 5) {
                EXPECT_EQ(c.marker, marker(t.lunar_month, t.column)) << "cell " << k;
            }
        }
    }
}

// Every month of 1739-2400 has its captions: the year, one era year or two (two only when
// the New Year falls in the month), and a caption frame for the run of lunar months its days
// pass through; every label a cell shows has words.
TEST(MonthCells, EveryComputedMonthHasItsCaptions) {
    for (int y = kComputedFirstYear; y <= kComputedLastYear; ++y) {
        for (int m = 1; m <= 12; ++m) {
            SCOPED_TRACE(std::to_string(y) + "-" + std::to_string(m));
            const MonthCells cells = cells_of(CalendarSource::computed, y, m);
            const Captions& cap = cells.captions;
            ASSERT_EQ(year_of_frame(cap.year_frame), y);
            ASSERT_TRUE(cap.has_lunar);
            ASSERT_EQ(era_of_frame(cap.era_frame), m >= 5 ? y - 638 : y - 639);
            ASSERT_EQ(era_of_frame(cap.era2_frame), m == 4 ? y - 638 : 0);
            MonthRun seen;
            for (const Cell& c : cells.cells) {
                if (c.dimmed) continue;
                if (seen.count == 0 || seen.months[static_cast<std::size_t>(seen.count - 1)] != c.lunar_month) {
                    ASSERT_LT(seen.count, 3) << "a fourth lunar month";
                    seen.months[static_cast<std::size_t>(seen.count++)] = c.lunar_month;
                }
                if (c.label) {
                    ASSERT_FALSE(images::label_text(lang, c.label).empty()) << c.label;
                }
            }
            ASSERT_EQ(months_of_caption(cap.lunar_frame), seen);
        }
    }
}

TEST(MonthCells, TabodweFullMoonOf2017FallsOnThe11th) {
    const MonthCells feb = cells_of(CalendarSource::tables, 2017, 2);
    // 1 February 2017 is a Wednesday: the 11th is cell 14, the 12th cell 15.
    EXPECT_EQ(feb.cell(14).lunar_month, 11);
    EXPECT_EQ(feb.cell(14).lunar_frame, 15);
    EXPECT_EQ(feb.cell(14).label, 30);  // Full Moon of Tabodwe
    EXPECT_EQ(feb.cell(15).lunar_frame, 16);
    EXPECT_EQ(feb.cell(15).label, 8);  // Union Day, a holiday again
    EXPECT_TRUE(feb.cell(15).holiday);
}

TEST(MonthCells, TodayIsMarkedOnlyInItsOwnMonthAndNeverDimmed) {
    const MonthCells jan = cells_of(CalendarSource::tables, 2011, 1, {2011, 1, 28});
    int marked = 0;
    for (int k = 1; k <= kCells; ++k) marked += jan.cell(k).today ? k : 0;
    EXPECT_EQ(marked, 34);  // 28 December in cell 3 is passed over
    const MonthCells feb = cells_of(CalendarSource::tables, 2011, 2, {2011, 1, 28});
    for (const Cell& c : feb.cells) EXPECT_FALSE(c.today);
}

TEST(MonthCells, MonthsOutsideTheTablesAreHeldToThem) {
    EXPECT_EQ(cells_of(CalendarSource::tables, 2030, 6).shown, (YearMonth{2020, 12}));
    EXPECT_EQ(cells_of(CalendarSource::tables, 1999, 6).shown, (YearMonth{2011, 1}));
    EXPECT_FALSE(day_facts(CalendarSource::tables, {2030, 6, 1}).in_range);
    const DayFacts d = day_facts(CalendarSource::tables, {2016, 4, 22});  // Full Moon of Tagu
    EXPECT_TRUE(d.in_range && d.has_lunar);
    EXPECT_EQ(d.cell.lunar_frame, 15);
    EXPECT_EQ(d.cell.label, 24);
    EXPECT_FALSE(day_facts(CalendarSource::tables, {2018, 3, 1}).has_lunar);
}

TEST(CalendarRange, AutoTakesTheTablesOnlyForAClockInTheirYears) {
    struct Case {
        CalendarChoice choice;
        Date today;
        CalendarSource source;
        YearMonth now;
    };
    const Case cases[] = {
        {CalendarChoice::automatic, {2016, 4, 13}, CalendarSource::tables, {2016, 4}},
        {CalendarChoice::automatic, {2026, 12, 24}, CalendarSource::computed, {2026, 12}},
        {CalendarChoice::automatic, {2010, 12, 31}, CalendarSource::computed, {2010, 12}},
        {CalendarChoice::tables, {2026, 12, 24}, CalendarSource::tables, {2020, 12}},
        {CalendarChoice::tables, {1999, 3, 1}, CalendarSource::tables, {2011, 1}},
        {CalendarChoice::computed, {2016, 4, 13}, CalendarSource::computed, {2016, 4}},
        {CalendarChoice::computed, {2200, 1, 1}, CalendarSource::computed, {2200, 1}},
        {CalendarChoice::automatic, {1850, 5, 1}, CalendarSource::computed, {1850, 5}},
        {CalendarChoice::computed, {2401, 1, 1}, CalendarSource::computed, {2400, 12}},
        {CalendarChoice::automatic, {1738, 12, 31}, CalendarSource::computed, {1739, 1}},
    };
    for (const Case& c : cases) {
        const CalendarSource s = resolve(c.choice, c.today);
        EXPECT_EQ(s, c.source) << c.today.year;
        EXPECT_EQ(current_month(s, c.today), c.now) << c.today.year;
    }
    EXPECT_EQ(parse_calendar_choice("computed"), CalendarChoice::computed);
    EXPECT_EQ(parse_calendar_choice("Tables"), std::nullopt);
}

// A saved state holds frame numbers: the frames of the tables and of 1900-2100 keep theirs,
// the years added since come after them.
TEST(CaptionFrames, FramesKeepTheirNumbersAndEveryYearOfTheRangeHasOne) {
    const std::pair<int, int> years[] = {{2011, 97}, {2020, 106}, {2100, 186}, {1900, 187}, {1914, 201},
                                         {2101, 202}, {2400, 501}, {1739, 502}, {1899, 662}};
    for (auto [year, frame] : years) EXPECT_EQ(year_frame(year), frame) << year;
    const std::pair<int, int> eras[] = {{1372, 97}, {1382, 107}, {1462, 187}, {1261, 188}, {1275, 202},
                                        {1463, 203}, {1762, 502}, {1100, 503}, {1260, 663}};
    for (auto [me, frame] : eras) EXPECT_EQ(era_frame(me), frame) << me;
    EXPECT_EQ(kYearFrames, 663);
    EXPECT_EQ(kEraFrames, 664);
    for (int y = kComputedFirstYear; y <= kComputedLastYear; ++y) {
        ASSERT_GT(year_frame(y), 0) << y;
        ASSERT_LT(year_frame(y), kYearFrames) << y;
        EXPECT_EQ(year_of_frame(year_frame(y)), y);
    }
    for (int me = kComputedFirstYear - 639; me <= kComputedLastYear - 638; ++me) {
        ASSERT_GT(era_frame(me), 0) << me;
        ASSERT_LT(era_frame(me), kEraFrames) << me;
        EXPECT_EQ(era_of_frame(era_frame(me)), me);
    }
    EXPECT_EQ(year_frame(1738), 0);
    EXPECT_EQ(year_frame(2401), 0);
    EXPECT_EQ(era_frame(1099), 0);
    EXPECT_EQ(era_frame(1763), 0);
    EXPECT_EQ(year_of_frame(0), 0);
    EXPECT_EQ(year_of_frame(kYearFrames), 0);
    EXPECT_EQ(era_of_frame(kEraFrames), 0);
}

TEST(CaptionFrames, LunarMonthRunsOfTheTablesAndTheRest) {
    EXPECT_EQ(months_of_caption(1), (MonthRun{2, {9, 10, 0}}));
    EXPECT_EQ(months_of_caption(4), (MonthRun{2, {12, 1, 0}}));
    EXPECT_EQ(months_of_caption(13), (MonthRun{2, {3, 13, 0}}));
    EXPECT_EQ(months_of_caption(15), (MonthRun{2, {14, 5, 0}}));
    EXPECT_EQ(months_of_caption(27), (MonthRun{3, {6, 7, 8}}));
    EXPECT_EQ(months_of_caption(20).count, 0);  // blank in the tables, and kept so
    // Every frame names its run once, and every single month and run of three has a frame.
    for (int f = 1; f < caption_frames(); ++f) {
        const MonthRun r = months_of_caption(f);
        if (r.count) {
            EXPECT_EQ(caption_frame(r), f);
        }
    }
    for (int m = 1; m <= 14; ++m) EXPECT_GT(caption_frame(MonthRun{1, {m, 0, 0}}), 27) << m;
    EXPECT_GT(caption_frame(MonthRun{3, {3, 13, 14}}), 27);
    EXPECT_GT(caption_frame(MonthRun{3, {12, 1, 2}}), 27);
    EXPECT_EQ(caption_frame(MonthRun{2, {1, 5, 0}}), 0);
}

}  // namespace
}  // namespace kl::model

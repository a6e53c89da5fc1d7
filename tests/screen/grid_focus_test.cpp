// The keyboard's day on the grid: moves by day, week and year, the month steps they ask for,
// the ends of the calendar's years, and the day a month shown by other means takes.
#include <gtest/gtest.h>

#include "screen/grid_focus.h"

namespace kl {
namespace {

constexpr model::YearSpan kYears{1900, 2100};

TEST(GridFocus, MovesByDaysAndAsksForTheMonthStep) {
    struct Case {
        Date from;
        int days;
        Date to;
        std::optional<Key> step;
    } cases[] = {
        {{2026, 12, 25}, 1, {2026, 12, 26}, std::nullopt},
        {{2026, 12, 31}, 1, {2027, 1, 1}, Key::Right},
        {{2026, 12, 26}, 7, {2027, 1, 2}, Key::Right},
        {{2026, 1, 3}, -7, {2025, 12, 27}, Key::Left},
        {{2024, 3, 1}, -1, {2024, 2, 29}, Key::Left},
        {{2100, 12, 31}, 1, {2100, 12, 31}, std::nullopt},  // nothing after the last year
        {{1900, 1, 1}, -7, {1900, 1, 1}, std::nullopt},
    };
    for (const Case& c : cases) {
        GridFocus f;
        f.go_to(c.from);
        EXPECT_EQ(f.move_days(c.days, kYears), c.step) << c.from.year << "-" << c.from.month << "-" << c.from.day;
        EXPECT_EQ(f.date(), c.to);
    }
}

TEST(GridFocus, MovesByYearsKeepingTheDayWithinTheMonth) {
    GridFocus f;
    f.go_to({2024, 2, 29});
    EXPECT_EQ(f.move_years(1, kYears), Key::PageDown);
    EXPECT_EQ(f.date(), (Date{2025, 2, 28}));
    EXPECT_EQ(f.move_years(-1, kYears), Key::PageUp);
    EXPECT_EQ(f.date(), (Date{2024, 2, 28}));
    f.go_to({2100, 5, 1});
    EXPECT_EQ(f.move_years(1, kYears), std::nullopt);
    EXPECT_EQ(f.date(), (Date{2100, 5, 1}));
}

TEST(GridFocus, FollowsAMonthShownByOtherMeans) {
    const Date today{2026, 12, 25};
    model::MonthCells m;
    GridFocus f;
    model::month_cells(CalendarSource::computed, {2026, 12}, today, m);
    f.follow(m, today);
    EXPECT_EQ(f.date(), today) << "today's month: today";
    EXPECT_EQ(m.cell(f.cell(m)).date, today);
    f.go_to({2026, 12, 31});
    model::month_cells(CalendarSource::computed, {2027, 2}, today, m);
    EXPECT_EQ(f.cell(m), 0) << "a day not of the shown month has no cell";
    f.follow(m, today);
    EXPECT_EQ(f.date(), (Date{2027, 2, 28})) << "the same day number, within the month";
    EXPECT_FALSE(m.cell(f.cell(m)).dimmed);
}

}  // namespace
}  // namespace kl

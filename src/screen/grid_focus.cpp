/*
 * Keeps one date as the keyboard focus and ties it to the shown month. move_days and move_years
 * change the date first and return the key that steps the month; once that month is shown, follow
 * sees the match and leaves the date alone, and cell can find it.
 */
#include "screen/grid_focus.h"

#include <algorithm>

#include "model/calendar_model.h"

namespace kl {

namespace {

YearMonth month_of(const Date& d) { return {d.year, d.month}; }
bool later(const YearMonth& a, const YearMonth& b) { return a.year > b.year || (a.year == b.year && a.month > b.month); }

}  // namespace

void GridFocus::follow(const model::MonthCells& m, const Date& today) {
    if (month_of(date_) == m.shown) return;
    if (month_of(today) == m.shown) {
        date_ = today;
        return;
    }
    // From 31 January to February 2026 the day becomes 28; the lower bound turns the start value 0
    // into 1.
    const int day = std::clamp(date_.day, 1, model::days_in_month(m.shown.year, m.shown.month));
    date_ = {m.shown.year, m.shown.month, day};
}

int GridFocus::cell(const model::MonthCells& m) const {
    for (int k = 1; k <= model::kCells; ++k) {
        const model::Cell& c = m.cell(k);
        if (!c.dimmed && c.date == date_) return k;
    }
    return 0;
}

std::optional<Key> GridFocus::move_days(int days, const model::YearSpan& years) {
    const YearMonth from = month_of(date_);
    Date d = date_;
    d.day += days;
    // A move of at most 7 days crosses one month end at most: 3 March 2026 less 7 gives -4, and
    // February's 28 days make it the 24th.
    if (d.day < 1) {
        const YearMonth prev = step(from, -1);
        d = {prev.year, prev.month, d.day + model::days_in_month(prev.year, prev.month)};
    } else if (const int length = model::days_in_month(from.year, from.month); d.day > length) {
        const YearMonth next = step(from, 1);
        d = {next.year, next.month, d.day - length};
    }
    // Tested before date_ is assigned, so a refused move changes nothing; it returns the same
    // nullopt as a move within the month.
    if (!years.holds(d.year)) return std::nullopt;
    date_ = d;
    if (month_of(d) == from) return std::nullopt;
    return later(month_of(d), from) ? Key::Right : Key::Left;
}

std::optional<Key> GridFocus::move_years(int years, const model::YearSpan& years_held) {
    const int year = date_.year + years;
    if (!years_held.holds(year)) return std::nullopt;
    // 29 February 2024 plus a year becomes 28 February 2025.
    date_ = {year, date_.month, std::min(date_.day, model::days_in_month(year, date_.month))};
    return years < 0 ? Key::PageUp : Key::PageDown;
}

}  // namespace kl

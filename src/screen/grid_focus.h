// The keyboard's day on the month grid: the arrow keys move it a day or a week, Page Up and
// Page Down a year, Home to today. A move out of the shown month names the key that steps the
// month there, as a swipe would; a month shown by other means takes the focus along.
#pragma once

#include <optional>

#include "engine/element.h"
#include "model/calendar_range.h"
#include "model/month_cells.h"

namespace kl {

class GridFocus {
public:
    // Keeps the day within `m`'s month: today in today's month, else the same day number
    // (the month's last day when it is shorter).
    void follow(const model::MonthCells& m, const Date& today);
    // The cell (1..37) of the focused day, 0 when the shown month does not hold it.
    int cell(const model::MonthCells& m) const;
    const Date& date() const { return date_; }

    // By `days` (-7..7); the key that steps the shown month when the day leaves it. Nothing
    // moves past the source's years.
    std::optional<Key> move_days(int days, const model::YearSpan& years);
    // By `years` (-1 or 1): Page Up or Page Down.
    std::optional<Key> move_years(int years, const model::YearSpan& years_held);
    void go_to(const Date& d) { date_ = d; }

private:
    Date date_{0, 0, 0};
};

}  // namespace kl

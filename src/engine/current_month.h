// The month to show for "now": the clock's month, held within the calendar's range
// (a clock after December 2020 gives December 2020, one before January 2011 January 2011).
#pragma once

#include "engine/services.h"
#include "model/calendar_model.h"

namespace kl {

struct YearMonth {
    int year;
    int month;
};

inline YearMonth current_month(const Date& today) {
    if (today.year > model::kLastYear) return {model::kLastYear, 12};
    if (today.year < model::kFirstYear) return {model::kFirstYear, 1};
    return {today.year, today.month};
}

}  // namespace kl

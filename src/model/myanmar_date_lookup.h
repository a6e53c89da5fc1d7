// From a Myanmar date back to its day: the Julian day number the method's arithmetic gives
// for an ME year, a month and a day, and whether that Myanmar date exists as written.
#pragma once

#include "model/myanmar_calendar.h"

namespace kl::model {

// A Myanmar date as someone writes it. `mm` is the method's month number (0 First Waso,
// 4 Waso, 13 Late Tagu, 14 Late Kason); `second` says the Waso was written "Second Waso".
// The day is either the day of the month (`phase` < 0) or a phase with a fortnight day.
struct WrittenMyanmarDate {
    int my = 0;
    int mm = 1;
    bool second = false;
    int phase = -1;  // -1: `number` is the day of the month; else kWaxing .. kNewMoon
    int number = 0;  // day of the month, or of the fortnight for waxing and waning
    friend bool operator==(const WrittenMyanmarDate&, const WrittenMyanmarDate&) = default;
};

// Why a written Myanmar date names no day.
enum class MissingReason {
    none,
    past_month_end,       // day of the month past the month's length
    past_waxing_days,     // waxing n with n > 15
    past_waning_days,     // waning n past the month's waning days
    no_first_waso,        // a common year has no First Waso
    no_second_waso,       // nor a Second Waso
    before_new_year,      // a Tagu or Kason day before New Year Day: Late Tagu or Late Kason of ME my - 1
    after_new_year,       // a Late Tagu or Late Kason day on or after the next New Year Day
};

struct MyanmarDateLookup {
    int jdn = 0;                 // the day the arithmetic gives
    MissingReason reason = MissingReason::none;
    int year_type = 0;           // of ME my
    int month_length = 0;        // of the month as the arithmetic reads it (Waso for a common year's First Waso)
    bool exists() const { return reason == MissingReason::none; }
};

MyanmarDateLookup look_up(const WrittenMyanmarDate& date);

}  // namespace kl::model

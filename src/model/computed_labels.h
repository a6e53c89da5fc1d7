// Label codes of computed days: the lunar full moons and festivals, Deepavali, the Thingyan days
// and the government's holiday span, the fixed Gregorian dates, Mother's and Father's Day by
// their Sundays and Chinese New Year, each from the year it was first held.
#pragma once

#include <array>

#include "model/labels.h"
#include "model/myanmar_calendar.h"

namespace kl::model {

// Every code of one day, in order of precedence: codes[0] is the one a cell shows (the same
// value as `shown`; 0 when the day has none). Mother's and Father's Day come first, then the
// lunar codes, the Thingyan days, fixed public holidays, Chinese New Year, fixed observances.
struct DayCodes {
    std::array<int, 6> codes{};
    int count = 0;
    int shown = 0;
    bool holiday = false;  // one of the codes is a public holiday in the day's year
    friend bool operator==(const DayCodes&, const DayCodes&) = default;
};

DayCodes day_codes(const MyanmarDay& day);
DayCodes day_codes(int year, int month, int day);
// The codes of `count` consecutive days that myanmar_days() filled: one pass, no allocation.
void month_codes(const MyanmarDay* days, int count, DayCodes* out);

}  // namespace kl::model

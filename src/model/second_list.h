// The second list of observances: days kept by a Gregorian date, by Easter, or by a Myanmar
// date, each from its own first year, beside the label codes of the grid. Some entries repeat
// a label code under another spelling; a day that carries that code shows the code's label
// and leaves the repeat out.
#pragma once

#include <array>

#include "model/myanmar_calendar.h"

namespace kl::model {

enum class Observance {
    new_years_day,
    aung_san_birthday,
    valentines_day,
    april_fools_day,
    earth_day,
    red_cross_day,
    teachers_day,
    united_nations_day,
    halloween,
    easter,
    good_friday,
    mon_national_day,
    shan_new_year,
    authors_day,
    mahathamaya_day,
    garudhamma_day,
    mothers_day,
    fathers_day,
    metta_day,
    taungpyone_pwe,
    yadanagu_pwe,
    count
};
inline constexpr int kObservanceKinds = static_cast<int>(Observance::count);

struct Observances {
    std::array<Observance, 6> items{};
    int count = 0;
    friend bool operator==(const Observances&, const Observances&) = default;
};

// Gregorian Easter Sunday of `year`.
CivilDate easter_sunday(int year);

// The second list of a day: the Gregorian-date entry, then Easter or Good Friday, then the
// Myanmar-date entries. `my`, `mm` and `md` as in MyanmarDay.
Observances second_list(const CivilDate& date, int my, int mm, int md);

// The label code an entry repeats, 0 for none.
int repeated_code(Observance o);

// `list` without the entries that repeat one of the day's `codes`.
Observances without_repeats(const Observances& list, const int* codes, int code_count);

}  // namespace kl::model

/*
 * Matches one day against two constant tables and a computed Easter, and gathers the hits in a
 * fixed order. The Gregorian date and the Myanmar year, month and day arrive separately and are
 * not checked against each other, so the caller must pass the same day in both. The label codes in
 * the first table play no part in that matching; they serve the later step that drops entries the
 * day's own codes already show.
 */
#include "model/second_list.h"

namespace kl::model {

namespace {

struct ByDate {
    int month, day, first_year, last_year;
    Observance what;
    int repeats;  // the label code it repeats, 0 for none
};

// Ordinary bounds, not special cases: a year below 0 fails even kAlways.
constexpr int kAlways = 0, kForever = 99999;

constexpr ByDate kByDate[] = {
    {1, 1, kAlways, 2017, Observance::new_years_day, 37},
    {2, 13, 1915, kForever, Observance::aung_san_birthday, 32},
    {2, 14, 1969, kForever, Observance::valentines_day, 39},
    {4, 1, 1392, kForever, Observance::april_fools_day, 43},
    {4, 22, 1970, kForever, Observance::earth_day, 0},
    {5, 8, 1948, kForever, Observance::red_cross_day, 33},
    {10, 5, 1994, kForever, Observance::teachers_day, 35},
    {10, 24, 1947, kForever, Observance::united_nations_day, 61},
    {10, 31, 1753, kForever, Observance::halloween, 62},
};

constexpr int kEasterFirstYear = 1876;

// By the method's month number and day of the month; the first ME year.
struct ByMyanmarDate {
    int mm, md, first_my;
    Observance what;
};

// Month 9 day 1 stands twice, so from ME 1306 that day yields both entries.
constexpr ByMyanmarDate kByMyanmarDate[] = {
    {11, 16, 1309, Observance::mon_national_day},
    {9, 1, kAlways, Observance::shan_new_year},
    {9, 1, 1306, Observance::authors_day},
    {3, 15, kAlways, Observance::mahathamaya_day},
    {6, 15, kAlways, Observance::garudhamma_day},
    {10, 15, 1356, Observance::mothers_day},
    {12, 15, 1370, Observance::fathers_day},
    {5, 15, kAlways, Observance::metta_day},
    {5, 10, kAlways, Observance::taungpyone_pwe},
    {5, 23, kAlways, Observance::yadanagu_pwe},
};

// Rounds down where plain division rounds towards zero: floor_div(-1, 4) is -1.
constexpr int floor_div(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
constexpr int mod(int a, int n) { return ((a % n) + n) % n; }

}  // namespace

// For 2025, h and i are 23, putting the full moon on 21 + 23 = 44 March, or 13 April. That is a
// Sunday, so j is 0 and march_day is 51: 20 April, a week later.
CivilDate easter_sunday(int y) {
    const int g = mod(y, 19), c = floor_div(y, 100);
    const int h = mod(c - floor_div(c, 4) - floor_div(8 * c + 13, 25) + 19 * g + 15, 30);
    // Changes h only when it is 28 or 29, as h / 28 is 0 below that.
    const int i = h - (h / 28) * (1 - (h / 28) * (29 / (h + 1)) * ((21 - g) / 11));
    const int j = mod(y + floor_div(y, 4) + i + 2 - c + floor_div(c, 4), 7);
    const int march_day = 28 + i - j;
    return march_day > 31 ? CivilDate{y, 4, march_day - 31} : CivilDate{y, 3, march_day};
}

Observances second_list(const CivilDate& date, int my, int mm, int md) {
    Observances out;
    auto add = [&out](Observance o) {
        if (out.count < static_cast<int>(out.items.size())) out.items[static_cast<std::size_t>(out.count++)] = o;
    };
    for (const ByDate& e : kByDate)
        if (e.month == date.month && e.day == date.day && date.year >= e.first_year && date.year <= e.last_year)
            add(e.what);
    if (date.year >= kEasterFirstYear && (date.month == 3 || date.month == 4)) {
        // Day numbers let Good Friday fall in the month before Easter: 1 April less two is 30
        // March.
        const int day = julian_day(date.year, date.month, date.day);
        const CivilDate e = easter_sunday(date.year);
        const int sunday = julian_day(e.year, e.month, e.day);
        if (day == sunday) add(Observance::easter);
        if (day == sunday - 2) add(Observance::good_friday);
    }
    for (const ByMyanmarDate& e : kByMyanmarDate)
        if (e.mm == mm && e.md == md && my >= e.first_my) add(e.what);
    return out;
}

int repeated_code(Observance o) {
    for (const ByDate& e : kByDate)
        if (e.what == o) return e.repeats;
    return 0;
}

Observances without_repeats(const Observances& list, const int* codes, int code_count) {
    Observances out;
    for (int i = 0; i < list.count; ++i) {
        const Observance o = list.items[static_cast<std::size_t>(i)];
        const int code = repeated_code(o);
        bool repeats = false;
        // Code 0 means no repeat, so a 0 among the codes removes nothing.
        for (int k = 0; k < code_count && code != 0; ++k) repeats = repeats || codes[k] == code;
        if (!repeats) out.items[static_cast<std::size_t>(out.count++)] = o;
    }
    return out;
}

}  // namespace kl::model

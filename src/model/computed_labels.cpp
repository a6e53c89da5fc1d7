/*
 * Works out which label codes fall on a calculated day, from its Myanmar date and its Gregorian
 * date together. label_year gathers the dates that are settled once per Gregorian year; codes_of
 * then tests one day against them and against the lookups of the label table. The order of those
 * tests is the order of precedence, so the first code kept is the one shown. Both day_codes and
 * month_codes end in codes_of, and month_codes saves the yearly work between days of the same
 * year.
 */
#include "model/computed_labels.h"

#include <cstddef>

#include "model/calendar_model.h"
#include "model/labels.h"

namespace kl::model {

namespace {

constexpr int kSunday = 1;  // weekday_sat0

// First day of the Chinese year (Beijing date) as month * 100 + day, 1900 to 2100.
constexpr int kChineseNewYearFirst = 1900;
// The index is the year less 1900: 2025 reads entry 125, which is 129, and label_year splits that
// into month 1 and day 29.
constexpr int kChineseNewYearDates[] = {
    131, 219, 208, 129, 216, 204, 125, 213, 202, 122, 210, 130, 218, 206,
    126, 214, 204, 123, 211, 201, 220, 208, 128, 216, 205, 124, 213, 202,
    123, 210, 130, 217, 206, 126, 214, 204, 124, 211, 131, 219, 208, 127,
    215, 205, 125, 213, 202, 122, 210, 129, 217, 206, 127, 214, 203, 124,
    212, 131, 218, 208, 128, 215, 205, 125, 213, 202, 121, 209, 130, 217,
    206, 127, 215, 203, 123, 211, 131, 218, 207, 128, 216, 205, 125, 213,
    202, 220, 209, 129, 217, 206, 127, 215, 204, 123, 210, 131, 219, 207,
    128, 216, 205, 124, 212, 201, 122, 209, 129, 218, 207, 126, 214, 203,
    123, 210, 131, 219, 208, 128, 216, 205, 125, 212, 201, 122, 210, 129,
    217, 206, 126, 213, 203, 123, 211, 131, 219, 208, 128, 215, 204, 124,
    212, 201, 122, 210, 130, 217, 206, 126, 214, 202, 123, 211, 201, 219,
    208, 128, 215, 204, 124, 212, 202, 121, 209, 129, 217, 205, 126, 214,
    203, 123, 211, 131, 219, 207, 127, 215, 205, 124, 212, 202, 122, 209,
    129, 217, 206, 126, 214, 203, 124, 210, 130, 218, 207, 127, 215, 205,
    125, 212, 201, 121, 209,
};
static_assert(sizeof(kChineseNewYearDates) / sizeof(int) == 201);

struct Span {
    int first = 1;
    int last = 0;  // empty when last < first
    bool holds(int jdn) const { return jdn >= first && jdn <= last; }
};

// What a Gregorian year contributes by its own rules: Thingyan, its holiday span, Chinese New
// Year and the Sundays of Mother's and Father's Day (JDNs; 0 where the year has none).
struct LabelYear {
    int year = 0;
    ThingyanDays thingyan;
    Span holiday_before;
    Span holiday_after;
    int chinese_new_year = 0;
    int mothers_day = 0;
    int fathers_day = 0;
};

// The day a Place::sunday rule names: its day-th Sunday of its month.
int sunday_of(int year, int code) {
    const LabelRule& r = label_row(code).rule;
    const int first = julian_day(year, r.month, 1);
    // The second % 7 is needed because C++ keeps the sign of a negative remainder. If the 1st is a
    // Wednesday (4), (1 - 4) % 7 is -3, which becomes 4: the first Sunday is the 5th, and a rule
    // with day 2 adds 7 to reach the 12th.
    return first + ((kSunday - weekday_sat0(first)) % 7 + 7) % 7 + 7 * (r.day - 1);
}

LabelYear label_year(int year) {
    LabelYear y;
    y.year = year;
    const ThingyanDays& t = y.thingyan = thingyan(year);
    // The government sets the further holiday days year by year.
    const int me = t.me_year;
    // In years that no branch covers, such as 1379 to 1383, both spans keep their empty default
    // and hold no day.
    if (me >= 1369 && me <= 1378) {
        y.holiday_before = {t.akya - 2, t.akya - 2};
        y.holiday_after = {t.atat + 2, t.akya + 7};
    } else if (me >= 1384 && me <= 1385) {
        y.holiday_before = {t.akya - 5, t.akya - 2};
    } else if (me >= 1386) {
        y.holiday_after = {t.atat + 2, t.akya + 7};
    }
    const int cny_index = year - kChineseNewYearFirst;
    if (cny_index >= 0 && cny_index < static_cast<int>(sizeof(kChineseNewYearDates) / sizeof(int))) {
        const int md = kChineseNewYearDates[cny_index];
        y.chinese_new_year = julian_day(year, md / 100, md % 100);
    }
    y.mothers_day = sunday_of(year, kMothersDayCode);
    y.fathers_day = sunday_of(year, kFathersDayCode);
    return y;
}

int thingyan_code(const LabelYear& y, int jdn) {
    const ThingyanDays& t = y.thingyan;
    if (jdn == t.new_year) return kMyanmarNewYearCode;
    if (jdn == t.atat) return kAtatCode;
    if (jdn >= t.akyat_first && jdn <= t.akyat_last) return kAkyatCode;
    if (jdn == t.akya) return kAkyaCode;
    if (jdn == t.akyo) return kAkyoCode;
    // Tested last, so that a named Thingyan day inside a span keeps its own code.
    if (y.holiday_before.holds(jdn) || y.holiday_after.holds(jdn)) return kThingyanHolidayCode;
    return 0;
}

DayCodes codes_of(const MyanmarDay& d, const CivilDate& date, const LabelYear& y) {
    DayCodes out;
    auto add = [&](int code) {
        // The first year is checked here for each code alike: Independence Day starts in 1948, so
        // 4 January 1947 does not get it.
        if (code == 0 || date.year < first_year(code)) return;
        if (out.count < static_cast<int>(out.codes.size())) out.codes[static_cast<std::size_t>(out.count++)] = code;
    };
    if (d.jdn == y.mothers_day) add(kMothersDayCode);
    if (d.jdn == y.fathers_day) add(kFathersDayCode);
    add(lunar_code(d.month, d.frame));
    if (d.mm == 7 && d.md == d.mml) add(kDeepavaliCode);
    add(thingyan_code(y, d.jdn));
    const int fixed = date_code(date.month, date.day);
    // A fixed date goes before Chinese New Year when it is a public holiday that year, otherwise
    // after it. On 12 February 2021 Union Day precedes Chinese New Year; on 14 February 2010
    // Chinese New Year precedes Valentine's Day.
    const bool fixed_holiday = is_public_holiday(fixed, date.year);
    if (fixed_holiday) add(fixed);
    if (d.jdn == y.chinese_new_year) add(kChineseNewYearCode);
    if (!fixed_holiday) add(fixed);

    // The array starts zeroed, so this reads 0 when nothing was added.
    out.shown = out.codes[0];
    for (int i = 0; i < out.count; ++i)
        out.holiday = out.holiday || is_public_holiday(out.codes[static_cast<std::size_t>(i)], date.year);
    return out;
}

}  // namespace

DayCodes day_codes(const MyanmarDay& day) {
    const CivilDate date = from_julian_day(day.jdn);
    return codes_of(day, date, label_year(date.year));
}

DayCodes day_codes(int year, int month, int day) { return day_codes(myanmar_day(julian_day(year, month, day))); }

void month_codes(const MyanmarDay* days, int count, DayCodes* out) {
    LabelYear y;
    bool have_year = false;
    for (int i = 0; i < count; ++i) {
        const CivilDate date = from_julian_day(days[i].jdn);
        // The flag forces the first calculation, since the year of an unfilled LabelYear is 0 and
        // could match a real date's.
        if (!have_year || date.year != y.year) {
            y = label_year(date.year);
            have_year = true;
        }
        out[i] = codes_of(days[i], date, y);
    }
}

}  // namespace kl::model

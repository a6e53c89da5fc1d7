#include "model/computed_labels.h"

#include <cstddef>

#include "model/calendar_model.h"
#include "model/fixed_codes.h"

namespace kl::model {

namespace {

constexpr int kSunday = 1;  // weekday_sat0

struct CodeYear {
    int code;
    int year;
};

// The year each holiday or observance was first held; codes not listed are shown every year.
constexpr CodeYear kFirstYears[] = {
    {7, 1948},  {8, 1947},  {9, 1965},  {10, 1945}, {17, 1948}, {18, 1948}, {20, 1938}, {21, 1920},
    {32, 1916}, {33, 1948}, {34, 1999}, {35, 1994}, {38, 2000}, {40, 1911}, {41, 2013}, {42, 1993},
    {44, 1950}, {45, 1995}, {46, 2003}, {47, 1993}, {48, 1914}, {49, 1910}, {50, 1994}, {51, 1974},
    {52, 2009}, {53, 2002}, {54, 2005}, {55, 1990}, {56, 2000}, {57, 2008}, {58, 1982}, {59, 1980},
    {60, 1981}, {61, 1948}, {63, 1999}, {64, 1988}, {65, 1986}, {66, 1950}, {67, 2003},
};

// First day of the Chinese year (Beijing date) as month * 100 + day, 1900 to 2100.
constexpr int kChineseNewYearFirst = 1900;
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

// Fixed Gregorian codes by month and day.
struct FixedDates {
    int code[13][32]{};
};
constexpr FixedDates kFixed = [] {
    FixedDates f;
    for (const DateCode& c : kFixedDateCodes) f.code[c.month][c.day] = c.code;
    return f;
}();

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

int nth_sunday(int year, int month, int n) {
    const int first = julian_day(year, month, 1);
    return first + ((kSunday - weekday_sat0(first)) % 7 + 7) % 7 + 7 * (n - 1);
}

LabelYear label_year(int year) {
    LabelYear y;
    y.year = year;
    const ThingyanDays& t = y.thingyan = thingyan(year);
    // The government sets the further holiday days year by year.
    const int me = t.me_year;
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
    y.mothers_day = nth_sunday(year, 5, 2);
    y.fathers_day = nth_sunday(year, 6, 3);
    return y;
}

int thingyan_code(const LabelYear& y, int jdn) {
    const ThingyanDays& t = y.thingyan;
    if (jdn == t.new_year) return kMyanmarNewYearCode;
    if (jdn == t.atat) return kAtatCode;
    if (jdn >= t.akyat_first && jdn <= t.akyat_last) return kAkyatCode;
    if (jdn == t.akya) return kAkyaCode;
    if (jdn == t.akyo) return kAkyoCode;
    if (y.holiday_before.holds(jdn) || y.holiday_after.holds(jdn)) return kThingyanHolidayCode;
    return 0;
}

DayCodes codes_of(const MyanmarDay& d, const CivilDate& date, const LabelYear& y) {
    DayCodes out;
    auto add = [&](int code) {
        if (code == 0 || date.year < first_year(code)) return;
        if (out.count < static_cast<int>(out.codes.size())) out.codes[static_cast<std::size_t>(out.count++)] = code;
    };
    if (d.jdn == y.mothers_day) add(kMothersDayCode);
    if (d.jdn == y.fathers_day) add(kFathersDayCode);
    add(lunar_code(d.month, d.frame));
    if (d.mm == 7 && d.md == d.mml) add(kDeepavaliCode);
    add(thingyan_code(y, d.jdn));
    const int fixed = kFixed.code[date.month][date.day];
    if (is_holiday_code(fixed)) add(fixed);
    if (d.jdn == y.chinese_new_year) add(kChineseNewYearCode);
    if (!is_holiday_code(fixed)) add(fixed);

    out.shown = out.codes[0];
    for (int i = 0; i < out.count; ++i) out.holiday = out.holiday || is_holiday_code(out.codes[static_cast<std::size_t>(i)]);
    return out;
}

}  // namespace

int first_year(int code) {
    for (const CodeYear& c : kFirstYears)
        if (c.code == code) return c.year;
    return 0;
}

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
        if (!have_year || date.year != y.year) {
            y = label_year(date.year);
            have_year = true;
        }
        out[i] = codes_of(days[i], date, y);
    }
}

}  // namespace kl::model

#include "model/myanmar_calendar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kl::model {

namespace {

// Sidereal solar year and mean lunar month as the quotients of the method's integers, and the
// instant (Julian date, Myanmar time) the Myanmar Era began.
constexpr double kSolarYear = 1577917828.0 / 4320000.0;
constexpr double kLunarMonth = 1577917828.0 / 53433336.0;
constexpr double kEraStart = 1954168.050623;
constexpr double kSolarMonthExcess = kSolarYear / 12.0 - kLunarMonth;

constexpr int mod(int a, int n) { return ((a % n) + n) % n; }

int round_half_up(double x) { return static_cast<int>(std::floor(x + 0.5)); }

// Far outside 1739-2400 the method means nothing, but its arithmetic must still fit an int:
// days and years beyond this window are worked out as at its edge.
constexpr int kSafeFirstJdn = 0;          // 4714 BC
constexpr int kSafeLastJdn = 10'000'000;  // about AD 22,700
constexpr int kSafeFirstMy = -4'000;
constexpr int kSafeLastMy = 26'000;

constexpr int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// ---- Eras and exceptions -----------------------------------------------------------------

struct Era {
    double id;
    double full_moon_offset;  // days
    double months;            // used in the watat thresholds
};

Era era_of(int my) {
    if (my >= 1312) return {3.0, -0.5, 8.0};
    if (my >= 1217) return {2.0, -1.0, 4.0};
    if (my >= 1100) return {1.3, -0.85, -1.0};
    if (my >= 798) return {1.2, -1.1, -1.0};
    return {1.1, -1.1, -1.0};
}

struct YearOffset {
    int my;
    int days;
};

// Single years whose full moon the published calendars place off the formula.
constexpr YearOffset kFullMoonExceptions[] = {
    {205, 1},  {246, 1},  {471, 1},  {572, -1}, {651, 1},  {653, 2},  {656, 1},  {672, 1},
    {729, 1},  {767, -1}, {813, -1}, {849, -1}, {851, -1}, {854, -1}, {927, -1}, {933, -1},
    {936, -1}, {938, -1}, {949, -1}, {952, -1}, {963, -1}, {968, -1}, {1039, -1}, {1120, 1},
    {1126, -1}, {1150, 1}, {1172, -1}, {1207, 1}, {1234, 1}, {1261, -1}, {1377, 1},
};

// Years whose watat flag the published calendars have the other way round.
constexpr int kWatatExceptions[] = {1201, 1202, 1263, 1264, 1344, 1345};

int full_moon_exception(int my) {
    for (const YearOffset& e : kFullMoonExceptions)
        if (e.my == my) return e.days;
    return 0;
}

bool watat_exception(int my) {
    for (int y : kWatatExceptions)
        if (y == my) return true;
    return false;
}

// ---- Year level ----------------------------------------------------------------------------

struct WatatTest {
    int full_moon;  // JDN of the full moon of (second) Waso; only real in a watat year
    bool watat;
};

WatatTest watat_test(int my) {
    const Era era = era_of(my);
    const double offset = era.full_moon_offset + full_moon_exception(my);
    const double threshold_a = kSolarMonthExcess * (12.0 - era.months);
    double excess = std::fmod(kSolarYear * (my + 3739), kLunarMonth);
    if (excess < 0) excess += kLunarMonth;
    if (excess < threshold_a) excess += kLunarMonth;
    WatatTest t{};
    t.full_moon = round_half_up(kSolarYear * my + kEraStart - excess + 4.5 * kLunarMonth + offset);
    if (era.id >= 2.0) {
        const double threshold_w = kLunarMonth - kSolarMonthExcess * era.months;
        t.watat = excess >= threshold_w;
    } else {
        t.watat = mod(7 * my + 2, 19) >= 12;
    }
    if (watat_exception(my)) t.watat = !t.watat;
    return t;
}

// Months of one lunar year from 1st Tagu on, Late Tagu and Late Kason included.
constexpr int kMaxMonths = 15;

struct YearFacts {
    int my = 0;
    int year_type = 0;
    int tagu_first = 0;  // JDN of 1st waxing of Tagu
    int month_count = 0;
    int mm[kMaxMonths]{};
    int start[kMaxMonths]{};  // day count of the month's first day, 1 = 1st of Tagu
    int length[kMaxMonths]{};
};

YearFacts year_facts(int my) {
    YearFacts y;
    y.my = my;
    const WatatTest self = watat_test(my);
    int back = 1;
    WatatTest earlier = watat_test(my - back);
    while (!earlier.watat && back < 3) earlier = watat_test(my - ++back);
    if (self.watat) {
        const int nd = mod(self.full_moon - earlier.full_moon, 354);
        y.year_type = nd / 31 + 1;
    } else {
        y.year_type = kCommonYear;
    }
    y.tagu_first = earlier.full_moon + 354 * back - 102;

    auto add = [&y](int mm, int length) {
        y.mm[y.month_count] = mm;
        y.length[y.month_count] = length;
        y.start[y.month_count] = y.month_count == 0 ? 1 : y.start[y.month_count - 1] + y.length[y.month_count - 1];
        ++y.month_count;
    };
    add(1, 29);
    add(2, 30);
    add(3, y.year_type == kBigWatat ? 30 : 29);
    if (y.year_type != kCommonYear) add(0, 30);
    for (int mm = 4; mm <= 12; ++mm) add(mm, 30 - mm % 2);
    add(13, 29);
    add(14, 30);
    return y;
}

int myanmar_year(int jdn) { return static_cast<int>(std::floor((jdn - 0.5 - kEraStart) / kSolarYear)); }

// ---- Day level -----------------------------------------------------------------------------

// Weekday pairs (Saturday = 0) by the month's place in the four-month cycle (mm mod 4).
constexpr int kYatyaza[4][2] = {{1, 4}, {4, 6}, {0, 5}, {3, 5}};
constexpr int kPyathadaWhole[4][2] = {{3, 3}, {0, 5}, {4, 6}, {1, 2}};
constexpr int kAfternoonPyathadaWeekday = 4;  // Wednesday, in the mm mod 4 = 0 months

// Thamanyo weekdays by month 1..12.
constexpr int kThamanyo[13][2] = {{-1, -1}, {0, 1}, {2, 3}, {4, 5}, {6, 0}, {1, 2}, {3, 4},
                                  {5, 6},   {0, 1}, {0, 1}, {1, 2}, {3, 4}, {5, 6}};
// Day of the fortnight by weekday (Saturday = 0).
constexpr int kAmyeittasote[7] = {5, 8, 3, 7, 2, 4, 1};
constexpr int kWarameittugyi[7] = {7, 1, 4, 8, 9, 6, 3};

// The month 1..12 of the astrological tables: First Waso as Waso, the late months as their own.
constexpr int twelve_month(int mm) {
    if (mm == 0) return 4;
    if (mm == 13) return 1;
    if (mm == 14) return 2;
    return mm;
}

void fill_day(MyanmarDay& d, const YearFacts& y, int index, int md) {
    d.my = y.my;
    d.year_type = y.year_type;
    d.mm = y.mm[index];
    d.month = calendar_month(d.mm, y.year_type);
    d.md = md;
    d.mml = y.length[index];
    d.phase = (md + 1) / 16 + md / 16 + md / d.mml;
    d.fortnight_day = md - 15 * (md / 16);
    d.frame = md == d.mml ? 30 : md;

    d.sabbath = sabbath(d.frame, md == d.mml - 1);

    const int wd = d.weekday_sat0;
    const int cycle = d.mm % 4;
    d.yatyaza = (wd == kYatyaza[cycle][0] || wd == kYatyaza[cycle][1]) ? 1 : 0;
    if (wd == kPyathadaWhole[cycle][0] || wd == kPyathadaWhole[cycle][1]) {
        d.pyathada = kPyathada;
    } else if (cycle == 0 && wd == kAfternoonPyathadaWeekday) {
        d.pyathada = kAfternoonPyathada;
    } else {
        d.pyathada = 0;
    }
    d.nagahle = ((d.mm == 0 ? 4 : d.mm) % 12) / 3;

    const int m12 = twelve_month(d.mm);
    d.thamanyo = wd == kThamanyo[m12][0] || wd == kThamanyo[m12][1];
    d.amyeittasote = d.fortnight_day == kAmyeittasote[wd];
    d.warameittugyi = d.fortnight_day == kWarameittugyi[wd];
}

// Walks days in order; the year's facts are kept until the Myanmar year changes.
class DayWalker {
public:
    MyanmarDay day(int requested_jdn) {
        const int jdn = clamp(requested_jdn, kSafeFirstJdn, kSafeLastJdn);
        const int my = myanmar_year(jdn);
        if (!valid_ || my != year_.my) {
            year_ = year_facts(my);
            valid_ = true;
            index_ = 0;
        }
        // Within 1739-2400 the day count lies in the year's months; clamped beyond it.
        const int last = year_.start[year_.month_count - 1] + year_.length[year_.month_count - 1] - 1;
        int dd = jdn - year_.tagu_first + 1;
        if (dd < 1) dd = 1;
        if (dd > last) dd = last;
        if (dd < year_.start[index_]) index_ = 0;
        while (index_ + 1 < year_.month_count && dd >= year_.start[index_ + 1]) ++index_;

        MyanmarDay d;
        d.jdn = requested_jdn;
        d.weekday_sat0 = weekday_sat0(requested_jdn);
        fill_day(d, year_, index_, dd - year_.start[index_] + 1);
        return d;
    }

private:
    YearFacts year_;
    bool valid_ = false;
    int index_ = 0;
};

}  // namespace

int calendar_month(int mm, int year_type) {
    switch (mm) {
        case 0: return 13;
        case 4: return year_type == kCommonYear ? 4 : 14;
        case 13: return 1;
        case 14: return 2;
        default: return mm;
    }
}

MyanmarDay myanmar_day(int jdn) {
    DayWalker walker;
    return walker.day(jdn);
}

void myanmar_days(int first_jdn, int count, MyanmarDay* out) {
    DayWalker walker;
    for (int i = 0; i < count; ++i) {
        const long long jdn = static_cast<long long>(first_jdn) + i;
        out[i] = walker.day(static_cast<int>(std::min<long long>(jdn, std::numeric_limits<int>::max())));
    }
}

ThingyanDays thingyan_of_me(int requested_me_year) {
    const int me_year = clamp(requested_me_year, kSafeFirstMy, kSafeLastMy);
    const double atat_time = kSolarYear * me_year + kEraStart;
    const double akya_time = atat_time - (me_year >= 1312 ? 2.169918982 : 2.1675);
    ThingyanDays t;
    t.me_year = me_year;
    t.atat = round_half_up(atat_time);
    t.akya = round_half_up(akya_time);
    t.akyo = t.akya - 1;
    t.akyat_first = t.akya + 1;
    t.akyat_last = t.atat - 1;
    t.new_year = t.atat + 1;
    return t;
}

ThingyanDays thingyan(int gregorian_year) {
    return thingyan_of_me(clamp(gregorian_year, kSafeFirstMy, kSafeLastMy) - 638);
}

}  // namespace kl::model

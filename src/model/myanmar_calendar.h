// The traditional Myanmar lunisolar calendar computed for any day of 1739-2400 (the published
// method of the Myanmar Era: eras, watat test, first day of Tagu, Thingyan, astrological days).
// Every date is handled as its Julian day number (JDN), proleptic Gregorian also before 1752.
// No allocation, no per-year table. From ME 1385 (2023-04-17) on every result is a forecast:
// the method was checked against published calendars up to ME 1384.
#pragma once

#include "core/civil.h"
#include "model/sabbath.h"

namespace kl::model {

inline constexpr int kComputedFirstYear = 1739;
inline constexpr int kComputedLastYear = 2400;

// Gregorian date <-> JDN: the civil arithmetic of the ground floor.
using CivilDate = Date;
using kl::from_julian_day;
using kl::julian_day;

// JDNs of 1739-01-01 and 2400-12-31, the range the computed calendar answers for. Outside it
// the functions below still give the method's values and never read out of bounds.
inline constexpr int kComputedFirstJdn = 2356217;
inline constexpr int kComputedLastJdn = 2598007;

// 0 = Saturday, 1 = Sunday .. 6 = Friday (the order the method's tables use).
constexpr int weekday_sat0(int jdn) { return (jdn % 7 + 9) % 7; }

// Year types.
inline constexpr int kCommonYear = 0, kLittleWatat = 1, kBigWatat = 2;
// The method's months 13 and 14: Tagu and Kason of the next lunar year, before the New Year.
inline constexpr int kLateTagu = 13, kLateKason = 14;
// Moon phases.
inline constexpr int kWaxing = 0, kFullMoon = 1, kWaning = 2, kNewMoon = 3;
// Pyathada values.
inline constexpr int kPyathada = 1, kAfternoonPyathada = 2;
// Naga head directions.
inline constexpr int kNagaWest = 0, kNagaNorth = 1, kNagaEast = 2, kNagaSouth = 3;

struct MyanmarDay {
    int jdn = 0;
    int weekday_sat0 = 0;  // 0 = Saturday .. 6 = Friday
    int my = 0;            // Myanmar Era year
    int year_type = 0;     // kCommonYear, kLittleWatat, kBigWatat
    int mm = 0;            // the method's month number 0..14 (0 First Waso, 13 Late Tagu, 14 Late Kason)
    int month = 0;         // the calendar's numbering 1..14 (13 First Waso, 14 Second Waso)
    int md = 0;            // day of the month 1..30
    int mml = 0;           // length of the month, 29 or 30
    int phase = 0;         // kWaxing, kFullMoon, kWaning, kNewMoon
    int fortnight_day = 0; // 1..15: the number written in a Burmese date ("waning 14")
    int frame = 0;         // lunar numeral frame: 1..14 waxing, 15 full moon, 16..29 waning 1..14, 30 new moon
    int sabbath = 0;       // 0, kSabbath, kSabbathEve
    int yatyaza = 0;       // 0 or 1
    int pyathada = 0;      // 0, kPyathada, kAfternoonPyathada
    int nagahle = 0;       // kNagaWest .. kNagaSouth
    bool thamanyo = false;
    bool amyeittasote = false;
    bool warameittugyi = false;
    friend bool operator==(const MyanmarDay&, const MyanmarDay&) = default;
};

MyanmarDay myanmar_day(int jdn);
// `count` consecutive days from `first_jdn` into `out` in one pass: the year's facts are
// worked out once per Myanmar year met, then the days are walked.
void myanmar_days(int first_jdn, int count, MyanmarDay* out);

// The calendar's month number (1..14) of the method's month number in a year of this type.
int calendar_month(int mm, int year_type);

// Thingyan that opens Myanmar year `me_year` (JDNs). One Akyat day: akyat_first == akyat_last.
struct ThingyanDays {
    int akyo = 0;
    int akya = 0;
    int akyat_first = 0;
    int akyat_last = 0;
    int atat = 0;
    int new_year = 0;  // first day of me_year
    int me_year = 0;
    friend bool operator==(const ThingyanDays&, const ThingyanDays&) = default;
};
// The Thingyan in April of `gregorian_year` (it opens ME gregorian_year - 638).
ThingyanDays thingyan(int gregorian_year);
ThingyanDays thingyan_of_me(int me_year);

}  // namespace kl::model

// The further facts of a Myanmar day that follow from its year, month, day and weekday alone:
// the Sasana year, the name of the year, the Mahabote house, the Nakhat and the ten
// astrological days. Pure arithmetic on the values of myanmar_day(); no table of days.
#pragma once

#include "model/myanmar_calendar.h"

namespace kl::model {

// The Sasana (Buddhist era) year of a day under one of the three rules: 0 turns on New Year
// Day (the usual one), 1 on the 1st of Tagu, 2 on the full moon of Kason. `mm` and `md` as in
// MyanmarDay.
int sasana_year(int my, int mm, int md, int type = 0);

// 0..11: Hpusha .. Mrigasiras (my mod 12).
constexpr int year_name(int my) { return ((my % 12) + 12) % 12; }
// 0..6: Binga, Atun, Yaza, Adipati, Marana, Thike, Puti ((my - weekday) mod 7, Saturday = 0).
constexpr int mahabote(int my, int weekday_sat0) { return (((my - weekday_sat0) % 7) + 7) % 7; }
// 0 Ogre, 1 Elf, 2 Human (my mod 3).
constexpr int nakhat(int my) { return ((my % 3) + 3) % 3; }

// The ten astrological days in the order a day's list gives them.
enum class AstroDay {
    thamanyo,
    amyeittasote,
    warameittugyi,
    warameittunge,
    yatpote,
    thamaphyu,
    nagapor,
    yatyotema,
    mahayatkyan,
    shanyat,
    count
};
inline constexpr int kAstroDays = static_cast<int>(AstroDay::count);
constexpr unsigned astro_bit(AstroDay a) { return 1u << static_cast<unsigned>(a); }

// The astrological days of `day`, one bit per AstroDay.
unsigned astro_days(const MyanmarDay& day);

}  // namespace kl::model

// Civil-date arithmetic of the proleptic Gregorian calendar: the one month-length rule and the
// one conversion to and from the Julian day number (JDN), which every count of days goes through.
#pragma once

#include "core/date.h"

namespace kl {

constexpr bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// 28..31 days in a common or a leap year; 0 for a month outside 1..12.
constexpr int month_length(int month, bool leap) {
    constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return kLengths[month - 1] + ((month == 2 && leap) ? 1 : 0);
}
constexpr int days_in_month(int year, int month) { return month_length(month, is_leap(year)); }

int julian_day(int year, int month, int day);
inline int julian_day(const Date& d) { return julian_day(d.year, d.month, d.day); }
Date from_julian_day(int jdn);

// 0 = Sunday .. 6 = Saturday.
inline int weekday(int year, int month, int day) {
    const int w = (julian_day(year, month, day) + 1) % 7;
    return w < 0 ? w + 7 : w;
}

inline Date next_day(const Date& d) { return from_julian_day(julian_day(d) + 1); }

}  // namespace kl

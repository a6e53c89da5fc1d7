/*
 * Converts between Gregorian dates and Julian day numbers in whole-number arithmetic, with
 * divisions that round down so that negative values work too.
 */
#include "core/civil.h"

namespace kl {
namespace {

// Rounds towards minus infinity: -7 by 2 gives -4, where plain division gives -3.
constexpr long long floor_div(long long a, long long b) {
    const long long q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

}  // namespace

// Years are counted from March, which puts the leap day last: January and February become months
// 10 and 11 of the year before. 2000-01-01 gives 2451545.
int julian_day(int year, int month, int day) {
    const long long a = floor_div(14 - month, 12);
    const long long yy = static_cast<long long>(year) + 4800 - a;
    const long long mm = month + 12 * a - 3;
    return static_cast<int>(day + floor_div(153 * mm + 2, 5) + 365 * yy + floor_div(yy, 4) - floor_div(yy, 100) +
                            floor_div(yy, 400) - 32045);
}

// Peels off 400-year, 4-year and month cycles in turn, then shifts the March-based month back.
Date from_julian_day(int jdn) {
    const long long a = static_cast<long long>(jdn) + 32044;
    const long long b = floor_div(4 * a + 3, 146097);
    const long long c = a - floor_div(146097 * b, 4);
    const long long d = floor_div(4 * c + 3, 1461);
    const long long e = c - floor_div(1461 * d, 4);
    const long long m = floor_div(5 * e + 2, 153);
    Date out;
    out.day = static_cast<int>(e - floor_div(153 * m + 2, 5) + 1);
    out.month = static_cast<int>(m + 3 - 12 * floor_div(m, 10));
    out.year = static_cast<int>(100 * b + d - 4800 + floor_div(m, 10));
    return out;
}

}  // namespace kl

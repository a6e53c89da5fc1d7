// A day and a month of the Gregorian calendar, the words every layer shares.
#pragma once

namespace kl {

struct Date {
    int year = 2011;
    int month = 1;
    int day = 1;
    friend constexpr bool operator==(const Date&, const Date&) = default;
};

struct YearMonth {
    int year;
    int month;
    friend constexpr bool operator==(const YearMonth&, const YearMonth&) = default;
};

// The month `months` later (earlier when negative); the one month step of the calendar.
constexpr YearMonth step(YearMonth ym, int months) {
    const long long index = static_cast<long long>(ym.year) * 12 + (ym.month - 1) + months;
    const long long year = index >= 0 ? index / 12 : -((-index + 11) / 12);
    return {static_cast<int>(year), static_cast<int>(index - year * 12) + 1};
}

}  // namespace kl

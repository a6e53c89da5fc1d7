// Which labels are public holidays, written out apart from the label table so that tests do not
// take their expectations from the predicate they check.
#pragma once

#include <algorithm>
#include <iterator>

namespace kl::test {

// The full moons of Tabaung, Kason, Waso, Second Waso, Thadingyut and Tazaungmon, Independence,
// Union, Peasants' and Armed Forces Day, the Thingyan days, Labour and Martyrs' Day, Christmas,
// Karen New Year, National Day and Deepavali; from 2025 also Chinese New Year. The other full
// moons and the observances never are.
inline bool public_holiday(int code, int year) {
    constexpr int kEveryYear[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    constexpr int kChineseNewYear = 36;
    if (code == kChineseNewYear) return year >= 2025;
    return std::find(std::begin(kEveryYear), std::end(kEveryYear), code) != std::end(kEveryYear);
}

}  // namespace kl::test

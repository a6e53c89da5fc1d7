// How well one colour reads on another, as WCAG 2 measures it: the relative luminance of
// each, and their contrast ratio from 1:1 (the same) to 21:1 (black on white).
#pragma once

#include <cmath>

#include "core/color.h"

namespace kl {

inline double relative_luminance(Rgb c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

inline double contrast_ratio(Rgb a, Rgb b) {
    const double la = relative_luminance(a), lb = relative_luminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

// Black or white, whichever reads better on `ground`; one of them always reaches 4.58:1.
inline Rgb ink_on(Rgb ground) {
    return contrast_ratio(ground, colors::black) >= contrast_ratio(ground, colors::white) ? colors::black
                                                                                         : colors::white;
}

// Small text needs 4.5:1; large text and headers 3:1.
inline constexpr double kReadableText = 4.5;
inline constexpr double kReadableHeader = 3.0;

}  // namespace kl

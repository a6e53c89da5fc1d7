// A 24-bit RGB colour and the named colours the calendar uses.
#pragma once

#include <cstdint>

namespace kl {

struct Rgb {
    int r = 255;
    int g = 255;
    int b = 255;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

namespace colors {
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb blue{0, 0, 255};
inline constexpr Rgb purple{128, 0, 128};
inline constexpr Rgb green{0, 128, 0};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb black{0, 0, 0};
}  // namespace colors

}  // namespace kl

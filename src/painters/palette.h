// The calendar's own colours, for the images that are not tinted by the logic.
#pragma once

#include "painters/pen.h"

namespace kl::platform::palette {

inline constexpr Rgba ink = hex(0x1F2937);         // dark text on light ground
inline constexpr Rgba slate = hex(0x475569);       // secondary text, observances
inline constexpr Rgba muted = hex(0x94A3B8);       // hints, scale marks
inline constexpr Rgba hairline = hex(0xD9DEE7);    // grid and card borders
inline constexpr Rgba cell = hex(0xFDFDFE);        // cell ground
inline constexpr Rgba canvas_light = hex(0xEEF1F6);  // behind the grid
inline constexpr Rgba canvas_dark = hex(0x1B2230);   // the band under the grid
inline constexpr Rgba letterbox = hex(0x0E1117);
inline constexpr Rgba holiday = hex(0xB42318);
inline constexpr Rgba holiday_chip = hex(0xFDECEA, 0.92);
inline constexpr Rgba observance_chip = hex(0xEEF2F7, 0.92);
inline constexpr Rgba neutral_day = hex(0x7C8798);
inline constexpr Rgba yatyaza = hex(0x16A34A);
inline constexpr Rgba pyathada = hex(0xDC2626);
inline constexpr Rgba panel = hex(0x243044);
inline constexpr Rgba panel_edge = hex(0x3B4A63);

}  // namespace kl::platform::palette

// The logical canvas every layout is drawn on, letter-boxed into the window or the page.
#pragma once

namespace kl {

inline constexpr int kCanvasW = 1260;
inline constexpr int kCanvasH = 720;
// The grid's band: light behind the cells, dark above and below it.
inline constexpr double kGridTop = 135;
inline constexpr double kGridBottom = 675;
inline constexpr double kTextSize = 20;  // the text font, canvas pixels per em

}  // namespace kl

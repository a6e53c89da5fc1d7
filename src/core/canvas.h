// The logical canvas every layout is drawn on, letter-boxed into the window or the page.
#pragma once

namespace kl {

inline constexpr int kCanvasW = 1260;
inline constexpr int kCanvasH = 720;

}  // namespace kl

// Sizes of what an upright cell and header show, shared by their painters and by the view's
// account of the texts it drew, so that the dump says the sizes the painters used.
#pragma once

#include <algorithm>

namespace kl::layout {

// A cell `w` x `h` output pixels.
inline double numeral_px(double w, double h) { return std::clamp(std::min(w * 0.36, h * 0.27), 18.0, 34.0); }
inline double lunar_px(double w, double h) { return std::clamp(std::min(w * 0.24, h * 0.18), 12.0, 22.0); }
inline double marker_word_px(double w) { return std::clamp(w * 0.2, 11.0, 16.0); }
// The weekday names, for a header of unit `u`.
inline double weekday_px(double u) { return 13 * u; }
// The holiday list and the bottom texts.
inline double list_px(double u) { return 14 * u; }
inline constexpr double kMinTextPx = 11;
// The colour chooser's card, in units `u`: the toggle and two rows of swatches, then the three
// tracks, then the OK button.
inline constexpr double kChooserH = 508, kChooserTracksTop = 178, kChooserTrackH = 84, kChooserBarY = 60;
inline constexpr double kChooserSide = 16;  // the bars keep this much of the card's width free at each end

// The marker legend under the grid, `h` pixels high.
inline double legend_px(double h) { return std::clamp(h / 7.5, 12.0, 16.0); }

}  // namespace kl::layout

// Drawing depths: a smaller depth is drawn later, in front.
#pragma once

namespace kl::depth {
inline constexpr int header = 100;
inline constexpr int weekdays = 95;
inline constexpr int captions = 90;
// The six layers of a cell, back to front.
inline constexpr int cell_frame = 80;
inline constexpr int cell_patch = 79;
inline constexpr int day_numeral = 78;
inline constexpr int lunar_numeral = 77;
inline constexpr int cell_label = 76;
inline constexpr int cell_marker = 75;
inline constexpr int legend = 74;
inline constexpr int buttons = 70;
inline constexpr int date_line = 70;
inline constexpr int swipe = 60;
inline constexpr int day_card = 50;  // over the grid and its bands, under the menu
inline constexpr int menu_bar = 40;
inline constexpr int menu_text = 39;
inline constexpr int menu_button = 38;
inline constexpr int chooser_track = 30;
inline constexpr int chooser_swatch = 29;
inline constexpr int chooser_control = 28;
inline constexpr int chooser_text = -20;
}  // namespace kl::depth

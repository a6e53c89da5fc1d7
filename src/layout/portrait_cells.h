// Sizes of what an upright cell and header show, shared by their painters and by the view's
// account of the texts it drew, so that the dump says the sizes the painters used.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "images/catalogue.h"
#include "images/texts.h"

namespace kl::layout {

// The lunar day's phase in an upright cell, painted apart from its digits: the phase stands at
// the cell's top, the digits under the numeral, and one piece holding both would be mostly the
// clear room between them. Same frames as the lunar day's.
inline constexpr StripInfo kLunarPhase{"MD_phase", images::MD.frames, images::MD.w, images::MD.h,
                                       images::MD.ox, images::MD.oy, images::MD.frame0_blank};
// The lunar day whole, its phase and digits in one piece: where few pixels a point make the
// clear room between them cost less than a second piece's drawing (a window at 1 pixel a point).
inline constexpr StripInfo kLunarDay{"MD_day", images::MD.frames, images::MD.w, images::MD.h,
                                     images::MD.ox, images::MD.oy, images::MD.frame0_blank};

// A cell `w` x `h` output pixels.
inline double numeral_px(double w, double h) { return std::clamp(std::min(w * 0.36, h * 0.27), 18.0, 34.0); }
inline double lunar_px(double w, double h) { return std::clamp(std::min(w * 0.24, h * 0.18), 12.0, 22.0); }
inline double marker_word_px(double w) { return std::clamp(w * 0.2, 11.0, 16.0); }
inline constexpr double kMinTextPx = 11;

// The kind of day in an upright marker cell `w` wide: its word, smaller down to 11 px where it
// must be; where even that is too wide, its short form, which the legend spells out; else none.
struct MarkerWord {
    std::string text;
    double px = 0;
    bool short_form = false;
};
inline constexpr double kMarkerWordSide = 3;
template <class Width>
MarkerWord marker_word(std::string_view word, std::string_view short_form, double w, Width width) {
    const double room = w - 2 * kMarkerWordSide;
    if (word.empty()) return {};
    for (double px = marker_word_px(w);; px = std::max(kMinTextPx, px - 0.5)) {
        if (width(px, std::string(word)) <= room) return {std::string(word), px, false};
        if (px <= kMinTextPx) break;
    }
    if (short_form != word && width(marker_word_px(w), std::string(short_form)) <= room)
        return {std::string(short_form), marker_word_px(w), true};
    return {};
}
// The word of marker frame `frame` in `lang`: a day with an afternoon pyathada reads as its
// yatyaza, the badge's red half tells the rest.
template <class Width>
MarkerWord marker_word(Language lang, int frame, double w, Width width) {
    const int kind = images::marker_day_kind_index(frame);
    if (kind == 0) return {};
    const std::string_view word = images::marker_day_kind(lang, kind == 3 ? frame - 2 : frame);
    const std::string_view short_form =
        images::text(lang, kind == 2 ? images::Text::marker_short_pyathada : images::Text::marker_short_yatyaza);
    return marker_word(word, short_form, w, width);
}
// The width of the grid's cells under a legend `legend_w` wide: the legend keeps 6 units free
// at each side of the grid, and a phone's unit is close to 1.
inline double cell_w_under_legend(double legend_w) { return (legend_w + 12) / 7; }
// "Yat. = Yatyaza, Pya. = Pyathada" for the short forms the cells over a legend `legend_w`
// wide use; empty when they show every word whole.
template <class Width>
std::string short_forms_note(Language lang, double legend_w, Width width) {
    std::string note;
    for (const int frame : {6, 7}) {  // a yatyaza and a pyathada day
        const MarkerWord word = marker_word(lang, frame, cell_w_under_legend(legend_w), width);
        if (!word.short_form) continue;
        if (!note.empty()) note += ", ";
        note += word.text + " = " + std::string(images::marker_day_kind(lang, frame));
    }
    return note;
}

// A holiday's or observance's words inside an upright cell, under the lunar day: lines broken
// at spaces only (a Burmese phrase has none inside its words), from 13 px down to 11. Empty
// lines: the words do not fit legibly, and the cell shows a coloured mark instead.
inline constexpr double kLabelSide = 7;
inline double label_top(double w, double h) { return 5 + numeral_px(w, h) * 1.05 + lunar_px(w, h) * 1.35; }
inline double label_bottom(double h) { return h - 6; }
struct CellLabel {
    double px = 0;
    double line_h = 0;
    std::vector<std::string> lines;
};
// `width(px, s)` measures a line; `line_h(px)` is the room one line takes.
template <class Width, class LineH>
CellLabel cell_label(std::string_view text, double w, double h, Width width, LineH line_h) {
    const double max_w = w - 2 * kLabelSide, max_h = label_bottom(h) - label_top(w, h);
    std::vector<std::string> words;
    for (std::size_t i = 0; i <= text.size();) {
        const std::size_t j = std::min(text.find(' ', i), text.size());
        if (j > i) words.emplace_back(text.substr(i, j - i));
        i = j + 1;
    }
    // Padauk's letters stand small in their em: Myanmar words keep a size 15 % larger.
    const bool myanmar = text.find("\xE1\x80") != std::string_view::npos || text.find("\xE1\x81") != std::string_view::npos;
    const double smallest = myanmar ? 12.5 : kMinTextPx, largest = myanmar ? 15 : 13;
    if (words.empty()) return {};
    // The lines at `px`, or none where they do not fit.
    auto at = [&](double px) {
        CellLabel c{px, line_h(px), {}};
        // A size is given up at the first word too wide or line too many: nothing after it
        // could make it fit, and each width is a text the browser shapes.
        for (const std::string& word : words) {
            if (width(px, word) > max_w) return CellLabel{};
            if (!c.lines.empty() && width(px, c.lines.back() + " " + word) <= max_w) c.lines.back() += " " + word;
            else c.lines.push_back(word);
            if (static_cast<double>(c.lines.size()) * c.line_h > max_h) return CellLabel{};
        }
        return c;
    };
    // The largest size that fits. Widths and the line's height only grow with the size, so
    // where the smallest fails every size does; else the lines there, scaled, tell the size to
    // try, and the search steps from it only as far as it must. Each new face and size is a
    // font the browser sets up: most cells ask for one size, the rest for about three.
    CellLabel fit = at(smallest);
    if (fit.lines.empty()) return {};
    double widest = 0;
    for (const std::string& l : fit.lines) widest = std::max(widest, width(smallest, l));
    const double room = std::min(max_w / std::max(1e-9, widest),
                                 max_h / (static_cast<double>(fit.lines.size()) * fit.line_h));
    double px = std::clamp(std::floor(smallest * room / 0.5) * 0.5, smallest, largest);
    if (px > smallest) {
        CellLabel c = at(px);
        while (c.lines.empty() && px > smallest) c = (px -= 0.5) > smallest ? at(px) : fit;
        fit = std::move(c);
    }
    for (double up = px + 0.5; up <= largest; up += 0.5) {
        CellLabel c = at(up);
        if (c.lines.empty()) break;
        fit = std::move(c);
    }
    return fit;
}
// The weekday names, for a header of unit `u`.
inline double weekday_px(double u) { return 13 * u; }
// The holiday list and the bottom texts.
inline double list_px(double u) { return 14 * u; }
// The colour chooser's card, in units `u`: the toggle and two rows of swatches, then the three
// tracks, then the OK button.
inline constexpr double kChooserH = 508, kChooserTracksTop = 178, kChooserTrackH = 84, kChooserBarY = 60;
inline constexpr double kChooserSide = 24;  // a knob at either end of its bar stays inside the card

// The marker legend under the grid, `h` pixels high.
inline double legend_px(double h) { return std::clamp(h / 7.5, 12.0, 16.0); }

}  // namespace kl::layout

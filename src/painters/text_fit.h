// Laying a text into its box: lines broken only at spaces (a Burmese phrase has no spaces
// inside its words, so a break elsewhere could split a syllable), then a smaller size until it
// fits. Heights come from the face's ascent and descent, which hold Myanmar's stacked marks.
// Myanmar text starts from a size 15 % larger: Padauk's letters stand small in their em.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "painters/pen.h"

namespace kl::platform {

struct FittedText {
    FontRole role = FontRole::Sans;  // the face that draws the text
    double size = 0;
    double line_height = 0;
    std::vector<std::string> lines;
};

// The room one line takes: its face's ascent and descent, and no less than 1.22 em.
double line_height(Pen& pen, FontRole role, double size);

// The largest size from `size` down at which `text` lies in one or two lines no wider than
// `max_w` and together no higher than `max_h`.
FittedText fit_lines(Pen& pen, FontRole role, double size, std::string_view text, double max_w, double max_h);

// The largest size from `size` down at which one line of `text` on `baseline` is no wider
// than `max_w` and its ascent and descent stay between `top` and `bottom`.
double fit_on_baseline(Pen& pen, FontRole role, double size, std::string_view text, double max_w, double baseline,
                       double top, double bottom);

// One line placed in the rows `top`..`bottom`: at `size` on `baseline` when it fits there,
// else centred between them at the largest size that fits.
struct PlacedLine {
    double size = 0;
    double baseline = 0;
};
PlacedLine place_line(Pen& pen, FontRole role, double size, std::string_view text, double max_w, double baseline,
                      double top, double bottom);

// The baseline of a line whose room starts at `top`. Latin faces leave leading to spare and
// sit a little higher in it; Myanmar's stacked marks take all of their ascent.
double first_baseline(Pen& pen, FontRole role, double size, double top);

// The baseline that centres a line's ascent and descent on `cy`.
double centred_baseline(Pen& pen, FontRole role, double size, double cy);

}  // namespace kl::platform

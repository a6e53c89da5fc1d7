#include "platform/view.h"

#include <algorithm>
#include <cmath>

namespace kl::platform {

View View::fit(int out_w, int out_h) {
    View v;
    if (out_w <= 0 || out_h <= 0) return v;
    // Whole multiples of 1/45 put every cell edge (multiples of 45 canvas pixels from the
    // grid's corner) on a whole pixel, so the grid lines never fall between pixels.
    const double fit = std::min(static_cast<double>(out_w) / kCanvasW, static_cast<double>(out_h) / kCanvasH);
    v.scale = std::max(1.0, std::floor(fit * kScaleSteps + 1e-9)) / kScaleSteps;
    v.width = std::max(1, static_cast<int>(std::lround(kCanvasW * v.scale)));
    v.height = std::max(1, static_cast<int>(std::lround(kCanvasH * v.scale)));
    v.left = (out_w - v.width) / 2;
    v.top = (out_h - v.height) / 2;
    return v;
}

}  // namespace kl::platform

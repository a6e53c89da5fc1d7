// Where the 1260 x 720 canvas lands in a window's pixels: the largest letter-boxed fit,
// centred. Strips are painted at `scale` so that one strip pixel is one screen pixel.
#pragma once

#include "core/canvas.h"
#include "engine/draw_list.h"

namespace kl::platform {

using kl::kCanvasH;
using kl::kCanvasW;
inline constexpr int kScaleSteps = 45;  // the scale is a whole number of 1/45ths
using kl::kGridBottom;
using kl::kGridTop;
using kl::kTextSize;

struct View {
    double scale = 1;  // output pixels per canvas pixel
    int left = 0;      // canvas origin in output pixels
    int top = 0;
    int width = kCanvasW;  // canvas size in output pixels
    int height = kCanvasH;
    // The light band behind the grid, in the units the pictures are placed in (canvas pixels
    // on a landscape output, the upright layout's pixels on an upright one).
    double band_top = kGridTop;
    double band_bottom = kGridBottom;

    static View fit(int out_w, int out_h);
    // An upright output of `w` x `h` layout pixels, `scale` output pixels each.
    static View upright(double w, double h, double scale, double band_top, double band_bottom);

    // Output pixels to canvas coordinates (may lie outside the canvas in the bars).
    double canvas_x(double px) const { return (px - left) / scale; }
    double canvas_y(double py) const { return (py - top) / scale; }
    friend bool operator==(const View&, const View&) = default;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Where the part of a quad's frame at (lx, ly), lw x lh frame units, lands in output pixels,
// for that part painted sw x sh pixels: a part painted for this very size keeps its pixel
// size, so nothing is resampled.
PixelRect place_part(const View& v, const QuadCmd& q, double lx, double ly, double lw, double lh, int sw, int sh);

// The backdrop under the strips: the canvas dark, the grid's band light, letterbox around.
struct Backdrop {
    PixelRect canvas, grid;
};
Backdrop backdrop(const View& v);

}  // namespace kl::platform

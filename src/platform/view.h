// Where the 1260 x 720 canvas lands in a window's pixels: the largest letter-boxed fit,
// centred. Strips are painted at `scale` so that one strip pixel is one screen pixel.
#pragma once

namespace kl::platform {

inline constexpr int kCanvasW = 1260;
inline constexpr int kCanvasH = 720;
inline constexpr int kScaleSteps = 45;  // the scale is a whole number of 1/45ths
// The backdrop is light behind the grid, dark above and below it.
inline constexpr double kGridTop = 135;
inline constexpr double kGridBottom = 675;
inline constexpr double kTextSize = 20;  // the text font, canvas pixels per em

struct View {
    double scale = 1;  // output pixels per canvas pixel
    int left = 0;      // canvas origin in output pixels
    int top = 0;
    int width = kCanvasW;  // canvas size in output pixels
    int height = kCanvasH;

    static View fit(int out_w, int out_h);

    // Output pixels to canvas coordinates (may lie outside the canvas in the bars).
    double canvas_x(double px) const { return (px - left) / scale; }
    double canvas_y(double py) const { return (py - top) / scale; }
    friend bool operator==(const View&, const View&) = default;
};

}  // namespace kl::platform

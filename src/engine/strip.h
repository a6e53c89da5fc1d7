// Geometry of an image strip: every frame has the same size and origin. What the frames
// show is the images catalogue's business; the engine needs only the rectangle.
#pragma once

#include <string_view>

namespace kl {

struct StripInfo {
    std::string_view name;
    int frames = 1;
    int w = 0;
    int h = 0;
    int ox = 0;  // origin within the frame: the element's position is this point
    int oy = 0;
    bool frame0_blank = false;  // frame 0 shows nothing and need not be drawn
    // The scale an element of this strip is drawn at unless the logic says otherwise; the
    // frames are painted at it, so one image pixel stays one screen pixel.
    double scale_x = 1;
    double scale_y = 1;
    // A strip laid out for another view (an upright screen): the strip whose frames it shows,
    // painted at this size; null for the catalogue's own strips.
    const StripInfo* base = nullptr;
};

struct Rect {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    constexpr bool contains(double x, double y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace kl

#include "platform/strip_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "images/catalogue.h"

namespace kl::platform {

DrawnScale drawn_scale(const StripInfo& strip) {
    if (strip.name == images::FB.name) return {0.3, 0.3};
    if (strip.name == images::C_check.name) return {0.5, 1};
    if (strip.name == images::obj_EYear.name) return {1.1, 1.1};
    return {};
}

namespace {

// The swipe panel is one flat colour, seen at opacity 0.1: a quarter of the pixels will do.
double resolution(const StripInfo& strip) { return strip.name == images::Control.name ? 0.25 : 1.0; }

}  // namespace

PixelSize frame_pixels(const StripInfo& strip, double pixel_scale) {
    DrawnScale d = drawn_scale(strip);
    double k = pixel_scale * resolution(strip);
    return {std::max(1, static_cast<int>(std::lround(strip.w * d.x * k))),
            std::max(1, static_cast<int>(std::lround(strip.h * d.y * k)))};
}

SurfacePtr paint_frame(const StripInfo& strip, int frame, double pixel_scale, Fonts& fonts) {
    if (frame < 0 || frame >= strip.frames) return nullptr;
    if (frame == 0 && strip.frame0_blank) return nullptr;
    PixelSize px = frame_pixels(strip, pixel_scale);
    SurfacePtr s = make_surface(px.w, px.h);
    if (!s) return nullptr;
    DrawnScale d = drawn_scale(strip);
    // Pixels per drawn unit, so that the pen's width is the frame width times the drawn scale.
    Pen pen(s.get(), px.w / (strip.w * d.x), fonts);
    bool drawn = paint_cell_strip(strip, frame, pen) || paint_header_strip(strip, frame, pen) ||
                 paint_control_strip(strip, frame, pen);
    if (!drawn) return nullptr;
    return s;
}

}  // namespace kl::platform

/*
 * Finds a strip's painter by the strip's address, sizes a surface for the frame, and runs the
 * painter on it with a pen whose scale is taken back from the surface's width.
 */
#include "platform/strip_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "images/catalogue.h"

namespace kl::platform {

const StripPainter* painter_of(const StripInfo& strip) {
    for (std::span<const StripPainter> group : {cell_painters(), header_painters(), control_painters()})
        for (const StripPainter& p : group)
            if (p.strip == &strip) return &p;
    return nullptr;
}

PixelSize frame_pixels(const StripInfo& strip, double pixel_scale) {
    const StripPainter* painter = painter_of(strip);
    // With strip.w 40, scale_x 0.5, pixel_scale 2 and resolution 0.5, k is 1 and the frame 20
    // wide; without a painter it would be 40.
    const double k = pixel_scale * (painter ? painter->resolution : 1.0);
    return {std::max(1, static_cast<int>(std::lround(strip.w * strip.scale_x * k))),
            std::max(1, static_cast<int>(std::lround(strip.h * strip.scale_y * k)))};
}

bool paint_frame_into(SDL_Surface* scratch, const StripInfo& strip, int frame, Fonts& fonts) {
    const StripPainter* painter = painter_of(strip);
    // Tested before the clear: on false, scratch keeps its old pixels.
    if (painter == nullptr || !images::frame_shows(strip, frame)) return false;
    SDL_FillRect(scratch, nullptr, 0x00FFFFFFu);
    // Pixels per drawn unit, so that the pen's width is the frame width times the drawn scale.
    Pen pen(scratch, scratch->w / (strip.w * strip.scale_x), fonts);
    painter->paint(pen, frame);
    return true;
}

SurfacePtr paint_frame(const StripInfo& strip, int frame, double pixel_scale, Fonts& fonts) {
    const PixelSize px = frame_pixels(strip, pixel_scale);
    SurfacePtr s = make_surface(px.w, px.h);
    // A failed surface and a frame that shows nothing both give null.
    if (!s || !paint_frame_into(s.get(), strip, frame, fonts)) return nullptr;
    return s;
}

}  // namespace kl::platform

#include "platform/strip_surface.h"

#include <SDL.h>

#include "platform/strip_painter.h"

namespace kl::platform {

bool paint_frame_into(SDL_Surface* scratch, const StripInfo& strip, int frame, Fonts& fonts) {
    SDL_FillRect(scratch, nullptr, 0x00FFFFFFu);
    RasterPen pen(scratch, pen_scale(strip, scratch->w), fonts);
    return paint_strip_frame(strip, frame, pen);
}

SurfacePtr paint_frame(const StripInfo& strip, int frame, double pixel_scale, Fonts& fonts) {
    const PixelSize px = frame_pixels(strip, pixel_scale);
    SurfacePtr s = make_surface(px.w, px.h);
    if (!s || !paint_frame_into(s.get(), strip, frame, fonts)) return nullptr;
    return s;
}

SurfacePtr paint_icon(int size, Fonts& fonts) {
    SurfacePtr s = make_surface(size, size);
    if (!s) return s;
    RasterPen pen(s.get(), size / 64.0, fonts);
    paint_icon(pen);
    return s;
}

}  // namespace kl::platform

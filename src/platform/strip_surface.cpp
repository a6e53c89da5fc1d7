/*
 * Wraps an SDL surface in a RasterPen scaled to its size and leaves the drawing to the strip and
 * icon painters.
 */
#include "platform/strip_surface.h"

#include <SDL.h>

#include "painters/strip_painter.h"

namespace kl::platform {

bool paint_frame_into(SDL_Surface* scratch, const StripInfo& strip, int frame, Language language, Fonts& fonts) {
    SDL_FillRect(scratch, nullptr, 0x00FFFFFFu);
    RasterPen pen(scratch, pen_scale(strip, scratch->w), fonts);
    return paint_strip_frame(strip, frame, language, pen);
}

SurfacePtr paint_icon(int size, Fonts& fonts) {
    SurfacePtr s = make_surface(size, size);
    if (!s) return s;
    // The icon is drawn 64 units wide: 32 pixels give 0.5 per unit.
    RasterPen pen(s.get(), size / 64.0, fonts);
    paint_icon(pen);
    return s;
}

}  // namespace kl::platform

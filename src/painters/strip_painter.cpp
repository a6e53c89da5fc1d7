#include "painters/strip_painter.h"

#include <algorithm>
#include <cmath>

#include "images/catalogue.h"
#include "layout/strip_variants.h"

namespace kl::platform {

// A strip laid out for an upright screen takes the painter made for its new size, where
// there is one, else its base's (whose pictures fill any size, or are drawn larger).
const StripPainter* painter_of(const StripInfo& strip) {
    if (strip.base != nullptr) {
        const bool resized = strip.w != strip.base->w || strip.h != strip.base->h;
        if (resized)
            for (const StripPainter& p : upright_painters())
                if (p.strip == strip.base) return &p;
        return painter_of(*strip.base);
    }
    for (std::span<const StripPainter> group : {cell_painters(), header_painters(), control_painters()})
        for (const StripPainter& p : group)
            if (p.strip == &strip) return &p;
    return nullptr;
}

PixelSize frame_pixels(const StripInfo& strip, double pixel_scale) {
    const StripPainter* painter = painter_of(strip);
    const double k = pixel_scale * (painter ? painter->resolution : 1.0);
    return {std::max(1, static_cast<int>(std::lround(strip.w * strip.scale_x * k))),
            std::max(1, static_cast<int>(std::lround(strip.h * strip.scale_y * k)))};
}

double pen_scale(const StripInfo& strip, int pixel_width) {
    // So that the pen's width is the frame width times the drawn scale.
    return pixel_width / (strip.w * layout::units_scale(strip));
}

bool paint_strip_frame(const StripInfo& strip, int frame, Language language, Pen& pen) {
    const StripPainter* painter = painter_of(strip);
    if (painter == nullptr || !images::frame_shows(strip, frame)) return false;
    pen.language = language;
    painter->paint(pen, frame);
    return true;
}

}  // namespace kl::platform

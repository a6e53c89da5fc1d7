// Paints the frames of the image strips from the catalogue's texts, at a pixel scale.
#pragma once

#include <span>

#include "engine/strip.h"
#include "platform/fonts.h"
#include "platform/raster.h"

namespace kl::platform {

// Pixel size of one painted frame at `pixel_scale` output pixels per canvas pixel.
struct PixelSize {
    int w = 0, h = 0;
};
PixelSize frame_pixels(const StripInfo& strip, double pixel_scale);

// One frame, or null when it shows nothing.
SurfacePtr paint_frame(const StripInfo& strip, int frame, double pixel_scale, Fonts& fonts);
// The same into `scratch` (of frame_pixels' size), cleared first; false when it shows nothing.
bool paint_frame_into(SDL_Surface* scratch, const StripInfo& strip, int frame, Fonts& fonts);

// How one strip is painted. `pen` works in drawn units (frame size times the drawn scale);
// only frames the catalogue says show reach the painter.
struct StripPainter {
    const StripInfo* strip;
    void (*paint)(Pen& pen, int frame);
    double resolution = 1;  // painted pixels per screen pixel: less for a flat, faint image
};

// The painters of each group of strips, and the one of a strip (null if it has none).
std::span<const StripPainter> cell_painters();
std::span<const StripPainter> header_painters();
std::span<const StripPainter> control_painters();
const StripPainter* painter_of(const StripInfo& strip);

// The window icon: the calendar's crescent on a rounded square.
SurfacePtr paint_icon(int size, Fonts& fonts);

}  // namespace kl::platform

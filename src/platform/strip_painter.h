// Paints the frames of the image strips from the catalogue's texts, at a pixel scale.
#pragma once

#include "engine/strip.h"
#include "platform/fonts.h"
#include "platform/raster.h"

namespace kl::platform {

// The scale the logic draws a strip at (the link icon at 0.3, the swatches at 0.5 across,
// the year at 1.1). Painting at it keeps one image pixel on one screen pixel.
struct DrawnScale {
    double x = 1, y = 1;
};
DrawnScale drawn_scale(const StripInfo& strip);

// Pixel size of one painted frame at `pixel_scale` output pixels per canvas pixel.
struct PixelSize {
    int w = 0, h = 0;
};
PixelSize frame_pixels(const StripInfo& strip, double pixel_scale);

// One frame, or null when it shows nothing.
SurfacePtr paint_frame(const StripInfo& strip, int frame, double pixel_scale, Fonts& fonts);
// The same into `scratch` (of frame_pixels' size), cleared first; false when it shows nothing.
bool paint_frame_into(SDL_Surface* scratch, const StripInfo& strip, int frame, Fonts& fonts);

// Each group of strips has its painter; `pen` works in drawn units (frame size times the
// drawn scale). They return false for a frame that stays blank.
bool paint_cell_strip(const StripInfo& strip, int frame, Pen& pen);
bool paint_header_strip(const StripInfo& strip, int frame, Pen& pen);
bool paint_control_strip(const StripInfo& strip, int frame, Pen& pen);

// The window icon: the calendar's crescent on a rounded square.
SurfacePtr paint_icon(int size, Fonts& fonts);

}  // namespace kl::platform

// Paints the frames of the image strips from the catalogue's texts through a pen, at any
// pixel scale. No pixels here: a backend hands in a pen that draws into its own images.
#pragma once

#include <span>

#include "engine/strip.h"
#include "painters/pen.h"

namespace kl::platform {

// Pixel size of one painted frame at `pixel_scale` output pixels per canvas pixel.
struct PixelSize {
    int w = 0, h = 0;
};
PixelSize frame_pixels(const StripInfo& strip, double pixel_scale);

// Paints one frame, its words in `language`, onto a clear target of frame_pixels' size; false
// (nothing drawn) when it shows nothing.
bool paint_strip_frame(const StripInfo& strip, int frame, Language language, Pen& pen);
// Pixels per drawn unit for a target `pixel_width` wide: the pen for paint_strip_frame.
double pen_scale(const StripInfo& strip, int pixel_width);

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
// Painters for strips laid out anew on an upright screen, by the strip they show.
std::span<const StripPainter> upright_painters();
const StripPainter* painter_of(const StripInfo& strip);

// The application's icon: the calendar's crescent on a rounded square, on a 64 x 64 pen.
void paint_icon(Pen& pen);

}  // namespace kl::platform

// Pieces that more than one strip paints: the calendar's crescent, the marker badge.
#pragma once

#include "painters/pen.h"

namespace kl::platform {

void paint_logo(Pen& pen, double cx, double cy, double r, Rgba c);
Rgba kind_colour(int kind);
// Arrow pointing East, West, South or North, centred on (cx, cy).
void paint_arrow(Pen& pen, int heading, double cx, double cy, double len, Rgba c);
// Round badge in the day's colour with the naga head's direction as an arrow.
void paint_marker_badge(Pen& pen, int frame, double cx, double cy, double r);

}  // namespace kl::platform

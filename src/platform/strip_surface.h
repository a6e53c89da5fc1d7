// The strip painters into SDL surfaces.
#pragma once

#include "engine/strip.h"
#include "platform/fonts.h"
#include "platform/raster.h"

namespace kl::platform {

// One frame into `scratch` (of frame_pixels' size), cleared first; false when it shows nothing.
bool paint_frame_into(SDL_Surface* scratch, const StripInfo& strip, int frame, Language language, Fonts& fonts);

// The window icon at `size` x `size` pixels.
SurfacePtr paint_icon(int size, Fonts& fonts);

}  // namespace kl::platform

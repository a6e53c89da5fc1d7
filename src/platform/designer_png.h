// A designer's PNG in place of a painted strip: "<strip name>.png" in the images folder, all
// frames side by side, each the strip's frame size or a whole multiple of it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/strip.h"
#include "platform/raster.h"

namespace kl::platform {

// The frames resampled to the painted size at `pixel_scale` (null where a frame is blank), or
// an empty list when there is no such file. A file of the wrong size is skipped with a
// one-line `warning`.
std::vector<SurfacePtr> load_designer_strip(const StripInfo& strip, const std::filesystem::path& images_dir,
                                            double pixel_scale, std::string& warning);

// Box-filtered (down) or bilinear (up) resampling of a straight-alpha ARGB surface.
SurfacePtr resample(SDL_Surface* src, int x, int y, int w, int h, int out_w, int out_h);

}  // namespace kl::platform

// Strips of the catalogue laid out for another view: the same frames painted at another size
// (a cell as wide as an upright screen's column) or at another drawn scale (a caption made
// larger). Each variant is made once and lives as long as the program, so renderers may key
// their caches by its address.
#pragma once

#include "engine/strip.h"

namespace kl::layout {

// `base` painted `w` x `h` units (one unit per output pixel at scale 1), origin at (ox, oy).
const StripInfo* resized(const StripInfo& base, int w, int h, int ox, int oy);
// `base` at its own geometry, drawn `k` times its drawn scale.
const StripInfo* scaled(const StripInfo& base, double k);
// The catalogue's strip a variant shows (the strip itself for the catalogue's own).
inline const StripInfo& base_of(const StripInfo& s) { return s.base ? *s.base : s; }

}  // namespace kl::layout

namespace kl::layout {
// The drawn scale the painter's units follow: a scaled variant is its base's picture made
// larger, so its painter works in the base's units; a resized one in its own.
inline double units_scale(const StripInfo& s) {
    return s.base && s.w == s.base->w && s.h == s.base->h ? s.base->scale_x : s.scale_x;
}
}  // namespace kl::layout

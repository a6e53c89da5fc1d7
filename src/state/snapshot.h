// The saved state: every SharedState field and every element's position, frame, tint,
// opacity, scale and own fields, as one JSON document "Calendar.dat". A restore is all or
// nothing: a file that is damaged in any way changes nothing.
#pragma once

#include <string>

#include "engine/scene.h"

namespace kl {

inline constexpr const char* kStateFile = "Calendar.dat";
inline constexpr const char* kDamagedStateFile = "Calendar.dat.bad";
inline constexpr int kStateVersion = 1;

std::string snapshot_text(Scene& scene);

// Applies a snapshot; on any fault returns false with `error` set and leaves the scene as it was.
bool restore_snapshot(Scene& scene, const std::string& text, std::string& error);

// The last step of start-up: restore "Calendar.dat" if it exists, else write it, and wire the
// scene's saves to the file. A damaged file is kept as "Calendar.dat.bad" (".bad.2", ".bad.3",
// ... when earlier ones exist), one line says so, and the start values are saved in its place.
// A file that cannot be kept aside, or that is there but may not be read, stays untouched: one
// line says so and no save of the run replaces it. A failing save is reported once.
void restore_or_save(Scene& scene);

}  // namespace kl

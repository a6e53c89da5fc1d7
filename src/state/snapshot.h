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

// Save through the scene's storage; failures are reported on the scene's report line.
bool save_state(Scene& scene);

// The last step of start-up: restore "Calendar.dat" if it exists, else write it. A damaged
// file is kept as "Calendar.dat.bad" (".bad.2", ".bad.3", ... when earlier ones exist), one
// line says so, and the start values are saved in its place.
void restore_or_save(Scene& scene);

// Wires save_state into the scene so that elements can save.
void install_save_hook(Scene& scene);

}  // namespace kl

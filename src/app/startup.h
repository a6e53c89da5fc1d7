// Builds the whole screen in its creation order and runs the last step of start-up.
#pragma once

#include "engine/scene.h"

namespace kl {

class Gen_Calendar;

// Creates the five elements with behaviour (and what they own), then restores
// "Calendar.dat" or writes it. Returns the calendar controller.
Gen_Calendar& build_scene(Scene& scene);

}  // namespace kl

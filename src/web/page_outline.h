// What the page's document says beside the canvas, for screen readers and keyboards: the
// title, the language, the month grid with every day named, the buttons, the menu, the
// chooser and the day card, as one JSON text that the page's outline script lays out.
#pragma once

#include <string>

#include "engine/scene.h"
#include "screen/gen_calendar.h"
#include "screen/grid_focus.h"

namespace kl::web {

std::string page_outline(const Scene& scene, const Gen_Calendar& calendar, const GridFocus& focus);

}  // namespace kl::web

// The dump: the whole visible state of a run as one JSON object.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/scene.h"
#include "layout/view_layout.h"

namespace kl {

class Gen_Calendar;

// `view`: where the last frame went on the output (the dump's `view` section).
std::string dump_text(Scene& scene, const Gen_Calendar& calendar, const DrawList& last_frame,
                      const std::vector<std::string>& opened, layout::ViewLayout view = {});

}  // namespace kl

// The windowed frontend: an SDL window with the canvas letter-boxed in it.
#pragma once

#include <memory>
#include <string>

#include "platform/frontend.h"

namespace kl::platform {

std::unique_ptr<Frontend> make_window_frontend(const FrontendOptions& options, std::string& error);

// Whether a display can be reached at all: on Linux, without DISPLAY, WAYLAND_DISPLAY or an
// explicit SDL_VIDEODRIVER there is none, and SDL would only fail later with less to say.
bool display_reachable(std::string& error);

}  // namespace kl::platform

// The platform's few free functions besides the frontend: where things live, and the browser.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/services.h"

namespace kl {

// Where designer PNG strips are looked for: $KESTRILUNE_IMAGES, the installed data folder
// next to the executable, or ./images.
std::filesystem::path images_folder(const char* argv0);
// Opens addresses with SDL_OpenURL (no shell involved).
std::unique_ptr<Browser> make_system_browser();

}  // namespace kl

// Placeholder until the SDL frontend lands.
#include <cstdlib>

#include "app/frontend.h"
#include "platform/platform.h"

namespace kl {

// Fails whatever the options: the reason goes into error and the result is null.
std::unique_ptr<Frontend> make_frontend(const FrontendOptions&, std::string& error) {
    error = "no frontend yet";
    return nullptr;
}
// Relative, so both folders follow the working directory.
std::filesystem::path default_storage_folder() { return "."; }
std::filesystem::path images_folder(const char*) { return "images"; }
std::unique_ptr<Browser> make_system_browser() { return nullptr; }

}  // namespace kl

// Where the application's files live, and the system browser.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "platform/platform.h"

namespace kl {

std::filesystem::path images_folder(const char* argv0) {
    if (const char* env = std::getenv("KESTRILUNE_IMAGES"); env && *env) return env;
    std::filesystem::path exe_dir;
    if (char* base = SDL_GetBasePath()) {
        exe_dir = base;
        SDL_free(base);
    } else if (argv0 != nullptr) {
        exe_dir = std::filesystem::path(argv0).parent_path();
    }
    std::error_code ec;
    if (!exe_dir.empty()) {
        for (const std::filesystem::path& p : {exe_dir / ".." / "share" / "kestrilune" / "images", exe_dir / "images"})
            if (std::filesystem::is_directory(p, ec)) return p.lexically_normal();
    }
    return "images";
}

namespace {

[[maybe_unused]] bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "";
    while (!dirs.empty()) {
        const std::size_t end = std::min(dirs.find(':'), dirs.size());
        const std::string dir(dirs.substr(0, end));
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        dirs.remove_prefix(std::min(end + 1, dirs.size()));
    }
    return false;
}

class SystemBrowser final : public Browser {
public:
    bool open(const std::string& url, std::string& error) override {
#ifdef __linux__
        // SDL hands the address to xdg-open in a child of a child and cannot tell when it is
        // not there; the one cause it hides that can be checked beforehand.
        if (!on_path("xdg-open")) {
            error = "xdg-open was not found (install xdg-utils)";
            return false;
        }
#endif
        if (SDL_OpenURL(url.c_str()) != 0) {
            error = SDL_GetError();
            return false;
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<Browser> make_system_browser() { return std::make_unique<SystemBrowser>(); }

}  // namespace kl

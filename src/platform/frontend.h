// The window, or its off-screen twin for --headless, as a Frontend.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/frontend.h"
#include "engine/report.h"

namespace kl {

struct FrontendOptions {
    bool headless = false;
    bool fullscreen = false;
    std::filesystem::path images_dir;  // PNG strips here replace the drawn ones
    // The window's (or the headless canvas's) logical size; taller than wide lays it out upright.
    // 0: the canvas's size headless, a size that fits the display for a window.
    int width = 0, height = 0;
    Reporter report = report_to_stderr;  // the run's reporter: what goes wrong, and the trace
};

// Null with `error` set when it cannot start.
std::unique_ptr<Frontend> make_frontend(const FrontendOptions& options, std::string& error);

}  // namespace kl

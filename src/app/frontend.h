// What the application needs from a window (or its off-screen twin), without naming SDL.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/draw_list.h"
#include "layout/view_layout.h"

namespace kl {

class Scene;

struct FrontendOptions {
    bool headless = false;
    bool fullscreen = false;
    std::filesystem::path images_dir;  // PNG strips here replace the drawn ones
    // The window's (or the headless canvas's) logical size; taller than wide lays it out upright.
    // 0: the canvas's size headless, a size that fits the display for a window.
    int width = 0, height = 0;
};

class Frontend {
public:
    virtual ~Frontend() = default;
    // Turns pending window events into pointer, key and back-key events of the scene.
    // Returns false when the window was closed.
    virtual bool poll(Scene& scene) = 0;
    // Shows the frame; a frame identical to the one on screen is not drawn again.
    virtual void present(const DrawList& frame) = 0;
    // Renders the frame off-screen and writes it as PNG.
    virtual bool screenshot(const DrawList& frame, const std::filesystem::path& file, std::string& error) = 0;
    // Sleeps until the next update is due (60 a second); a window wakes early for input, at
    // most one update in each 1/60 s.
    virtual void wait_next_frame() = 0;
    // Where the last frame's pictures went on the output, for the dump.
    virtual layout::ViewLayout view_layout() const { return {}; }
    // A press that reached the scene straight in canvas coordinates (a scenario).
    virtual void pressed_on_canvas(double, double) {}
};

// Implemented by the platform layer; null with `error` set when it cannot start.
std::unique_ptr<Frontend> make_frontend(const FrontendOptions& options, std::string& error);

}  // namespace kl

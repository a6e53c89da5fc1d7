// What a run needs from whatever shows it (a window, its off-screen twin, the page), without
// naming SDL or the browser. The platform and the page implement it; the session drives it.
#pragma once

#include <filesystem>
#include <string>

#include "core/language.h"
#include "engine/draw_list.h"

namespace kl {

class Scene;
namespace layout {
class ViewLayout;
}

class Frontend {
public:
    virtual ~Frontend() = default;
    // Before each frame: turns pending input into pointer, key and back-key events of the
    // scene. Returns false when the window was closed.
    virtual bool poll(Scene& scene) = 0;
    // Shows the frame; a frame identical to the one on screen is not drawn again. True when
    // the output shows it.
    virtual bool present(const DrawList& frame) = 0;
    // Renders the frame off-screen and writes it as PNG.
    virtual bool screenshot(const DrawList& frame, const std::filesystem::path& file, std::string& error) = 0;
    // Sleeps until the next update is due (60 a second); a window wakes early for input, at
    // most one update in each 1/60 s. The page never sleeps here: its wait is the browser's
    // next animation frame.
    virtual void wait_next_frame() = 0;
    // Where the last frame's pictures went on the output, for the dump.
    virtual const layout::ViewLayout* view_layout() const { return nullptr; }
    // The run's language, decided once before the scene is built: a frontend may make the
    // faces that language draws with ready meanwhile.
    virtual void language_chosen(Language) {}
    // A press that reached the scene straight in canvas coordinates (a scenario).
    virtual void pressed_on_canvas(double, double) {}
};

}  // namespace kl

// Turns a DrawList into the page's canvas: the backdrop, every quad from a strip frame
// painted once in its tint at the screen's pixel scale, at its opacity, and the texts. A
// frame equal to the one on the canvas is not drawn again.
#pragma once

#include <compare>
#include <cstddef>
#include <map>

#include "engine/draw_list.h"
#include "platform/view.h"

namespace kl::web {

class CanvasRenderer {
public:
    ~CanvasRenderer();
    // The canvas is `w` x `h` device pixels; a new scale paints the strips again.
    void set_size(int w, int h);
    const platform::View& view() const { return view_; }
    void repaint();
    // True when it drew.
    bool draw(const DrawList& frame);

private:
    struct Painted {
        int handle = -1;  // -1: the frame shows nothing
        int w = 0, h = 0;
    };
    const Painted& painted(const StripInfo& strip, int frame, Rgb tint);
    void draw_quad(const QuadCmd& q);
    void draw_text(const TextCmd& t);
    void forget_strips();

    platform::View view_;
    bool stale_ = true;
    DrawList shown_;
    struct Key {
        const StripInfo* strip;
        int frame;
        int tint;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    // A colour being dragged tints every frame anew: the oldest paintings go in one sweep.
    static constexpr std::size_t kMostPainted = 2000;
    std::map<Key, Painted> painted_;
};

}  // namespace kl::web

// Turns a DrawList into the page's canvas: the backdrop, every quad from a strip frame
// painted once at the screen's pixel scale, with its tint and opacity, and the texts. A frame
// equal to the one on the canvas is not drawn again.
#pragma once

#include <map>
#include <utility>

#include "engine/draw_list.h"
#include "platform/view.h"

namespace kl::web {

class CanvasRenderer {
public:
    ~CanvasRenderer();
    // The canvas is `w` x `h` device pixels; a new scale paints the strips again.
    void set_size(int w, int h);
    const platform::View& view() const { return view_; }
    // True when it drew.
    bool draw(const DrawList& frame);

private:
    struct Painted {
        int handle = -1;  // -1: the frame shows nothing
        int w = 0, h = 0;
    };
    const Painted& painted(const StripInfo& strip, int frame);
    void draw_quad(const QuadCmd& q);
    void draw_text(const TextCmd& t);
    void forget_strips();

    platform::View view_;
    bool stale_ = true;
    DrawList shown_;
    std::map<std::pair<const StripInfo*, int>, Painted> painted_;
};

}  // namespace kl::web

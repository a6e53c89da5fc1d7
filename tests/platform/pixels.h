// Reading rendered pictures back: shared off-screen canvases and pixel counts by colour.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/color.h"
#include "engine/draw_list.h"
#include "platform/offscreen.h"

namespace kl::test {

// Painting every strip takes a moment: one canvas per scale for the whole test program.
inline platform::OffscreenCanvas& canvas(double scale = 1.0) {
    static std::unique_ptr<platform::OffscreenCanvas> one, two;
    auto& slot = scale == 1.0 ? one : two;
    if (!slot) {
        std::string error;
        slot = platform::OffscreenCanvas::create("", scale, error);
        if (!slot) throw std::runtime_error(error);
    }
    return *slot;
}

inline platform::Picture render(const DrawList& frame, double scale = 1.0) {
    platform::OffscreenCanvas& c = canvas(scale);
    c.draw(frame);
    return c.picture();
}

struct Box {
    int x0, y0, x1, y1;  // canvas pixels, end exclusive
};

inline int count(const platform::Picture& p, Box b, const std::function<bool(Rgb)>& pred) {
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x)
            if (pred(p.at(x, y))) ++n;
    return n;
}

inline bool reddish(Rgb c) { return c.r > 150 && c.g < 80 && c.b < 80; }
inline bool bluish(Rgb c) { return c.b > 150 && c.r < 80 && c.g < 80; }
inline bool greenish(Rgb c) { return c.g > 110 && c.g > c.r + 60 && c.g > c.b + 40; }
inline bool dark(Rgb c) { return c.r < 70 && c.g < 70 && c.b < 70; }
inline bool light(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

inline int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

}  // namespace kl::test

// Where a new frame can differ from the one drawn before it: the rectangles to draw again.
// A pixel outside them is covered by the same commands, in the same order, in both frames,
// so it keeps its colour without being drawn.
#pragma once

#include <SDL_rect.h>

#include <vector>

#include "engine/draw_list.h"

namespace kl::platform {

// A command of a frame as it lands in the output.
struct Placed {
    SDL_Rect at{0, 0, 0, 0};  // w == 0: it draws nothing
    // Resampled or flipped: SDL samples such a copy differently when a clip cuts it, so it is
    // only ever drawn whole.
    bool whole = false;
};

// Fills `damage` with disjoint rectangles inside `out`; empty when nothing visible changed.
void find_damage(const DrawList& before, const std::vector<Placed>& placed_before, const DrawList& now,
                 const std::vector<Placed>& placed_now, const SDL_Rect& out, std::vector<SDL_Rect>& damage);

}  // namespace kl::platform

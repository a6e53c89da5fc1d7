// Where a new frame can differ from the one drawn before it: the rectangles to draw again.
// A pixel outside them is covered by the same commands, in the same order, in both frames,
// so it keeps its colour without being drawn.
#pragma once

#include <SDL_rect.h>

#include <cstddef>
#include <vector>

#include "engine/draw_list.h"

namespace kl::platform {

struct AtlasEntry;

// A command of a frame as it lands in the output.
struct Placed {
    SDL_Rect at{0, 0, 0, 0};  // w == 0: it draws nothing
    // Resampled or flipped: SDL samples such a copy differently when a clip cuts it, so it is
    // only ever drawn whole.
    bool whole = false;
    const AtlasEntry* entry = nullptr;  // a quad's piece, found as it was placed
    // Where within `at` it can change a pixel, when less than all of it: a text's clear
    // margins and the room between its letters' tops and bottoms leave the target as it is.
    bool trimmed = false;
    SDL_Rect ink{0, 0, 0, 0};
    const SDL_Rect& reach() const { return trimmed ? ink : at; }
};

// Whether two rectangles share a pixel, as SDL_HasIntersection says, without a call into SDL
// (a frame asks it for every command in every damaged rectangle).
inline bool meet(const SDL_Rect& a, const SDL_Rect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

// Their common part, as SDL_IntersectRect makes it (`out` may be either of them); false when empty.
inline bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) {
        out.w = out.h = 0;
        return false;
    }
    const int x0 = a.x > b.x ? a.x : b.x, x1 = a.x + a.w < b.x + b.w ? a.x + a.w : b.x + b.w;
    const int y0 = a.y > b.y ? a.y : b.y, y1 = a.y + a.h < b.y + b.h ? a.y + a.h : b.y + b.h;
    out = {x0, y0, x1 - x0, y1 - y0};
    return out.w > 0 && out.h > 0;
}

// The same command landing in the same place.
bool same_command(const DrawList& a, const std::vector<Placed>& pa, std::size_t i, const DrawList& b,
                  const std::vector<Placed>& pb, std::size_t j);
// How many leading commands two frames share: what lies under the first that differs.
std::size_t common_prefix(const DrawList& a, const std::vector<Placed>& pa, const DrawList& b,
                          const std::vector<Placed>& pb);
// Rectangles that touch become their bounding box; then every copy drawn only whole that a
// rectangle cuts is taken in whole by it.
void merge_rects(const std::vector<Placed>& placed, const SDL_Rect& out, std::vector<SDL_Rect>& rects);

// Fills `damage` with disjoint rectangles inside `out`; empty when nothing visible changed.
void find_damage(const DrawList& before, const std::vector<Placed>& placed_before, const DrawList& now,
                 const std::vector<Placed>& placed_now, const SDL_Rect& out, std::vector<SDL_Rect>& damage);

}  // namespace kl::platform

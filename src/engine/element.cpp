/*
 * Places an element's strip on the canvas: its bounds and its draw command come from the same
 * position and scale.
 */
#include "engine/element.h"

#include "engine/draw_list.h"

namespace kl {

Element::Element(std::string id, std::string kind, const StripInfo* strip, double px, double py)
    : x(px),
      y(py),
      xscale(strip ? strip->scale_x : 1.0),
      yscale(strip ? strip->scale_y : 1.0),
      id_(std::move(id)), kind_(std::move(kind)), strip_(strip) {}

// Without a strip the box shrinks to a point. A negative scale mirrors the corners, so they are
// swapped back into order.
Rect Element::bbox() const {
    if (strip_ == nullptr) return {x, y, x, y};
    double x0 = x - strip_->ox * xscale;
    double y0 = y - strip_->oy * yscale;
    double x1 = x0 + strip_->w * xscale;
    double y1 = y0 + strip_->h * yscale;
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    return {x0, y0, x1, y1};
}

void Element::draw(const Scene&, DrawList& out) const {
    if (strip_ == nullptr || opacity <= 0.0) return;
    // A frame outside the strip draws nothing, so the list never holds an invalid frame index.
    if (frame < 0 || frame >= strip_->frames) return;
    if (frame == 0 && strip_->frame0_blank) return;
    out.quad({strip_, frame, x, y, xscale, yscale, tint, opacity});
}

}  // namespace kl

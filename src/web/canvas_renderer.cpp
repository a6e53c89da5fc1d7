#include "web/canvas_renderer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "images/catalogue.h"
#include "painters/palette.h"
#include "painters/strip_painter.h"
#include "web/canvas_pen.h"
#include "web/page_calls.h"

namespace kl::web {
namespace {

int px(double v) { return static_cast<int>(std::lround(v)); }
int rgb(Rgb c) {
    auto ch = [](int v) { return std::clamp(v, 0, 255); };
    return (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

}  // namespace

CanvasRenderer::~CanvasRenderer() { forget_strips(); }

void CanvasRenderer::forget_strips() {
    klj_targets_clear();
    painted_.clear();
}

void CanvasRenderer::set_size(int w, int h, double dpr, layout::Insets insets) {
    dpr_ = dpr > 0 ? dpr : 1;
    platform::View v = platform::View::fit(w, h);
    layout_ = layout::ViewLayout::make(w / dpr_, h / dpr_, {v.scale / dpr_, v.scale / dpr_, v.left / dpr_, v.top / dpr_},
                                       insets);
    if (layout_.portrait())
        v = platform::View::upright(w / dpr_, h / dpr_, dpr_, layout_.band_top(), layout_.band_bottom());
    if (v.scale != view_.scale) forget_strips();
    view_ = v;
    stale_ = true;
}

void CanvasRenderer::repaint() {
    forget_strips();
    stale_ = true;
}

bool CanvasRenderer::shows(const StripInfo& strip, int frame) const {
    return platform::painter_of(strip) != nullptr && images::frame_shows(strip, frame);
}

const CanvasRenderer::Painted& CanvasRenderer::painted(const StripInfo& strip, int frame, Rgb tint) {
    const Key key{&strip, frame, rgb(tint)};
    if (auto it = painted_.find(key); it != painted_.end()) return it->second;
    if (painted_.size() >= kMostPainted) forget_strips();
    auto it = painted_.emplace(key, Painted{}).first;
    // A blank frame takes no place on the canvases.
    if (!shows(strip, frame)) return it->second;
    const platform::PixelSize size = platform::frame_pixels(strip, view_.scale);
    Painted& p = it->second;
    p.w = size.w;
    p.h = size.h;
    p.handle = klj_target_begin(size.w, size.h);
    CanvasPen pen(platform::pen_scale(strip, size.w), size.w, size.h, tint);
    const bool shows = platform::paint_strip_frame(strip, frame, pen);
    klj_target_end();
    if (!shows) {
        klj_target_drop(p.handle);
        p.handle = -1;
    }
    return p;
}

bool CanvasRenderer::draw(const DrawList& canvas_frame) {
    if (!stale_ && canvas_frame == shown_) return false;
    const DrawList* laid = &canvas_frame;
    if (layout_.portrait()) {
        layout_.place(canvas_frame, placed_);
        laid = &placed_;
    }
    const DrawList& frame = *laid;
    // Every frame the picture copies is painted before the first is drawn: a canvas drawn from
    // and then painted into again is copied whole by the browser.
    owed_.clear();
    std::vector<QuadCmd> copied;
    for (const DrawCmd& c : frame.cmds)
        if (c.type == DrawCmd::Type::Quad && c.quad.strip != nullptr && c.quad.opacity > 0 && !direct_place(c.quad))
            copied.push_back(c.quad);
    paint_missing(copied);
    const platform::View& v = view_;
    using namespace platform;
    klj_screen_fill(0, 0, v.left * 2 + v.width + 2, v.top * 2 + v.height + 2, web::packed(palette::letterbox));
    const Backdrop b = backdrop(v);
    klj_screen_fill(b.canvas.x, b.canvas.y, b.canvas.w, b.canvas.h, web::packed(palette::canvas_dark));
    klj_screen_fill(b.grid.x, b.grid.y, b.grid.w, b.grid.h, web::packed(palette::canvas_light));
    for (const DrawCmd& c : frame.cmds) {
        if (c.type == DrawCmd::Type::Quad)
            draw_quad(c.quad);
        else if (c.text >= 0 && c.text < static_cast<int>(frame.texts.size()))
            draw_text(frame.texts[static_cast<std::size_t>(c.text)]);
    }
    if (ring_) draw_ring(*ring_);
    shown_ = canvas_frame;
    stale_ = false;
    return true;
}

void CanvasRenderer::set_ring(std::optional<Rect> ring) {
    if (ring == ring_) return;
    ring_ = ring;
    stale_ = true;
}

// A dark ring with a light one inside, so that it shows on a light cell and on a dark tint alike.
void CanvasRenderer::draw_ring(const Rect& r) {
    const platform::View& v = view_;
    const double x = v.left + r.x0 * v.scale, y = v.top + r.y0 * v.scale;
    const double w = (r.x1 - r.x0) * v.scale, h = (r.y1 - r.y0) * v.scale;
    const double width = std::max(2.0, 4 * v.scale), inner = std::max(1.0, 2 * v.scale);
    klj_screen_target_begin(x, y, w, h);
    klj_rrect_stroke(0, 0, w, h, 2 * width, width, web::packed(platform::palette::letterbox));
    klj_rrect_stroke(width, width, w - 2 * width, h - 2 * width, width, inner, web::packed(platform::hex(0xFFFFFF)));
    klj_target_end();
}

// Placed as the window places its quads; frames are painted whole.
void CanvasRenderer::draw_quad(const QuadCmd& q) {
    if (q.opacity <= 0 || q.strip == nullptr) return;
    const double sx = std::abs(q.sx), sy = std::abs(q.sy);
    if (sx == 0 || sy == 0) return;
    if (const auto at = direct_place(q)) {
        if (!shows(*q.strip, q.frame)) return;
        klj_screen_target_begin(at->x, at->y, at->w, at->h);
        CanvasPen pen(platform::pen_scale(*q.strip, at->w), at->w, at->h, q.tint);
        platform::paint_strip_frame(*q.strip, q.frame, pen);
        klj_target_end();
        owed_.push_back(q);
        return;
    }
    const Painted& p = painted(*q.strip, q.frame, q.tint);
    if (p.handle < 0) return;
    const platform::PixelRect at = platform::place_part(view_, q, 0, 0, q.strip->w, q.strip->h, p.w, p.h);
    klj_screen_quad(p.handle, at.x, at.y, at.w, at.h, std::min(1.0, q.opacity), q.sx < 0, q.sy < 0);
}

// Copied one to one, the frame's own pixels would land as they are: painting them straight
// onto the canvas gives the same picture. Only for frames not painted yet.
std::optional<platform::PixelRect> CanvasRenderer::direct_place(const QuadCmd& q) const {
    if (q.opacity < 1 || q.sx <= 0 || q.sy <= 0) return std::nullopt;
    // Upright pictures are drawn large enough that painting over the frame below rounds
    // its edges otherwise than a copy does: they are always copied.
    if (layout_.portrait()) return std::nullopt;
    if (painted_.contains(Key{q.strip, q.frame, rgb(q.tint)})) return std::nullopt;
    const platform::PixelSize size = platform::frame_pixels(*q.strip, view_.scale);
    const platform::PixelRect at = platform::place_part(view_, q, 0, 0, q.strip->w, q.strip->h, size.w, size.h);
    if (at.w != size.w || at.h != size.h) return std::nullopt;
    return at;
}

bool CanvasRenderer::settle() {
    if (owed_.empty()) return false;
    paint_missing(owed_);
    owed_.clear();
    return true;
}

void CanvasRenderer::paint_missing(const std::vector<QuadCmd>& quads) {
    std::set<Key> fresh;
    std::vector<int> sizes;
    for (const QuadCmd& q : quads) {
        const Key key{q.strip, q.frame, rgb(q.tint)};
        if (painted_.contains(key) || !shows(*q.strip, q.frame) || !fresh.insert(key).second) continue;
        const platform::PixelSize size = platform::frame_pixels(*q.strip, view_.scale);
        sizes.push_back(size.w);
        sizes.push_back(size.h);
    }
    if (sizes.empty()) return;
    klj_targets_reserve(sizes.data(), static_cast<int>(sizes.size() / 2));
    for (const QuadCmd& q : quads) painted(*q.strip, q.frame, q.tint);
}

void CanvasRenderer::draw_text(const TextCmd& t) {
    const platform::View& v = view_;
    klj_screen_text(t.text.data(), t.text.size(), v.left + px(t.x * v.scale), v.top + px(t.y * v.scale),
                    std::max(1, px((t.size > 0 ? t.size : platform::kTextSize) * v.scale)), rgb(t.color));
}

}  // namespace kl::web

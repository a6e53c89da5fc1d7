#include "web/canvas_renderer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "images/catalogue.h"
#include "painters/palette.h"
#include "painters/strip_painter.h"
#include "web/canvas_pen.h"
#include "web/page_calls.h"
#include "web/text_measures.h"

namespace kl::web {
namespace {

int px(double v) { return static_cast<int>(std::lround(v)); }
int rgb(Rgb c) {
    auto ch = [](int v) { return std::clamp(v, 0, 255); };
    return (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

}  // namespace

CanvasRenderer::~CanvasRenderer() { forget_strips(); }

void CanvasRenderer::forget_scaled() {
    for (const auto& [key, p] : scaled_)
        if (p.handle >= 0) klj_target_drop(p.handle);
    scaled_.clear();
}

void CanvasRenderer::forget_strips() {
    klj_targets_clear();
    scaled_.clear();
    painted_.clear();
    forget_front();
}

void CanvasRenderer::set_size(int w, int h, double dpr, layout::Insets insets) {
    dpr_ = dpr > 0 ? dpr : 1;
    platform::View v = platform::View::fit(w, h);
    layout_ = layout::ViewLayout::make(w / dpr_, h / dpr_, {v.scale / dpr_, v.scale / dpr_, v.left / dpr_, v.top / dpr_},
                                       insets);
    if (layout_.portrait())
        v = platform::View::upright(w / dpr_, h / dpr_, dpr_, layout_.band_top(), layout_.band_bottom());
    if (v.scale != view_.scale) forget_strips();
    screen_w_ = w;
    screen_h_ = h;
    view_ = v;
    stale_ = true;
}

void CanvasRenderer::repaint() {
    forget_measures();  // a font came in: texts measure otherwise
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
    const bool shows = platform::paint_strip_frame(strip, frame, language_, pen);
    klj_target_end();
    if (!shows) {
        klj_target_drop(p.handle);
        p.handle = -1;
    }
    return p;
}

namespace {

bool same_command(const DrawList& a, std::size_t i, const DrawList& b, std::size_t j) {
    const DrawCmd& x = a.cmds[i];
    const DrawCmd& y = b.cmds[j];
    if (x.type != y.type) return false;
    if (x.type == DrawCmd::Type::Quad) return x.quad == y.quad;
    const bool xt = x.text >= 0 && x.text < static_cast<int>(a.texts.size());
    const bool yt = y.text >= 0 && y.text < static_cast<int>(b.texts.size());
    if (!xt || !yt) return xt == yt;
    return a.texts[static_cast<std::size_t>(x.text)] == b.texts[static_cast<std::size_t>(y.text)];
}

// How many leading commands two frames share.
std::size_t common_front(const DrawList& a, const DrawList& b, std::size_t most) {
    const std::size_t n = std::min({a.cmds.size(), b.cmds.size(), most});
    std::size_t i = 0;
    while (i < n && same_command(a, i, b, i)) ++i;
    return i;
}

}  // namespace

int CanvasRenderer::text_px(const TextCmd& t) const {
    return std::max(1, px((t.size > 0 ? t.size : platform::kTextSize) * view_.scale));
}

// Where command `i` of `l` lands on the canvas, with a pixel or more around it; nothing when
// it draws nothing.
std::optional<platform::PixelRect> CanvasRenderer::command_box(const DrawList& l, std::size_t i) const {
    const DrawCmd& c = l.cmds[i];
    if (c.type == DrawCmd::Type::Text) {
        if (c.text < 0 || c.text >= static_cast<int>(l.texts.size())) return std::nullopt;
        // Its box as the browser measures it, with room for what reaches past it.
        const TextCmd& t = l.texts[static_cast<std::size_t>(c.text)];
        const int size = text_px(t);
        const int x = view_.left + px(t.x * view_.scale), y = view_.top + px(t.y * view_.scale);
        const int w = static_cast<int>(std::ceil(measured_width(0, size, t.text)));
        return platform::PixelRect{x - size, y - size / 2 - 1, w + 2 * size, 2 * size + size / 2 + 2};
    }
    const QuadCmd& q = c.quad;
    if (q.opacity <= 0 || q.strip == nullptr || q.sx == 0 || q.sy == 0) return std::nullopt;
    const platform::PixelSize size = platform::frame_pixels(*q.strip, view_.scale);
    const platform::PixelRect at = platform::place_part(view_, q, 0, 0, q.strip->w, q.strip->h, size.w, size.h);
    const int x0 = std::min(at.x, at.x + at.w), y0 = std::min(at.y, at.y + at.h);
    return platform::PixelRect{x0 - 1, y0 - 1, std::abs(at.w) + 2, std::abs(at.h) + 2};
}

// Where the commands from `from` on that differ between the two frames land, in either: the
// only place where the new frame can differ from the canvas.
platform::PixelRect CanvasRenderer::moving_area(const DrawList& a, const DrawList& b, std::size_t from) const {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
    for (const DrawList* l : {&a, &b}) {
        for (std::size_t i = from; i < l->cmds.size(); ++i) {
            if (i < a.cmds.size() && i < b.cmds.size() && same_command(a, i, b, i)) continue;
            const auto box = command_box(*l, i);
            if (!box) continue;
            x0 = std::min(x0, box->x);
            y0 = std::min(y0, box->y);
            x1 = std::max(x1, box->x + box->w);
            y1 = std::max(y1, box->y + box->h);
        }
    }
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, screen_w_);
    y1 = std::min(y1, screen_h_);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void CanvasRenderer::forget_front() {
    if (front_count_ > 0) klj_screen_forget();
    front_.clear();
    front_count_ = 0;
}

bool CanvasRenderer::draw(const DrawList& canvas_frame) {
    if (!stale_ && canvas_frame == (layout_.portrait() ? shown_canvas_ : shown_)) return false;
    // The strips' words are painted in the frame's language; another language paints afresh.
    if (canvas_frame.language != language_) {
        forget_strips();
        language_ = canvas_frame.language;
    }
    const DrawList* laid = &canvas_frame;
    if (layout_.portrait()) {
        layout_.place(canvas_frame, placed_);
        shown_canvas_ = canvas_frame;
        laid = &placed_;
    }
    // From here on, the frame as it lands on the output.
    const DrawList& frame = *laid;
    // A part that moves over a front that stays (the same front two frames running: the
    // handle under a finger, a menu or a card sliding) has the front kept in a copy of the
    // canvas; each frame then puts that back in one copy and draws only the rest.
    const std::size_t front = stale_ ? 0 : common_front(shown_, frame, frame.cmds.size());
    if (stale_ || (front_count_ > 0 && common_front(front_, frame, front_count_) < front_count_)) forget_front();
    const bool keep = front_count_ == 0 && front > 0 && front < frame.cmds.size() && front == last_front_;
    last_front_ = front;
    const std::size_t from = front_count_;
    // Every frame the picture copies is painted before the first is drawn: a canvas drawn from
    // and then painted into again is copied whole by the browser.
    owed_.clear();
    std::vector<QuadCmd> copied;
    for (std::size_t i = from; i < frame.cmds.size(); ++i) {
        const DrawCmd& c = frame.cmds[i];
        if (c.type != DrawCmd::Type::Quad || c.quad.strip == nullptr || c.quad.opacity <= 0) continue;
        if (!on_screen(c.quad))
            owed_.push_back(c.quad);  // painted when idle, ready for when it comes on screen
        else if (!direct_place(c.quad))
            copied.push_back(c.quad);
    }
    paint_missing(copied);
    const platform::View& v = view_;
    using namespace platform;
    // With a kept front, only where the rest changed is put back and drawn again, clipped:
    // elsewhere the canvas already shows this frame.
    if (from > 0) {
        for (const platform::PixelRect& area : moving_areas(shown_, frame, from)) {
            klj_screen_restore_rect(area.x, area.y, area.w, area.h);
            klj_screen_clip(area.x, area.y, area.w, area.h);
            draw_commands(frame, from, &area, false, front);
            if (ring_) draw_ring(*ring_);
            klj_screen_unclip();
        }
    } else {
        klj_screen_fill(0, 0, v.left * 2 + v.width + 2, v.top * 2 + v.height + 2, web::packed(palette::letterbox));
        const Backdrop b = backdrop(v);
        klj_screen_fill(b.canvas.x, b.canvas.y, b.canvas.w, b.canvas.h, web::packed(palette::canvas_dark));
        klj_screen_fill(b.grid.x, b.grid.y, b.grid.w, b.grid.h, web::packed(palette::canvas_light));
        draw_commands(frame, 0, nullptr, keep, front);
        if (ring_) draw_ring(*ring_);
    }
    shown_ = frame;
    stale_ = false;
    return true;
}

// The commands from `from` on that reach into `clip` (all, without one); with `keep`, the
// canvas is kept as the first `front` commands leave it.
void CanvasRenderer::draw_commands(const DrawList& frame, std::size_t from, const platform::PixelRect* clip,
                                   bool keep, std::size_t front) {
    for (std::size_t i = from; i < frame.cmds.size(); ++i) {
        if (keep && i == front) {
            klj_screen_keep();
            front_.cmds.assign(frame.cmds.begin(), frame.cmds.begin() + static_cast<std::ptrdiff_t>(front));
            front_.texts = frame.texts;
            front_count_ = front;
        }
        if (clip) {
            const auto box = command_box(frame, i);
            if (!box || box->x >= clip->x + clip->w || box->y >= clip->y + clip->h || box->x + box->w <= clip->x ||
                box->y + box->h <= clip->y)
                continue;
        }
        const DrawCmd& c = frame.cmds[i];
        if (c.type == DrawCmd::Type::Quad)
            draw_quad(c.quad);
        else if (c.text >= 0 && c.text < static_cast<int>(frame.texts.size()))
            draw_text(frame.texts[static_cast<std::size_t>(c.text)]);
    }
}

std::vector<platform::PixelRect> CanvasRenderer::moving_areas(const DrawList& a, const DrawList& b,
                                                              std::size_t from) {
    using platform::PixelRect;
    const PixelRect all = moving_area(a, b, from);
    if (all.w <= 0 || all.h <= 0) return {};
    // Only one command differs, a quad in both.
    std::optional<std::size_t> moved;
    if (a.cmds.size() != b.cmds.size()) return {all};
    for (std::size_t i = from; i < a.cmds.size(); ++i) {
        if (same_command(a, i, b, i)) continue;
        if (moved || a.cmds[i].type != DrawCmd::Type::Quad || b.cmds[i].type != DrawCmd::Type::Quad) return {all};
        moved = i;
    }
    if (!moved) return {all};
    const auto still = still_under(a.cmds[*moved].quad, b.cmds[*moved].quad);
    if (!still) return {all};
    const int x0 = std::max(all.x, still->x), y0 = std::max(all.y, still->y);
    const int x1 = std::min(all.x + all.w, still->x + still->w), y1 = std::min(all.y + all.h, still->y + still->h);
    if (x1 <= x0 || y1 <= y0) return {all};
    // The moving area less the still part: above, below, and beside it.
    std::vector<PixelRect> out;
    for (const PixelRect& r : {PixelRect{all.x, all.y, all.w, y0 - all.y},
                               PixelRect{all.x, y1, all.w, all.y + all.h - y1}, PixelRect{all.x, y0, x0 - all.x, y1 - y0},
                               PixelRect{x1, y0, all.x + all.w - x1, y1 - y0}})
        if (r.w > 0 && r.h > 0) out.push_back(r);
    return out;
}

// A quad that only moved, copied at its own size both times (its pixels land as they are),
// leaves the pixels where its flat inside lies in both places as they were.
std::optional<platform::PixelRect> CanvasRenderer::still_under(const QuadCmd& a, const QuadCmd& b) {
    QuadCmd moved = b;
    moved.x = a.x;
    moved.y = a.y;
    if (!(moved == a) || a.strip == nullptr || a.sx <= 0 || a.sy <= 0 || a.opacity <= 0) return std::nullopt;
    const auto it = painted_.find(Key{a.strip, a.frame, rgb(a.tint)});
    if (it == painted_.end() || it->second.handle < 0) return std::nullopt;
    const Painted& p = it->second;
    const platform::PixelRect at = platform::place_part(view_, a, 0, 0, a.strip->w, a.strip->h, p.w, p.h);
    const platform::PixelRect to = platform::place_part(view_, b, 0, 0, b.strip->w, b.strip->h, p.w, p.h);
    if (at.w != to.w || at.h != to.h) return std::nullopt;
    // What draw_quad copies: the frame scaled once to its place, or the frame itself.
    Painted* drawn = nullptr;
    if (const auto s = scaled_.find(it->first); s != scaled_.end() && s->second.w == at.w && s->second.h == at.h)
        drawn = &s->second;
    else if (at.w == p.w && at.h == p.h)
        drawn = &it->second;
    if (drawn == nullptr || drawn->handle < 0) return std::nullopt;
    if (!drawn->flat_asked) {
        drawn->flat_asked = true;
        int r[4] = {0, 0, 0, 0};
        if (klj_target_flat(drawn->handle, r)) drawn->flat = platform::PixelRect{r[0], r[1], r[2], r[3]};
    }
    if (!drawn->flat) return std::nullopt;
    const platform::PixelRect& f = *drawn->flat;
    const int x0 = std::max(at.x, to.x) + f.x, y0 = std::max(at.y, to.y) + f.y;
    const int x1 = std::min(at.x, to.x) + f.x + f.w, y1 = std::min(at.y, to.y) + f.y + f.h;
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return platform::PixelRect{x0, y0, x1 - x0, y1 - y0};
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
    if (sx == 0 || sy == 0 || !on_screen(q)) return;
    if (const auto at = direct_place(q)) {
        if (!shows(*q.strip, q.frame)) return;
        klj_screen_target_begin(at->x, at->y, at->w, at->h);
        CanvasPen pen(platform::pen_scale(*q.strip, at->w), at->w, at->h, q.tint);
        platform::paint_strip_frame(*q.strip, q.frame, language_, pen);
        klj_target_end();
        if (!layout_.portrait()) owed_.push_back(q);
        return;
    }
    const Painted& p = painted(*q.strip, q.frame, q.tint);
    if (p.handle < 0) return;
    const platform::PixelRect at = platform::place_part(view_, q, 0, 0, q.strip->w, q.strip->h, p.w, p.h);
    // A part moving over the kept front, drawn larger than painted (the handle), is scaled
    // once: each frame then copies it at its size.
    if (front_count_ > 0 && (at.w != p.w || at.h != p.h) && q.sx > 0 && q.sy > 0) {
        const Key key{q.strip, q.frame, rgb(q.tint)};
        auto it = scaled_.find(key);
        if (it != scaled_.end() && (it->second.w != at.w || it->second.h != at.h)) {
            klj_target_drop(it->second.handle);
            scaled_.erase(it);
            it = scaled_.end();
        }
        if (it == scaled_.end()) {
            if (scaled_.size() >= kMostScaled) forget_scaled();
            it = scaled_.emplace(key, Painted{klj_target_scaled(p.handle, at.w, at.h), at.w, at.h, false, std::nullopt}).first;
        }
        if (it->second.handle >= 0) {
            klj_screen_quad(it->second.handle, at.x, at.y, at.w, at.h, std::min(1.0, q.opacity), 0, 0);
            return;
        }
    }
    klj_screen_quad(p.handle, at.x, at.y, at.w, at.h, std::min(1.0, q.opacity), q.sx < 0, q.sy < 0);
}

// A quad placed wholly outside the canvas (a menu bar at rest off the screen) draws nothing.
bool CanvasRenderer::on_screen(const QuadCmd& q) const {
    const platform::PixelSize size = platform::frame_pixels(*q.strip, view_.scale);
    const platform::PixelRect at = platform::place_part(view_, q, 0, 0, q.strip->w, q.strip->h, size.w, size.h);
    const int x0 = std::min(at.x, at.x + at.w), y0 = std::min(at.y, at.y + at.h);
    const int x1 = std::max(at.x, at.x + at.w), y1 = std::max(at.y, at.y + at.h);
    return x1 > 0 && y1 > 0 && x0 < screen_w_ && y0 < screen_h_;
}

// Copied one to one, the frame's own pixels would land as they are: painting them straight
// onto the canvas gives the same picture. Only for frames not painted yet.
std::optional<platform::PixelRect> CanvasRenderer::direct_place(const QuadCmd& q) const {
    if (q.opacity < 1 || q.sx <= 0 || q.sy <= 0) return std::nullopt;
    // Upright pictures are drawn large enough that painting over the frame below rounds its
    // edges otherwise than a copy does: there such a frame is painted straight in every
    // picture, so that each picture of a month is the same.
    if (!layout_.portrait() && painted_.contains(Key{q.strip, q.frame, rgb(q.tint)})) return std::nullopt;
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
    klj_screen_text(t.text.data(), t.text.size(), v.left + px(t.x * v.scale), v.top + px(t.y * v.scale), text_px(t),
                    rgb(t.color));
}

}  // namespace kl::web

// Turns a DrawList into the page's canvas: the backdrop, every quad from a strip frame
// painted once in its tint at the screen's pixel scale, at its opacity, and the texts. A
// frame equal to the one on the canvas is not drawn again. A frame not yet painted that a
// quad shows whole, unscaled and opaque is painted straight onto the canvas, and into the
// strip canvases only later, when the page is idle: the first picture then waits for no
// strip canvas at all. While a part moves over a front that stays, the front is kept in a
// copy of the canvas that each frame puts back in one copy.
#pragma once

#include <compare>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "engine/draw_list.h"
#include "layout/view_layout.h"
#include "painters/view.h"

namespace kl::web {

class CanvasRenderer {
public:
    ~CanvasRenderer();
    // The canvas is `w` x `h` device pixels, `dpr` of them to a CSS pixel, `insets` (CSS
    // pixels) kept free at its edges; taller than wide, it is laid out upright. A new scale
    // paints the strips again.
    void set_size(int w, int h, double dpr = 1, layout::Insets insets = {});
    const platform::View& view() const { return view_; }
    // Where the last frame's pictures went, in CSS pixels; presses go through it.
    layout::ViewLayout& view_layout() { return layout_; }
    const layout::ViewLayout& view_layout() const { return layout_; }
    double pixel_ratio() const { return dpr_; }
    void repaint();
    // True when it drew.
    bool draw(const DrawList& frame);
    // Paints into the strip canvases the frames last painted straight onto the canvas, so
    // that the next picture draws them as copies. True when some were left to paint.
    bool settle();
    // The keyboard's focus ring around a rectangle of the logical canvas (of the upright
    // layout's CSS pixels when upright), or none; drawn over
    // the frame as a step of its own.
    void set_ring(std::optional<Rect> ring);

private:
    struct Painted {
        int handle = -1;  // -1: the frame shows nothing
        int w = 0, h = 0;
        // Where its pixels are all one colour (its own pixels), once asked.
        bool flat_asked = false;
        std::optional<platform::PixelRect> flat;
    };
    const Painted& painted(const StripInfo& strip, int frame, Rgb tint);
    bool shows(const StripInfo& strip, int frame) const;
    // Paints the frames of `quads` not painted yet, on pages made to fit them.
    void paint_missing(const std::vector<QuadCmd>& quads);
    bool on_screen(const QuadCmd& q) const;
    // The place of `q` on the canvas when it can be painted there directly, else nothing.
    std::optional<platform::PixelRect> direct_place(const QuadCmd& q) const;
    void draw_quad(const QuadCmd& q);
    void draw_text(const TextCmd& t);
    void draw_ring(const Rect& r);
    void forget_strips();
    void forget_front();
    void forget_scaled();
    int text_px(const TextCmd& t) const;
    std::optional<platform::PixelRect> command_box(const DrawList& l, std::size_t i) const;
    platform::PixelRect moving_area(const DrawList& a, const DrawList& b, std::size_t from) const;
    // The rectangles of the canvas that can differ between the two frames: the moving area
    // less, where only one quad moved, where its flat inside covers the same pixels in both.
    std::vector<platform::PixelRect> moving_areas(const DrawList& a, const DrawList& b, std::size_t from);
    // The part of the canvas that one quad moving from `a` to `b` leaves as it was, if any.
    std::optional<platform::PixelRect> still_under(const QuadCmd& a, const QuadCmd& b);
    void draw_commands(const DrawList& frame, std::size_t from, const platform::PixelRect* clip, bool keep,
                       std::size_t front);

    platform::View view_;
    Language language_ = Language::en;  // of the strips painted
    layout::ViewLayout layout_;
    double dpr_ = 1;
    DrawList placed_;        // the frame laid out upright
    DrawList shown_canvas_;  // upright: the canvas's frame of the picture shown
    int screen_w_ = 0, screen_h_ = 0;
    bool stale_ = true;
    std::optional<Rect> ring_;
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
    // Frames scaled once for a part moving over the kept front, by strip, frame and tint.
    static constexpr std::size_t kMostScaled = 8;
    std::map<Key, Painted> scaled_;
    // Painted straight onto the canvas, or off it, and not yet into the strips.
    std::vector<QuadCmd> owed_;
    // The first `front_count_` commands of `front_`, as drawn into the kept copy of the canvas.
    DrawList front_;
    std::size_t front_count_ = 0;
    std::size_t last_front_ = 0;  // the front the last frame shared with the one before
};

}  // namespace kl::web

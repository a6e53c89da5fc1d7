// Drawing into plain ARGB surfaces: anti-aliased shapes from signed distances and blended
// text, in a frame's own units (the pen scales them to pixels). Colours are straight alpha.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/fonts.h"

struct SDL_Surface;

namespace kl::platform {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A transparent ARGB8888 surface. Transparent pixels carry white so that filtering at
// their edges does not darken a white (tinted) image.
SurfacePtr make_surface(int w, int h);

struct Rgba {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};
constexpr Rgba hex(std::uint32_t rgb, double alpha = 1.0) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb),
            static_cast<std::uint8_t>(alpha * 255 + 0.5)};
}
constexpr Rgba white(double alpha = 1.0) { return hex(0xFFFFFF, alpha); }
constexpr Rgba black(double alpha = 1.0) { return hex(0x000000, alpha); }

struct Pt {
    double x, y;
};

enum class Align { Left, Center, Right };

// A box of a shape whose coverage is known without evaluating it.
struct Known {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double cover = 0;
    bool opaque_solid = false;  // fully covered by one opaque colour: pixels are just written
};

class Pen {
public:
    // `k` output pixels per frame unit.
    Pen(SDL_Surface* target, double k, Fonts& fonts);

    double k() const { return k_; }
    double width() const;   // of the target, in frame units
    double height() const;

    void rect(double x, double y, double w, double h, Rgba c);
    void round_rect(double x, double y, double w, double h, double r, Rgba c);
    // A border lying inside the rounded rectangle.
    void round_rect_stroke(double x, double y, double w, double h, double r, double width, Rgba c);
    void round_rect_hgradient(double x, double y, double w, double h, double r, Rgba left, Rgba right);
    void round_rect_vgradient(double x, double y, double w, double h, double r, Rgba top, Rgba bottom);
    void circle(double cx, double cy, double r, Rgba c);
    void ring(double cx, double cy, double r, double width, Rgba c);
    // The half of a disc right (or left) of its centre line.
    void half_disc(double cx, double cy, double r, bool right, Rgba c);
    // A disc with a second disc, shifted by (dx, dy), cut out of it.
    void crescent(double cx, double cy, double r, double dx, double dy, double cut_r, Rgba c);
    void line(double x0, double y0, double x1, double y1, double width, Rgba c);
    void polygon(std::span<const Pt> pts, Rgba c);

    // Text in `size` frame units per em. `baseline` is the y of the baseline.
    double text_width(FontRole role, double size, std::string_view s);
    double ascent(FontRole role, double size);
    // Returns the drawn width in frame units.
    double text(FontRole role, double size, std::string_view s, double x, double baseline, Rgba c,
                Align align = Align::Left);
    // Text with a soft dark shadow, for light text on a bar of any colour.
    double text_shadowed(FontRole role, double size, std::string_view s, double x, double baseline, Rgba c,
                         Align align = Align::Left);
    // Largest size not above `size` (down to `min_size`) at which `s` fits `max_w`.
    double fit(FontRole role, double size, double min_size, std::string_view s, double max_w);

    Fonts& fonts() { return fonts_; }

private:
    template <class Cover, class Color>
    void fill(double x0, double y0, double x1, double y1, Cover cover, Color color, Known known = {});
    void blend(int px, int py, Rgba c, double coverage);
    std::vector<Rgba> ramp(double from, double length, int pixels, Rgba a, Rgba b) const;
    void blit_glyphs(SDL_Surface* glyphs, int left, int top, Rgba c);

    SDL_Surface* s_;
    double k_;
    Fonts& fonts_;
};

}  // namespace kl::platform

// Drawing into plain ARGB surfaces: the pen's shapes from signed distances and blended
// text, in a frame's own units (the pen scales them to pixels). Colours are straight alpha.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/fonts.h"
#include "painters/pen.h"

struct SDL_Surface;

namespace kl::platform {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A transparent ARGB8888 surface. Transparent pixels carry white so that filtering at
// their edges does not darken a white (tinted) image.
SurfacePtr make_surface(int w, int h);

// Pixels whose colour (alpha aside) differs between two 32-bit surfaces of the same size:
// how the tests and benchmarks hold two ways of drawing to the same picture.
long differing_pixels(SDL_Surface* a, SDL_Surface* b);

// A box of a shape whose coverage is known without evaluating it.
struct Known {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double cover = 0;
    bool opaque_solid = false;  // fully covered by one opaque colour: pixels are just written
};

class RasterPen final : public Pen {
public:
    // `k` output pixels per frame unit.
    RasterPen(SDL_Surface* target, double k, Fonts& fonts);

    double k() const override { return k_; }
    double width() const override;
    double height() const override;

    void rect(double x, double y, double w, double h, Rgba c) override;
    void round_rect(double x, double y, double w, double h, double r, Rgba c) override;
    void round_rect_stroke(double x, double y, double w, double h, double r, double width, Rgba c) override;
    void round_rect_hgradient(double x, double y, double w, double h, double r, Rgba left, Rgba right) override;
    void round_rect_vgradient(double x, double y, double w, double h, double r, Rgba top, Rgba bottom) override;
    void circle(double cx, double cy, double r, Rgba c) override;
    void ring(double cx, double cy, double r, double width, Rgba c) override;
    void half_disc(double cx, double cy, double r, bool right, Rgba c) override;
    void crescent(double cx, double cy, double r, double dx, double dy, double cut_r, Rgba c) override;
    void line(double x0, double y0, double x1, double y1, double width, Rgba c) override;
    void polygon(std::span<const Pt> pts, Rgba c) override;

    double text_width(FontRole role, double size, std::string_view s) override;
    double ascent(FontRole role, double size) override;
    double descent(FontRole role, double size) override;
    double text(FontRole role, double size, std::string_view s, double x, double baseline, Rgba c,
                Align align = Align::Left) override;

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

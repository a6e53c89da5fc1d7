/*
 * Draws antialiased shapes and text in software into a 32-bit ARGB surface. A shape method gives
 * fill a bounding box, a coverage function, mostly built on a signed distance, and a colour
 * function; fill evaluates them at pixel centres and hands the results to blend, which composites
 * with straight alpha. Text is rendered to a glyph surface first and reaches the target through
 * the same blend. Callers work in frame units, and k_ turns these into pixels, so a distance is
 * multiplied by k before it becomes coverage.
 */
#include "platform/raster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kl::platform {

void SurfaceFree::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

// Sizes below 1 are raised to 1. The result is null when SDL cannot create the surface, so callers
// have to check it.
SurfacePtr make_surface(int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888));
    if (s) {
        // With blending off, a later SDL blit from this surface copies its pixels, alpha included,
        // instead of compositing them.
        SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
        SDL_FillRect(s.get(), nullptr, 0x00FFFFFFu);
    }
    return s;
}

// Compares colour only, alpha is masked out. The loops follow a's size, so b must be at least as
// large, and both must have 32-bit pixels.
long differing_pixels(SDL_Surface* a, SDL_Surface* b) {
    long n = 0;
    for (int y = 0; y < a->h; ++y) {
        // The pitch is in bytes, so the row is found on a byte pointer before the cast.
        const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) n += ((ra[x] ^ rb[x]) & 0x00FFFFFFu) != 0;
    }
    return n;
}

namespace {

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Signed distance to a rounded rectangle given by centre, half size and radius.
double sd_round_rect(double px, double py, double cx, double cy, double hw, double hh, double r) {
    // A radius beyond the half size is cut down to it, which turns the shape into a pill or a
    // circle.
    r = std::min({r, hw, hh});
    // With half sizes 10 and 5, radius 2 and the centre at the origin, point (12, 0) gives qx = 4,
    // qy = -3 and distance 2; the centre itself gives -5. Negative means inside.
    double qx = std::abs(px - cx) - hw + r;
    double qy = std::abs(py - cy) - hh + r;
    double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

// Projects the point on the segment and clamps to its ends. A segment of no length is treated as a
// point, which avoids dividing by zero.
double sd_segment(double px, double py, double ax, double ay, double bx, double by) {
    double pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    double len2 = bax * bax + bay * bay;
    double h = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.0, 1.0) : 0.0;
    double dx = pax - bax * h, dy = pay - bay * h;
    return std::sqrt(dx * dx + dy * dy);
}

// Since t is clamped, positions outside a gradient take its end colours. Adding 0.5 rounds to
// nearest: 0 to 255 at one half gives 128.
Rgba mix(Rgba a, Rgba b, double t) {
    t = clamp01(t);
    auto m = [t](std::uint8_t u, std::uint8_t v) {
        return static_cast<std::uint8_t>(u + (static_cast<double>(v) - u) * t + 0.5);
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

}  // namespace

RasterPen::RasterPen(SDL_Surface* target, double k, Fonts& fonts) : s_(target), k_(k), fonts_(fonts) {}

// A surface 360 pixels wide at k = 2 is 180 units wide.
double RasterPen::width() const { return s_->w / k_; }
double RasterPen::height() const { return s_->h / k_; }

// Clips each pixel itself, so glyphs and shapes may hang over the surface's edges.
void RasterPen::blend(int px, int py, Rgba c, double coverage) {
    if (px < 0 || py < 0 || px >= s_->w || py >= s_->h) return;
    const int sa = static_cast<int>(coverage * c.a + 0.5);
    if (sa <= 0) return;
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s_->pixels) + py * s_->pitch);
    const std::uint32_t d = row[px];
    const int da = static_cast<int>(d >> 24);
    const std::uint32_t rgb = (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
    // An opaque source hides what was there, and a fully transparent target has no colour worth
    // mixing in, so both cases simply store the source.
    if (sa >= 255 || da == 0) {
        row[px] = (static_cast<std::uint32_t>(std::min(sa, 255)) << 24) | rgb;
        return;
    }
    // Straight-alpha "over": out = (src * sa + dst * da * (1 - sa)) / out_alpha.
    const int dw = da * (255 - sa);        // dst weight, scaled by 255
    // Half-opaque white (sa 128) over opaque black: dw = 32385, oa255 = 65025, so each channel
    // becomes 128 and alpha stays 255. sa is at least 1 here, so the division below is never by
    // zero.
    const int oa255 = sa * 255 + dw;       // out alpha, scaled by 255 * 255
    auto ch = [&](int shift, int src) {
        const int dc = static_cast<int>((d >> shift) & 0xFF);
        return static_cast<std::uint32_t>((src * sa * 255 + dc * dw + oa255 / 2) / oa255);
    };
    const auto oa = static_cast<std::uint32_t>((oa255 + 127) / 255);
    row[px] = (oa << 24) | (ch(16, c.r) << 16) | (ch(8, c.g) << 8) | ch(0, c.b);
}

// Shapes are evaluated at pixel centres; `cover` and `color` take frame units. Pixels whose
// centre lies in `known` (frame units) take `known.cover` without evaluating the shape: the
// inside of a filled shape, or the hole of an outline.
template <class Cover, class Color>
void RasterPen::fill(double x0, double y0, double x1, double y1, Cover cover, Color color, Known known) {
    // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel
    // beyond the outline.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0 * k_)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0 * k_)) - 1);
    const int ix1 = std::min(s_->w, static_cast<int>(std::ceil(x1 * k_)) + 1);
    const int iy1 = std::min(s_->h, static_cast<int>(std::ceil(y1 * k_)) + 1);
    // The known box in pixels, shrunk by a pixel so that edge pixels are always evaluated.
    const double kx0 = known.x0 * k_ + 1, kx1 = known.x1 * k_ - 1, ky0 = known.y0 * k_ + 1, ky1 = known.y1 * k_ - 1;
    // The span takes pixels whose centres lie strictly inside the box: kx0 = 3.5 starts it at
    // pixel 4, and kx1 = 10.5 ends it after pixel 9.
    const int span0 = std::clamp(static_cast<int>(std::floor(kx0 - 0.5)) + 1, ix0, ix1);
    const int span1 = std::clamp(static_cast<int>(std::ceil(kx1 - 0.5)), span0, ix1);
    auto shade = [&](int px, int py) {
        const double ux = (px + 0.5) / k_, uy = (py + 0.5) / k_;
        const double cov = cover(ux, uy);
        if (cov > 0) blend(px, py, color(ux, uy), cov);
    };
    for (int py = iy0; py < iy1; ++py) {
        const double cy = py + 0.5;
        // Rows outside the known box, or a box left empty by the shrinking, are evaluated pixel by
        // pixel.
        if (!(cy > ky0 && cy < ky1) || span0 >= span1) {
            for (int px = ix0; px < ix1; ++px) shade(px, py);
            continue;
        }
        for (int px = ix0; px < span0; ++px) shade(px, py);
        if (known.opaque_solid) {
            // The colour is asked for once, at an arbitrary point, so opaque_solid may be set only
            // for shapes of one constant, opaque colour. The direct write then equals what blend
            // would store.
            const Rgba c = color(0.0, 0.0);
            const std::uint32_t v = 0xFF000000u | (static_cast<std::uint32_t>(c.r) << 16) |
                                    (static_cast<std::uint32_t>(c.g) << 8) | c.b;
            std::fill_n(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s_->pixels) + py * s_->pitch) + span0,
                        span1 - span0, v);
        } else if (known.cover > 0) {
            // Translucent fills and gradients come here. A known cover of 0, the hole of an
            // outline, skips the span without writing.
            const double uy = cy / k_;
            for (int px = span0; px < span1; ++px) blend(px, py, color((px + 0.5) / k_, uy), known.cover);
        }
        for (int px = span1; px < ix1; ++px) shade(px, py);
    }
}

void RasterPen::rect(double x, double y, double w, double h, Rgba c) { round_rect(x, y, w, h, 0, c); }

namespace {
// The part of a rounded rectangle, inset by `inset`, that no corner reaches.
Known inside(double x, double y, double w, double h, double r, double inset, double cover) {
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    // 0.3 is just above 1 - 1/sqrt(2), about 0.293. The box's corner then lies 0.7 * sqrt(2) * r,
    // about 0.99 r, from the arc's centre, still within the curve.
    const double m = inset + r * 0.3;  // a corner arc stays outside this margin
    return {x + m, y + m, x + w - m, y + h - m, cover};
}
}  // namespace

// Coverage is 0.5 minus the distance in pixels: full from half a pixel inside the edge, one half
// on it, none from half a pixel outside. The other shapes soften their edges in the same way.
void RasterPen::round_rect(double x, double y, double w, double h, double r, Rgba c) {
    const double k = k_;
    Known known = inside(x, y, w, h, r, 0, 1);
    known.opaque_solid = c.a == 255;
    fill(x, y, x + w, y + h,
         [=](double ux, double uy) { return clamp01(0.5 - k * sd_round_rect(ux, uy, x + w / 2, y + h / 2, w / 2, h / 2, r)); },
         [=](double, double) { return c; }, known);
}

// Coverage of the whole shape minus that of the shape shrunk by `width`, so the stroke lies inside
// the rectangle. The middle is passed to fill as a known hole.
void RasterPen::round_rect_stroke(double x, double y, double w, double h, double r, double width, Rgba c) {
    const double k = k_;
    fill(x, y, x + w, y + h,
         [=](double ux, double uy) {
             double d = k * sd_round_rect(ux, uy, x + w / 2, y + h / 2, w / 2, h / 2, r);
             return clamp01(0.5 - d) - clamp01(0.5 - (d + width * k));
         },
         [=](double, double) { return c; }, inside(x, y, w, h, r, width, 0));
}

// Gradient colours per pixel column (or row), worked out once.
std::vector<Rgba> RasterPen::ramp(double from, double length, int pixels, Rgba a, Rgba b) const {
    // There is an entry for each pixel of the surface, not of the shape, so a pixel's own index
    // finds its colour. The minimum of one entry keeps size() - 1 valid in the lookups.
    std::vector<Rgba> lut(static_cast<std::size_t>(std::max(pixels, 1)));
    for (std::size_t i = 0; i < lut.size(); ++i) lut[i] = mix(a, b, ((i + 0.5) / k_ - from) / length);
    return lut;
}

// The colour function holds lut by reference, which works because fill is done before this
// returns. ux * k gives back the pixel's centre, px + 0.5, and truncation makes it px. The colour
// varies along the row, so opaque_solid must not be set.
void RasterPen::round_rect_hgradient(double x, double y, double w, double h, double r, Rgba left, Rgba right) {
    const double k = k_;
    const std::vector<Rgba> lut = ramp(x, w, s_->w, left, right);
    fill(x, y, x + w, y + h,
         [=](double ux, double uy) { return clamp01(0.5 - k * sd_round_rect(ux, uy, x + w / 2, y + h / 2, w / 2, h / 2, r)); },
         [&](double ux, double) { return lut[std::min(lut.size() - 1, static_cast<std::size_t>(ux * k))]; },
         inside(x, y, w, h, r, 0, 1));
}

// As the horizontal one, but the ramp runs over the surface's height and is indexed by row.
void RasterPen::round_rect_vgradient(double x, double y, double w, double h, double r, Rgba top, Rgba bottom) {
    const double k = k_;
    const std::vector<Rgba> lut = ramp(y, h, s_->h, top, bottom);
    fill(x, y, x + w, y + h,
         [=](double ux, double uy) { return clamp01(0.5 - k * sd_round_rect(ux, uy, x + w / 2, y + h / 2, w / 2, h / 2, r)); },
         [&](double, double uy) { return lut[std::min(lut.size() - 1, static_cast<std::size_t>(uy * k))]; },
         inside(x, y, w, h, r, 0, 1));
}

void RasterPen::circle(double cx, double cy, double r, Rgba c) {
    const double k = k_;
    fill(cx - r, cy - r, cx + r, cy + r,
         [=](double ux, double uy) { return clamp01(0.5 - k * (std::hypot(ux - cx, uy - cy) - r)); },
         [=](double, double) { return c; });
}

// The band grows inwards from r: radius 7 and width 1.6 cover 5.4 to 7.
void RasterPen::ring(double cx, double cy, double r, double width, Rgba c) {
    const double k = k_;
    fill(cx - r, cy - r, cx + r, cy + r,
         [=](double ux, double uy) {
             double d = k * (std::hypot(ux - cx, uy - cy) - r);
             return clamp01(0.5 - d) - clamp01(0.5 - (d + width * k));
         },
         [=](double, double) { return c; });
}

// The straight side is softened over one pixel around cx, so a left and a right half on the same
// centre have side coverages that add up to one along the seam.
void RasterPen::half_disc(double cx, double cy, double r, bool right, Rgba c) {
    const double k = k_;
    fill(cx - r, cy - r, cx + r, cy + r,
         [=](double ux, double uy) {
             double disc = clamp01(0.5 - k * (std::hypot(ux - cx, uy - cy) - r));
             double side = clamp01(0.5 + k * (right ? ux - cx : cx - ux));
             return disc * side;
         },
         [=](double, double) { return c; });
}

// The disc is cut by a second one of radius cut_r, whose centre is offset by (dx, dy) from the
// first.
void RasterPen::crescent(double cx, double cy, double r, double dx, double dy, double cut_r, Rgba c) {
    const double k = k_;
    fill(cx - r, cy - r, cx + r, cy + r,
         [=](double ux, double uy) {
             double disc = clamp01(0.5 - k * (std::hypot(ux - cx, uy - cy) - r));
             double cut = clamp01(0.5 - k * (std::hypot(ux - cx - dx, uy - cy - dy) - cut_r));
             return disc * (1 - cut);
         },
         [=](double, double) { return c; });
}

// Distance to the segment gives round ends that reach half the width past both points, hence the
// widened box. Equal end points draw a dot.
void RasterPen::line(double x0, double y0, double x1, double y1, double width, Rgba c) {
    const double k = k_;
    const double hw = width / 2;
    fill(std::min(x0, x1) - hw, std::min(y0, y1) - hw, std::max(x0, x1) + hw, std::max(y0, y1) + hw,
         [=](double ux, double uy) { return clamp01(0.5 - k * (sd_segment(ux, uy, x0, y0, x1, y1) - hw)); },
         [=](double, double) { return c; });
}

void RasterPen::polygon(std::span<const Pt> pts, Rgba c) {
    if (pts.size() < 3) return;
    double x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (const Pt& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const double k = k_;
    std::vector<Pt> v(pts.begin(), pts.end());
    fill(x0, y0, x1, y1,
         [=](double ux, double uy) {
             double d = 1e18;
             bool inside = false;
             // j trails i and starts at the last point, so the outline is closed without repeating
             // the first.
             for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                 d = std::min(d, sd_segment(ux, uy, v[j].x, v[j].y, v[i].x, v[i].y));
                 // Even-odd crossing test. Comparing with > on both ends counts a shared vertex
                 // once and leaves out horizontal edges, for which the division would be by zero.
                 if ((v[i].y > uy) != (v[j].y > uy) &&
                     ux < (v[j].x - v[i].x) * (uy - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                     inside = !inside;
             }
             return clamp01(0.5 - k * (inside ? -d : d));
         },
         [=](double, double) { return c; });
}

// Measured at the scaled pixel size and then divided back, so the width follows the font as drawn.
// A negative measurement counts as 0.
double RasterPen::text_width(FontRole role, double size, std::string_view s) {
    if (s.empty()) return 0;
    return std::max(0, fonts_.text_width(face_for(role, s), size * k_, s)) / k_;
}

// Falls back to the full size when the font gives no metrics.
double RasterPen::ascent(FontRole role, double size) {
    int a = 0, d = 0;
    return fonts_.ascent_descent(role, size * k_, a, d) ? a / k_ : size;
}

// The font's value is negated, so a descent below the baseline, reported as negative, comes out
// positive. The fallback is a quarter of the size.
double RasterPen::descent(FontRole role, double size) {
    int a = 0, d = 0;
    return fonts_.ascent_descent(role, size * k_, a, d) ? -d / k_ : size * 0.25;
}

// Takes only the alpha of g and colours it with c. It reads the top byte of 32-bit pixels, so g
// must be ARGB8888.
void RasterPen::blit_glyphs(SDL_Surface* g, int left, int top, Rgba c) {
    for (int y = 0; y < g->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(g->pixels) + y * g->pitch);
        for (int x = 0; x < g->w; ++x) {
            std::uint32_t a = row[x] >> 24;
            if (a != 0) blend(left + x, top + y, c, a / 255.0);
        }
    }
}

// Returns the drawn width in frame units, so a caller can place the next piece after it; 0 when
// the text is empty or rendering or conversion fails.
double RasterPen::text(FontRole role, double size, std::string_view s, double x, double baseline, Rgba c, Align align) {
    if (s.empty()) return 0;
    int ascent = 0;
    SurfacePtr g(fonts_.render(face_for(role, s), size * k_, s, ascent));
    if (!g) return 0;
    SurfacePtr conv;
    if (g->format->format != SDL_PIXELFORMAT_ARGB8888) {
        conv.reset(SDL_ConvertSurfaceFormat(g.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!conv) return 0;
    }
    SDL_Surface* glyphs = conv ? conv.get() : g.get();
    double w = glyphs->w / k_;
    double left = align == Align::Left ? x : (align == Align::Center ? x - w / 2 : x - w);
    // The baseline is rounded before the ascent is taken off, so pieces on one baseline share a
    // pixel row: 31.3 at k = 2 becomes 63, and an ascent of 20 puts the top at 43.
    int top_px = static_cast<int>(std::lround(baseline * k_)) - ascent;
    blit_glyphs(glyphs, static_cast<int>(std::lround(left * k_)), top_px, c);
    return w;
}

}  // namespace kl::platform

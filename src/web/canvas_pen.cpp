/*
 * Turns drawing calls in the pen's own units into klj_ calls: positions, lengths and radii are
 * multiplied by k_, and colours go through ink, which applies the tint and packs them into one
 * number. Text measures go the other way, taken at a whole pixel font size and divided by k_, so
 * that callers lay out text in the units they draw in.
 */
#include "web/canvas_pen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "web/page_calls.h"
#include "web/text_measures.h"

namespace kl::web {

using platform::Rgba;

// Red takes the top byte and alpha the lowest. Opaque red gives 0xFF0000FF, or 4278190335, which
// is past a signed 32-bit int but exact in a double.
double packed(Rgba c) {
    return static_cast<double>((static_cast<std::uint32_t>(c.r) << 24) | (static_cast<std::uint32_t>(c.g) << 16) |
                               (static_cast<std::uint32_t>(c.b) << 8) | c.a);
}

double CanvasPen::ink(Rgba colour) const {
    // Adding 127 rounds to the nearest value: 100 under a tint of 129 gives 13027 / 255 = 51. A
    // tint of 255 changes nothing, and the clamp keeps the result within a byte. Alpha is not
    // tinted.
    auto mod = [](std::uint8_t v, int t) { return static_cast<std::uint8_t>((v * std::clamp(t, 0, 255) + 127) / 255); };
    return packed({mod(colour.r, tint_.r), mod(colour.g, tint_.g), mod(colour.b, tint_.b), colour.a});
}

namespace {
// Fonts open at whole pixel sizes, as on the desktop, so widths agree with what is drawn.
int font_px(double size, double k) { return std::max(1, static_cast<int>(std::lround(size * k))); }
}  // namespace

void CanvasPen::rect(double x, double y, double w, double h, Rgba c) { round_rect(x, y, w, h, 0, c); }

void CanvasPen::round_rect(double x, double y, double w, double h, double r, Rgba c) {
    klj_rrect(x * k_, y * k_, w * k_, h * k_, r * k_, ink(c));
}

void CanvasPen::round_rect_stroke(double x, double y, double w, double h, double r, double width, Rgba c) {
    klj_rrect_stroke(x * k_, y * k_, w * k_, h * k_, r * k_, width * k_, ink(c));
}

void CanvasPen::round_rect_hgradient(double x, double y, double w, double h, double r, Rgba left, Rgba right) {
    klj_rrect_gradient(x * k_, y * k_, w * k_, h * k_, r * k_, ink(left), ink(right), 0);
}

void CanvasPen::round_rect_vgradient(double x, double y, double w, double h, double r, Rgba top, Rgba bottom) {
    klj_rrect_gradient(x * k_, y * k_, w * k_, h * k_, r * k_, ink(top), ink(bottom), 1);
}

void CanvasPen::circle(double cx, double cy, double r, Rgba c) { klj_circle(cx * k_, cy * k_, r * k_, ink(c)); }

void CanvasPen::ring(double cx, double cy, double r, double width, Rgba c) {
    klj_ring(cx * k_, cy * k_, r * k_, width * k_, ink(c));
}

void CanvasPen::half_disc(double cx, double cy, double r, bool right, Rgba c) {
    klj_half_disc(cx * k_, cy * k_, r * k_, right ? 1 : 0, ink(c));
}

void CanvasPen::crescent(double cx, double cy, double r, double dx, double dy, double cut_r, Rgba c) {
    klj_crescent(cx * k_, cy * k_, r * k_, dx * k_, dy * k_, cut_r * k_, ink(c));
}

void CanvasPen::line(double x0, double y0, double x1, double y1, double width, Rgba c) {
    klj_line(x0 * k_, y0 * k_, x1 * k_, y1 * k_, width * k_, ink(c));
}

void CanvasPen::polygon(std::span<const platform::Pt> pts, Rgba c) {
    // Fewer than three points enclose no area.
    if (pts.size() < 3) return;
    std::vector<double> xy;
    xy.reserve(pts.size() * 2);
    for (const platform::Pt& p : pts) {
        xy.push_back(p.x * k_);
        xy.push_back(p.y * k_);
    }
    // The count is of points, half the number of doubles in the array.
    klj_polygon(xy.data(), static_cast<int>(pts.size()), ink(c));
}

double CanvasPen::text_width(platform::FontRole role, double size, std::string_view s) {
    if (s.empty()) return 0;
    // The font size is rounded before measuring, so widths do not scale exactly with size: 13 at a
    // k_ of 1.5 is measured at 20, not 19.5.
    return measured_width(static_cast<int>(role), font_px(size, k_), s) / k_;
}

double CanvasPen::ascent(platform::FontRole role, double size) {
    return measured_ascent(static_cast<int>(role), font_px(size, k_)) / k_;
}

double CanvasPen::descent(platform::FontRole role, double size) {
    return measured_descent(static_cast<int>(role), font_px(size, k_)) / k_;
}

double CanvasPen::text(platform::FontRole role, double size, std::string_view s, double x, double baseline, Rgba c,
                       platform::Align align) {
    if (s.empty()) return 0;
    const double w = text_width(role, size, s);
    // x is the left edge, middle or right edge of the text according to align. With x 100 and a
    // width of 30, centred text starts at 85.
    const double left = align == platform::Align::Left ? x : (align == platform::Align::Center ? x - w / 2 : x - w);
    // The start and baseline are rounded to whole pixels only after scaling: 85 at a k_ of 1.5 is
    // 127.5, drawn at 128. The length goes along because a string_view need not end in a NUL.
    klj_text(static_cast<int>(role), font_px(size, k_), s.data(), s.size(), std::lround(left * k_),
             std::lround(baseline * k_), ink(c));
    return w;
}

}  // namespace kl::web

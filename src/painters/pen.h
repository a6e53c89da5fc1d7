// What the strip painters draw with: anti-aliased shapes and text in a frame's own units,
// colours in straight alpha. The SDL raster and other backends put it into pixels; nothing
// here knows a pixel format or a font file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/language.h"

namespace kl::platform {

enum class FontRole { Sans, SansBold, Burmese, BurmeseBold };

// The face that draws `text`: Myanmar script takes the Burmese face of the same weight.
FontRole face_for(FontRole role, std::string_view text);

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

class Pen {
public:
    virtual ~Pen() = default;

    // The language of the words painted: set for each frame by paint_strip_frame.
    Language language = Language::en;

    // Output pixels per frame unit.
    virtual double k() const = 0;
    virtual double width() const = 0;  // of the target, in frame units
    virtual double height() const = 0;

    virtual void rect(double x, double y, double w, double h, Rgba c) = 0;
    virtual void round_rect(double x, double y, double w, double h, double r, Rgba c) = 0;
    // A border lying inside the rounded rectangle.
    virtual void round_rect_stroke(double x, double y, double w, double h, double r, double width, Rgba c) = 0;
    virtual void round_rect_hgradient(double x, double y, double w, double h, double r, Rgba left, Rgba right) = 0;
    virtual void round_rect_vgradient(double x, double y, double w, double h, double r, Rgba top, Rgba bottom) = 0;
    virtual void circle(double cx, double cy, double r, Rgba c) = 0;
    virtual void ring(double cx, double cy, double r, double width, Rgba c) = 0;
    // The half of a disc right (or left) of its centre line.
    virtual void half_disc(double cx, double cy, double r, bool right, Rgba c) = 0;
    // A disc with a second disc, shifted by (dx, dy), cut out of it.
    virtual void crescent(double cx, double cy, double r, double dx, double dy, double cut_r, Rgba c) = 0;
    virtual void line(double x0, double y0, double x1, double y1, double width, Rgba c) = 0;
    virtual void polygon(std::span<const Pt> pts, Rgba c) = 0;

    // Text in `size` frame units per em. `baseline` is the y of the baseline.
    virtual double text_width(FontRole role, double size, std::string_view s) = 0;
    virtual double ascent(FontRole role, double size) = 0;
    // Room below the baseline, positive; with the ascent it holds every stacked mark.
    virtual double descent(FontRole role, double size) = 0;
    // Returns the drawn width in frame units.
    virtual double text(FontRole role, double size, std::string_view s, double x, double baseline, Rgba c,
                        Align align = Align::Left) = 0;

    // Text with a soft dark shadow, for light text on a bar of any colour.
    double text_shadowed(FontRole role, double size, std::string_view s, double x, double baseline, Rgba c,
                         Align align = Align::Left);
    // Largest size not above `size` (down to `min_size`) at which `s` fits `max_w`.
    double fit(FontRole role, double size, double min_size, std::string_view s, double max_w);
};

}  // namespace kl::platform

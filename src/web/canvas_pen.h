// A pen that draws into the page's current paint target (a place the page keeps for one
// strip frame) with the browser's Canvas 2D, text shaped by the browser. The element's tint
// is painted in: every colour is multiplied by it, as the window's colour modulation does.
#pragma once

#include "core/color.h"
#include "painters/pen.h"

namespace kl::web {

class CanvasPen final : public platform::Pen {
public:
    // A target of `w` x `h` pixels at `k` pixels per frame unit.
    CanvasPen(double k, int w, int h, Rgb tint) : k_(k), w_(w), h_(h), tint_(tint) {}

    double k() const override { return k_; }
    double width() const override { return w_ / k_; }
    double height() const override { return h_ / k_; }

    void rect(double x, double y, double w, double h, platform::Rgba c) override;
    void round_rect(double x, double y, double w, double h, double r, platform::Rgba c) override;
    void round_rect_stroke(double x, double y, double w, double h, double r, double width, platform::Rgba c) override;
    void round_rect_hgradient(double x, double y, double w, double h, double r, platform::Rgba left,
                              platform::Rgba right) override;
    void round_rect_vgradient(double x, double y, double w, double h, double r, platform::Rgba top,
                              platform::Rgba bottom) override;
    void circle(double cx, double cy, double r, platform::Rgba c) override;
    void ring(double cx, double cy, double r, double width, platform::Rgba c) override;
    void half_disc(double cx, double cy, double r, bool right, platform::Rgba c) override;
    void crescent(double cx, double cy, double r, double dx, double dy, double cut_r, platform::Rgba c) override;
    void line(double x0, double y0, double x1, double y1, double width, platform::Rgba c) override;
    void polygon(std::span<const platform::Pt> pts, platform::Rgba c) override;

    double text_width(platform::FontRole role, double size, std::string_view s) override;
    double ascent(platform::FontRole role, double size) override;
    double descent(platform::FontRole role, double size) override;
    double text(platform::FontRole role, double size, std::string_view s, double x, double baseline, platform::Rgba c,
                platform::Align align = platform::Align::Left) override;

private:
    double ink(platform::Rgba colour) const;

    double k_;
    int w_, h_;
    Rgb tint_;
};

// Colours cross to the page as one number: 0xRRGGBBAA.
double packed(platform::Rgba c);

}  // namespace kl::web

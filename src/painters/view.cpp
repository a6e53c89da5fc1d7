/*
 * Turns canvas or upright-layout units into output pixels: a View fixes the scale and origin, and
 * place_part and backdrop scale by it, round, then add the origin.
 */
#include "painters/view.h"

#include <algorithm>
#include <cmath>

namespace kl::platform {

View View::fit(int out_w, int out_h) {
    View v;
    if (out_w <= 0 || out_h <= 0) return v;
    // Whole multiples of 1/45 put every cell edge (multiples of 45 canvas pixels from the
    // grid's corner) on a whole pixel, so the grid lines never fall between pixels.
    const double fit = std::min(static_cast<double>(out_w) / kCanvasW, static_cast<double>(out_h) / kCanvasH);
    // The 1e-9 keeps a product a hair under a whole step from losing that step. At 1920 x 1080,
    // 67.5 floors to 67, giving 1876 x 1072 with margins of 22 and 4.
    v.scale = std::max(1.0, std::floor(fit * kScaleSteps + 1e-9)) / kScaleSteps;
    v.width = std::max(1, static_cast<int>(std::lround(kCanvasW * v.scale)));
    v.height = std::max(1, static_cast<int>(std::lround(kCanvasH * v.scale)));
    v.left = (out_w - v.width) / 2;
    v.top = (out_h - v.height) / 2;
    return v;
}

View View::upright(double w, double h, double scale, double band_top, double band_bottom) {
    View v;
    v.scale = scale;
    v.width = std::max(1, static_cast<int>(std::lround(w * scale)));
    v.height = std::max(1, static_cast<int>(std::lround(h * scale)));
    v.band_top = band_top;
    v.band_bottom = band_bottom;
    return v;
}

namespace {
int px(double v) { return static_cast<int>(std::lround(v)); }
}  // namespace

PixelRect place_part(const View& v, const QuadCmd& q, double lx, double ly, double lw, double lh, int sw, int sh) {
    const StripInfo& s = *q.strip;
    const double sx = std::abs(q.sx), sy = std::abs(q.sy);
    const double cx = q.x + (lx - s.ox) * q.sx;
    const double cy = q.y + (ly - s.oy) * q.sy;
    const double w = lw * sx * v.scale, h = lh * sy * v.scale;
    // Under a negative sx, cx is the right edge, so the width comes off: x 100, sx -1, ox 0, lx
    // 10, lw 20 covers 70 to 90.
    return {v.left + px((q.sx < 0 ? cx - lw * sx : cx) * v.scale), v.top + px((q.sy < 0 ? cy - lh * sy : cy) * v.scale),
            std::abs(w - sw) < 0.75 ? sw : std::max(1, px(w)), std::abs(h - sh) < 0.75 ? sh : std::max(1, px(h))};
}

Backdrop backdrop(const View& v) {
    // Each edge is rounded by itself and the height is their difference, so no separate rounding
    // can shift the bottom.
    const int y0 = v.top + px(v.band_top * v.scale), y1 = v.top + px(v.band_bottom * v.scale);
    return {{v.left, v.top, v.width, v.height}, {v.left, y0, v.width, y1 - y0}};
}

}  // namespace kl::platform

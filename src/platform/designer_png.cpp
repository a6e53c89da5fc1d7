/*
 * Turns one side-by-side image into separate frame surfaces. load_designer_strip finds and decodes
 * the file, copies its pixels into a surface, checks the size against the strip, then has resample
 * cut out and scale each frame. An empty list is returned before any frame is made if a step up to
 * the size check fails, so a rejected picture never yields part of a strip.
 */
#include "platform/designer_png.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/offscreen.h"
#include "painters/strip_painter.h"

namespace kl::platform {

// The rectangle x, y, w, h must lie inside src, whose pixels must be 32-bit: px checks no bounds.
// Null comes back if the output surface can't be made.
SurfacePtr resample(SDL_Surface* src, int x, int y, int w, int h, int out_w, int out_h) {
    SurfacePtr out = make_surface(out_w, out_h);
    if (!out) return out;
    // Source pixels per output pixel, often fractional: 3 pixels into 2 gives 1.5, so output 0
    // takes source 0 whole and half of source 1.
    const double fx = static_cast<double>(w) / out_w, fy = static_cast<double>(h) / out_h;
    auto px = [&](int sx, int sy) {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) + sy * src->pitch)[sx];
    };
    for (int oy = 0; oy < out_h; ++oy) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + oy * out->pitch);
        const double y0 = oy * fy, y1 = y0 + fy;
        for (int ox = 0; ox < out_w; ++ox) {
            const double x0 = ox * fx, x1 = x0 + fx;
            // Area average in premultiplied terms, so transparent pixels lend no colour.
            double a = 0, r = 0, g = 0, b = 0, total = 0;
            // The min with h stops a y1 rounded just past the edge from reading a row beyond the
            // rectangle.
            for (int sy = static_cast<int>(y0); sy < std::min(h, static_cast<int>(std::ceil(y1))); ++sy) {
                const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                for (int sx = static_cast<int>(x0); sx < std::min(w, static_cast<int>(std::ceil(x1))); ++sx) {
                    const double wgt = wy * (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0));
                    const std::uint32_t p = px(x + sx, y + sy);
                    const double pa = (p >> 24) / 255.0;
                    a += wgt * pa;
                    r += wgt * pa * ((p >> 16) & 0xFF);
                    g += wgt * pa * ((p >> 8) & 0xFF);
                    b += wgt * pa * (p & 0xFF);
                    total += wgt;
                }
            }
            // Also keeps c from dividing by zero; the pixel stays as make_surface left it.
            if (total <= 0 || a <= 0) continue;
            // Dividing by a undoes the premultiplying: opaque red 255 sharing a pixel equally with
            // a clear one stays red 255, with alpha 128.
            auto c = [&](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v / a), 0L, 255L)); };
            const auto alpha = static_cast<std::uint32_t>(std::clamp(std::lround(a / total * 255), 0L, 255L));
            row[ox] = (alpha << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
        }
    }
    return out;
}

// A missing folder or file leaves warning untouched; only a file that is there but unusable sets
// it.
std::vector<SurfacePtr> load_designer_strip(const StripInfo& strip, const std::filesystem::path& images_dir,
                                            double pixel_scale, std::string& warning) {
    std::vector<SurfacePtr> frames;
    if (images_dir.empty()) return frames;
    const std::filesystem::path file = images_dir / (std::string(strip.name) + ".png");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return frames;
    std::string error;
    std::optional<Picture> picture = load_png(file, error);
    if (!picture) {
        // The loader's message may already open with this path, so that prefix is cut to name the
        // file once.
        const std::string said = "could not read " + file.string() + ": ";
        warning = file.string() + " ignored: " + (error.rfind(said, 0) == 0 ? error.substr(said.size()) : error);
        return frames;
    }
    SurfacePtr img = make_surface(picture->width, picture->height);
    if (!img) {
        warning = file.string() + " ignored: " + SDL_GetError();
        return frames;
    }
    // Row by row, since the surface's pitch may exceed the picture's tightly packed rows.
    for (int y = 0; y < img->h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(img->pixels) + y * img->pitch,
                    picture->argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(img->w),
                    static_cast<std::size_t>(img->w) * 4);
    // Frees the decoded copy before the frames are allocated.
    picture.reset();
    const int fw = strip.frames > 0 ? img->w / strip.frames : 0;
    const int m = strip.w > 0 ? fw / strip.w : 0;
    // Catches remainders lost in the divisions: for 4 frames of 10 x 8, 80 x 16 passes with m = 2,
    // while 82 x 16 also gives m = 2 but fails on width.
    if (m < 1 || img->w != strip.frames * strip.w * m || img->h != strip.h * m) {
        warning = file.string() + " ignored: expected " + std::to_string(strip.frames) + " frames of " +
                  std::to_string(strip.w) + " x " + std::to_string(strip.h) + " (or a whole multiple), side by side; got " +
                  std::to_string(img->w) + " x " + std::to_string(img->h);
        return frames;
    }
    const PixelSize out = frame_pixels(strip, pixel_scale);
    for (int f = 0; f < strip.frames; ++f) {
        if (f == 0 && strip.frame0_blank) {
            // A null entry holds the place, so index f still means frame f.
            frames.emplace_back();
            continue;
        }
        // Each frame is resampled within its own bounds, so neighbours don't bleed into its edges.
        frames.push_back(resample(img.get(), f * fw, 0, fw, img->h, out.w, out.h));
    }
    return frames;
}

}  // namespace kl::platform

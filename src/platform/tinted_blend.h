// The blend that SDL's software renderer applies to a tinted copy (colour modulation, with or
// without alpha modulation, alpha blending) of an ARGB8888 texture, done here for copies drawn
// at their own size: the same arithmetic, pixel for pixel, without SDL's per-pixel branching,
// skipping what is transparent and reusing the last result across runs of equal pixels.
#pragma once

#include <cstdint>

namespace kl::platform {

struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// `dst_alpha`: the target keeps an alpha channel (ARGB8888); else its top byte is unused
// (RGB888, as a window surface) and written as 0, as SDL writes it.
// `under` holds the target's pixels to blend over (the target itself, or a copy of what it
// should hold: the result is written to `dst` either way, every pixel of it).
void blend_tinted(const std::uint32_t* src, int src_pitch, const std::uint32_t* under, int under_pitch, std::uint32_t* dst,
                  int dst_pitch, int w, int h, Tint tint, bool dst_alpha);
inline void blend_tinted(const std::uint32_t* src, int src_pitch, std::uint32_t* dst, int dst_pitch, int w, int h, Tint tint,
                         bool dst_alpha) {
    blend_tinted(src, src_pitch, dst, dst_pitch, dst, dst_pitch, w, h, tint, dst_alpha);
}

// An untinted copy: SDL takes another blitter for these, with its own arithmetic (each
// channel s * a / 256 + d * (255 - a) / 256, opaque pixels copied whole), into either target.
void blend_plain(const std::uint32_t* src, int src_pitch, const std::uint32_t* under, int under_pitch, std::uint32_t* dst,
                 int dst_pitch, int w, int h);

// Either of the two, as SDL would choose.
inline void blend_like_sdl(const std::uint32_t* src, int src_pitch, const std::uint32_t* under, int under_pitch,
                           std::uint32_t* dst, int dst_pitch, int w, int h, Tint tint, bool dst_alpha) {
    if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255)
        blend_plain(src, src_pitch, under, under_pitch, dst, dst_pitch, w, h);
    else
        blend_tinted(src, src_pitch, under, under_pitch, dst, dst_pitch, w, h, tint, dst_alpha);
}
inline void blend_like_sdl(const std::uint32_t* src, int src_pitch, std::uint32_t* dst, int dst_pitch, int w, int h,
                           Tint tint, bool dst_alpha) {
    blend_like_sdl(src, src_pitch, dst, dst_pitch, dst, dst_pitch, w, h, tint, dst_alpha);
}

// The same blends from a byte a pixel into a palette of 256 ARGB pixels (entry 0 clear
// white), each index turned into its pixel as it is read; `shades`: the palette is one
// colour's alphas, entry a being (a << 24) | colour.
struct IndexedPixels {
    const std::uint8_t* indices = nullptr;
    int pitch = 0;  // bytes
    const std::uint32_t* palette = nullptr;
    bool shades = false;
};
void blend_like_sdl(const IndexedPixels& src, const std::uint32_t* under, int under_pitch, std::uint32_t* dst, int dst_pitch,
                    int w, int h, Tint tint, bool dst_alpha);

}  // namespace kl::platform

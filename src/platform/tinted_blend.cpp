#include "platform/tinted_blend.h"

namespace kl::platform {
namespace {

inline std::uint32_t div255(std::uint32_t v) { return v / 255u; }

// One pixel as SDL's generated blitter computes it: modulate, premultiply, then
// dst = src + (255 - srcA) * dst / 255 per channel.
inline std::uint32_t blend(std::uint32_t s, std::uint32_t d, Tint t, bool dst_alpha) {
    std::uint32_t sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF, sa = s >> 24;
    sr = div255(sr * t.r);
    sg = div255(sg * t.g);
    sb = div255(sb * t.b);
    if (t.a != 255) sa = div255(sa * t.a);
    if (sa < 255) {
        sr = div255(sr * sa);
        sg = div255(sg * sa);
        sb = div255(sb * sa);
    }
    const std::uint32_t k = 255 - sa;
    const std::uint32_t r = sr + div255(k * ((d >> 16) & 0xFF));
    const std::uint32_t g = sg + div255(k * ((d >> 8) & 0xFF));
    const std::uint32_t b = sb + div255(k * (d & 0xFF));
    if (!dst_alpha) return (r << 16) | (g << 8) | b;
    const std::uint32_t a = sa + div255(k * (d >> 24));
    return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

void blend_tinted(const std::uint32_t* src, int src_pitch, std::uint32_t* dst, int dst_pitch, int w, int h, Tint tint,
                  bool dst_alpha) {
    // A source pixel whose alpha ends at 0 leaves the target as it was (0 * anything, plus
    // 255 * dst / 255), except that an RGB888 target's top byte is written as 0.
    const auto clear = [&](std::uint32_t s) { return tint.a == 255 ? (s >> 24) == 0 : div255((s >> 24) * tint.a) == 0; };
    std::uint32_t last_s = 0, last_d = 0, last_out = blend(0, 0, tint, dst_alpha);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* s = src + static_cast<long>(y) * src_pitch;
        std::uint32_t* d = dst + static_cast<long>(y) * dst_pitch;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t sp = s[x], dp = d[x];
            if (clear(sp)) {
                if (!dst_alpha) d[x] = dp & 0x00FFFFFFu;
                continue;
            }
            if (sp != last_s || dp != last_d) {
                last_s = sp;
                last_d = dp;
                last_out = blend(sp, dp, tint, dst_alpha);
            }
            d[x] = last_out;
        }
    }
}

}  // namespace kl::platform

#include "platform/over_flat.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kl::platform {

bool white_throughout(const std::uint32_t* src, int src_pitch, int w, int h) {
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* s = src + static_cast<long>(y) * src_pitch;
        for (int x = 0; x < w; ++x)
            if ((s[x] >> 24) != 0 && (s[x] & 0x00FFFFFFu) != 0x00FFFFFFu) return false;
    }
    return true;
}

void OverFlat::blend(const std::uint8_t* alpha, int alpha_pitch, std::uint32_t* dst, int dst_pitch, int w, int h, Tint tint,
                     std::uint32_t under, bool dst_alpha, bool holds_under) {
    if (!made_ || under != under_ || dst_alpha != dst_alpha_ || tint.r != tint_.r || tint.g != tint_.g || tint.b != tint_.b ||
        tint.a != tint_.a) {
        std::array<std::uint32_t, 256> white;
        for (std::uint32_t a = 0; a < 256; ++a) white[a] = (a << 24) | 0x00FFFFFFu;
        table_.fill(under);
        blend_tinted(white.data(), 256, table_.data(), 256, 256, 1, tint, dst_alpha);
        under_ = under;
        tint_ = tint;
        dst_alpha_ = dst_alpha;
        made_ = true;
    }
    // A line of text is mostly clear: eight clear pixels at a time take the clear result, or
    // are left as they are where that is what the target holds.
    const std::uint32_t clear = table_[0], solid = table_[255];
    const bool keep_clear = holds_under && clear == under;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi8(-1);
    const __m128i clear4 = _mm_set1_epi32(static_cast<int>(clear)), solid4 = _mm_set1_epi32(static_cast<int>(solid));
#endif
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* a = alpha + static_cast<long>(y) * alpha_pitch;
        std::uint32_t* d = dst + static_cast<long>(y) * dst_pitch;
        int x = 0;
#if defined(__SSE2__)
        // Sixteen at a time: one test for a clear or a solid run, else sixteen looked up.
        for (; x + 16 <= w; x += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
            __m128i* out = reinterpret_cast<__m128i*>(d + x);
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)) == 0xFFFF) {
                if (keep_clear) continue;
                for (int k = 0; k < 4; ++k) _mm_storeu_si128(out + k, clear4);
            } else if (_mm_movemask_epi8(_mm_cmpeq_epi8(v, full)) == 0xFFFF) {
                for (int k = 0; k < 4; ++k) _mm_storeu_si128(out + k, solid4);
            } else {
                for (int k = 0; k < 16; ++k) d[x + k] = table_[a[x + k]];
            }
        }
#endif
        for (; x + 8 <= w; x += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, a + x, 8);
            if (eight == 0) {
                if (keep_clear) continue;
                for (int k = 0; k < 8; ++k) d[x + k] = clear;
            } else if (eight == ~std::uint64_t{0}) {  // inside a letter's stroke
                for (int k = 0; k < 8; ++k) d[x + k] = solid;
            } else {
                for (int k = 0; k < 8; ++k) d[x + k] = table_[a[x + k]];
            }
        }
        for (; x < w; ++x) d[x] = table_[a[x]];
    }
}

}  // namespace kl::platform

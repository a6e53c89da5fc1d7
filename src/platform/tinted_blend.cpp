#include "platform/tinted_blend.h"

#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/cpu_features.h"

namespace kl::platform {
namespace {

#if defined(__SSE2__)
// x / 255 for every 16-bit lane up to 255 * 255, exactly.
inline __m128i div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }

// Each 16-bit lane's pixel alpha (lane 3 of each pixel) into all four of its lanes.
inline __m128i spread_alpha(__m128i x) {
    x = _mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_shufflehi_epi16(x, _MM_SHUFFLE(3, 3, 3, 3));
}

// Two pixels of the tinted blend, as 16-bit lanes (b, g, r, a per pixel).
inline __m128i tinted2(__m128i s, __m128i d, __m128i tint, __m128i alpha_lane, __m128i k255) {
    const __m128i m = div255(_mm_mullo_epi16(s, tint));  // modulated; lane a: the modulated alpha
    const __m128i a = spread_alpha(m);
    // Premultiplied by the alpha; the alpha lane stays itself (times 255 / 255).
    const __m128i mul = _mm_or_si128(_mm_andnot_si128(alpha_lane, a), _mm_and_si128(alpha_lane, k255));
    const __m128i pre = div255(_mm_mullo_epi16(m, mul));
    return _mm_add_epi16(pre, div255(_mm_mullo_epi16(_mm_sub_epi16(k255, a), d)));
}

// The terms of tinted2 that depend on the source alone, for a source pixel repeated.
inline void flat_terms(__m128i flat, __m128i tint, __m128i alpha_lane, __m128i k255, __m128i& pre, __m128i& k) {
    const __m128i s = _mm_unpacklo_epi8(flat, _mm_setzero_si128());
    const __m128i m = div255(_mm_mullo_epi16(s, tint));
    const __m128i a = spread_alpha(m);
    const __m128i mul = _mm_or_si128(_mm_andnot_si128(alpha_lane, a), _mm_and_si128(alpha_lane, k255));
    pre = div255(_mm_mullo_epi16(m, mul));
    k = _mm_sub_epi16(k255, a);
}

#if defined(KL_X86_PATHS)
// A flat patch eight pixels at a time, where the processor has AVX2: from `s` on, as long as
// whole groups of eight are the flat pixel; returns how many pixels it did.
__attribute__((target("avx2"))) int flat_run_avx2(const std::uint32_t* s, const std::uint32_t* u, std::uint32_t* d, int n,
                                                  __m128i flat, __m128i pre, __m128i k, __m128i keep) {
    const __m256i f8 = _mm256_broadcastsi128_si256(flat), pre8 = _mm256_broadcastsi128_si256(pre);
    const __m256i k8 = _mm256_broadcastsi128_si256(k), keep8 = _mm256_broadcastsi128_si256(keep);
    const __m256i zero = _mm256_setzero_si256(), m = _mm256_set1_epi16(static_cast<short>(0x8081));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sp, f8)) != -1) break;
        const __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(u + x));
        const __m256i lo = _mm256_add_epi16(
            pre8, _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(k8, _mm256_unpacklo_epi8(dp, zero)), m), 7));
        const __m256i hi = _mm256_add_epi16(
            pre8, _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(k8, _mm256_unpackhi_epi8(dp, zero)), m), 7));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_and_si256(_mm256_packus_epi16(lo, hi), keep8));
    }
    return x;
}
#endif

// Two pixels of the untinted blend, before its opaque and clear pixels are put back.
inline __m128i plain2(__m128i s, __m128i d, __m128i alpha_lane, __m128i k255) {
    const __m128i a = spread_alpha(s);
    const __m128i src = _mm_or_si128(_mm_andnot_si128(alpha_lane, s), _mm_and_si128(alpha_lane, k255));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(src, a), 8), _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(k255, a)), 8));
}
#endif

#if defined(KL_X86_PATHS)
// Shades of one colour (a byte a pixel, the byte its alpha), sixteen pixels at a time where the
// processor has AVX-512 BW: a glyph's edges change from pixel to pixel, and four at a time with
// a test per four paid a mispredicted branch at nearly every edge. Sixteen clear pixels keep the
// target, sixteen opaque ones of an untranslucent tint take one colour; the rest of each sixteen
// is worked out whole, its alphas spread to their pixels' four channels (b, g, r, a as 16-bit
// lanes, in the order unpacking a register's bytes puts them). The arithmetic is the blends'
// own: tinted, pre = (m * a) / 255 for m the tinted colour (255 in the alpha lane) and the
// target times (255 - a) / 255; untinted, SDL's (s * a >> 8) + (d * (255 - a) >> 8), opaque
// pixels copied whole.
// Which pixel's alpha each 16-bit lane takes: in each 128-bit lane L, unpacking the low bytes
// gives pixels 4L and 4L + 1, the high bytes 4L + 2 and 4L + 3, four channels each.
struct SpreadOrder {
    alignas(64) std::int16_t lo[32], hi[32];
};
constexpr SpreadOrder make_spread_order() {
    SpreadOrder o{};
    for (int lane = 0; lane < 4; ++lane)
        for (int j = 0; j < 8; ++j) {
            o.lo[lane * 8 + j] = static_cast<std::int16_t>(lane * 4 + j / 4);
            o.hi[lane * 8 + j] = static_cast<std::int16_t>(lane * 4 + 2 + j / 4);
        }
    return o;
}
constexpr SpreadOrder kSpreadOrder = make_spread_order();

__attribute__((target("avx512f,avx512bw,avx512vl"))) inline __m512i div255_512(__m512i x) {
    return _mm512_srli_epi16(_mm512_mulhi_epu16(x, _mm512_set1_epi16(static_cast<short>(0x8081))), 7);
}

__attribute__((target("avx512f,avx512bw,avx512vl"))) void shades_avx512(const std::uint8_t* alpha, int alpha_pitch,
                                                                        std::uint32_t colour, const std::uint32_t* under,
                                                                        int under_pitch, std::uint32_t* dst, int dst_pitch,
                                                                        int w, int h, Tint tint, bool untinted, bool dst_alpha) {
    const __m512i order_lo = _mm512_load_si512(kSpreadOrder.lo), order_hi = _mm512_load_si512(kSpreadOrder.hi);
    const __m512i zero = _mm512_setzero_si512(), k255 = _mm512_set1_epi16(255);
    const __m512i keep = _mm512_set1_epi32(dst_alpha || untinted ? -1 : 0x00FFFFFF);
    const std::uint32_t cb = colour & 0xFF, cg = (colour >> 8) & 0xFF, cr = (colour >> 16) & 0xFF;
    // The source's channels as they enter the arithmetic, lane by lane (b, g, r, a).
    const std::uint64_t m = untinted ? (cb | cg << 16 | static_cast<std::uint64_t>(cr) << 32 | std::uint64_t{255} << 48)
                                     : ((cb * tint.b / 255) | (cg * tint.g / 255) << 16 |
                                        static_cast<std::uint64_t>(cr * tint.r / 255) << 32 | std::uint64_t{255} << 48);
    const __m512i mv = _mm512_set1_epi64(static_cast<long long>(m));
    // Sixteen opaque pixels: untinted the pixel itself, tinted the modulated colour (alpha 255).
    const std::uint32_t solid = untinted ? (0xFF000000u | colour)
                                         : ((dst_alpha ? 0xFF000000u : 0u) | (cr * tint.r / 255) << 16 |
                                            (cg * tint.g / 255) << 8 | (cb * tint.b / 255));
    const __m512i solid16 = _mm512_set1_epi32(static_cast<int>(solid));
    const bool opaque_runs = untinted || tint.a == 255;
    const __m256i ta = _mm256_set1_epi16(tint.a), m8081 = _mm256_set1_epi16(static_cast<short>(0x8081));
    const bool in_place = under == dst && (dst_alpha || untinted);
    // A piece is seldom still in the cache: its rows all asked for at once, their misses overlap
    // instead of coming one a row.
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = alpha + static_cast<long>(y) * alpha_pitch;
        _mm_prefetch(reinterpret_cast<const char*>(row), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(row + w - 1), _MM_HINT_T0);
    }
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* a = alpha + static_cast<long>(y) * alpha_pitch;
        const std::uint32_t* u = under + static_cast<long>(y) * under_pitch;
        std::uint32_t* d = dst + static_cast<long>(y) * dst_pitch;
        for (int x = 0; x < w; x += 16) {
            const int n = w - x;
            const __mmask16 in = n >= 16 ? static_cast<__mmask16>(0xFFFF) : static_cast<__mmask16>((1u << n) - 1);
            const __m128i v = _mm_maskz_loadu_epi8(in, a + x);
            const __mmask16 shown = _mm_test_epi8_mask(v, v);
            if (shown == 0) {
                if (!in_place)
                    _mm512_mask_storeu_epi32(d + x, in, _mm512_and_si512(_mm512_maskz_loadu_epi32(in, u + x), keep));
                continue;
            }
            const __mmask16 opaque = _mm_cmpeq_epi8_mask(v, _mm_set1_epi8(-1));
            if (opaque_runs && opaque == in) {
                _mm512_mask_storeu_epi32(d + x, in, solid16);
                continue;
            }
            // Each pixel's alpha after the tint's, as sixteen 16-bit lanes, then spread.
            __m256i aw = _mm256_cvtepu8_epi16(v);
            if (!untinted && tint.a != 255) aw = _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(aw, ta), m8081), 7);
            const __m512i a16 = _mm512_castsi256_si512(aw);
            const __m512i dp = _mm512_maskz_loadu_epi32(in, u + x);
            __m512i out;
            if (untinted) {
                const __m512i a_lo = _mm512_permutexvar_epi16(order_lo, a16), a_hi = _mm512_permutexvar_epi16(order_hi, a16);
                const __m512i lo = _mm512_add_epi16(
                    _mm512_srli_epi16(_mm512_mullo_epi16(mv, a_lo), 8),
                    _mm512_srli_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(dp, zero), _mm512_sub_epi16(k255, a_lo)), 8));
                const __m512i hi = _mm512_add_epi16(
                    _mm512_srli_epi16(_mm512_mullo_epi16(mv, a_hi), 8),
                    _mm512_srli_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(dp, zero), _mm512_sub_epi16(k255, a_hi)), 8));
                out = _mm512_packus_epi16(lo, hi);
                out = _mm512_mask_blend_epi32(opaque, out, solid16);
                out = _mm512_mask_blend_epi32(static_cast<__mmask16>(~shown), out, dp);
            } else {
                const __m512i a_lo = _mm512_permutexvar_epi16(order_lo, a16), a_hi = _mm512_permutexvar_epi16(order_hi, a16);
                const __m512i lo = _mm512_add_epi16(
                    div255_512(_mm512_mullo_epi16(mv, a_lo)),
                    div255_512(_mm512_mullo_epi16(_mm512_unpacklo_epi8(dp, zero), _mm512_sub_epi16(k255, a_lo))));
                const __m512i hi = _mm512_add_epi16(
                    div255_512(_mm512_mullo_epi16(mv, a_hi)),
                    div255_512(_mm512_mullo_epi16(_mm512_unpackhi_epi8(dp, zero), _mm512_sub_epi16(k255, a_hi))));
                out = _mm512_and_si512(_mm512_packus_epi16(lo, hi), keep);
            }
            _mm512_mask_storeu_epi32(d + x, in, out);
        }
    }
}
#endif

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

// Where a blend reads its source: ARGB words, or a byte a pixel (below).
struct Words {
    const std::uint32_t* p;
    int pitch;
    const std::uint32_t* words(int y) const { return p + static_cast<long>(y) * pitch; }
    std::uint32_t at(int y, int x) const { return words(y)[x]; }
#if defined(__SSE2__)
    __m128i load4(int y, int x) const { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(words(y) + x)); }
#endif
    Words shifted(int dx) const { return {p + dx, pitch}; }
};

// A palette's indices, or shades of one colour (the index is the alpha, 0 clear white).
struct Bytes {
    const std::uint8_t* p;
    int pitch;
    const std::uint8_t* row(int y) const { return p + static_cast<long>(y) * pitch; }
    const std::uint32_t* words(int) const { return nullptr; }  // no runs eight at a time
#if defined(__SSE2__)
    // Whether the sixteen pixels from x on all have index `i`: a run of one pixel, found from
    // the indices alone.
    bool same16(int y, int x, std::uint8_t i) const {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row(y) + x));
        return _mm_movemask_epi8(_mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(i)))) == 0xFFFF;
    }
#endif
};

struct Palette : Bytes {
    const std::uint32_t* palette;
    std::uint32_t at(int y, int x) const { return palette[row(y)[x]]; }
#if defined(__SSE2__)
    __m128i load4(int y, int x) const {
        const std::uint8_t* r = row(y) + x;
        return _mm_setr_epi32(static_cast<int>(palette[r[0]]), static_cast<int>(palette[r[1]]), static_cast<int>(palette[r[2]]),
                              static_cast<int>(palette[r[3]]));
    }
#endif
    Palette shifted(int dx) const { return {{p + dx, pitch}, palette}; }
};

struct Shades : Bytes {
    std::uint32_t colour;
    std::uint32_t at(int y, int x) const {
        const std::uint32_t a = row(y)[x];
        return a != 0 ? (a << 24) | colour : 0x00FFFFFFu;
    }
#if defined(__SSE2__)
    __m128i load4(int y, int x) const {
        std::int32_t four;
        std::memcpy(&four, row(y) + x, 4);
        const __m128i zero = _mm_setzero_si128();
        const __m128i a = _mm_unpacklo_epi16(zero, _mm_unpacklo_epi8(zero, _mm_cvtsi32_si128(four)));  // alpha << 24
        const __m128i none = _mm_cmpeq_epi32(a, zero);
        return _mm_or_si128(_mm_and_si128(none, _mm_set1_epi32(0x00FFFFFF)),
                            _mm_andnot_si128(none, _mm_or_si128(a, _mm_set1_epi32(static_cast<int>(colour)))));
    }
#endif
    Shades shifted(int dx) const { return {{p + dx, pitch}, colour}; }
};

// The tinted blend over any source.
template <class Src>
void tinted(const Src& src0, const std::uint32_t* under, int under_pitch, std::uint32_t* dst, int dst_pitch, int w, int h,
            Tint tint, bool dst_alpha) {
    Src src = src0;
#if defined(__SSE2__)
    // Four pixels at a time with no branches: a clear pixel's result is the target itself
    // (0 + 255 * d / 255), and an opaque one's the modulated source (0 * d).
    const int vw = w & ~3;
    if (vw > 0) {
        const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
        const __m128i tv = _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
        const __m128i alpha_lane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
        const __m128i keep = _mm_set1_epi32(dst_alpha ? -1 : 0x00FFFFFF);
        // A flat patch (one source pixel four times over) has its modulated, premultiplied
        // source and its target weight worked out once: what is left per pixel is d * k / 255.
        __m128i flat = _mm_set1_epi32(static_cast<int>(src.at(0, 0)));
        __m128i flat_pre, flat_k;
        flat_terms(flat, tv, alpha_lane, k255, flat_pre, flat_k);
        int flat_alpha = 255 - _mm_extract_epi16(flat_k, 3);
        for (int y = 0; y < h; ++y) {
            [[maybe_unused]] const std::uint32_t* s = src.words(y);
            const std::uint32_t* u = under + static_cast<long>(y) * under_pitch;
            std::uint32_t* d = dst + static_cast<long>(y) * dst_pitch;
            for (int x = 0; x < vw; x += 4) {
                const __m128i sp = src.load4(y, x);
                const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + x));
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(sp, flat)) != 0xFFFF) {
                    const __m128i first = _mm_shuffle_epi32(sp, 0);
                    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sp, first)) != 0xFFFF) {
                        const __m128i lo = tinted2(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), tv, alpha_lane, k255);
                        const __m128i hi = tinted2(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), tv, alpha_lane, k255);
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
                        continue;
                    }
                    flat = first;
                    flat_terms(flat, tv, alpha_lane, k255, flat_pre, flat_k);
                    flat_alpha = 255 - _mm_extract_epi16(flat_k, 3);
                }
                // A clear patch leaves the target as it was, an opaque one is the same colour
                // whatever lies under it: neither needs the arithmetic.
                if (flat_alpha == 0 || flat_alpha == 255) {
                    const __m128i value = flat_alpha == 0 ? zero : _mm_and_si128(_mm_packus_epi16(flat_pre, flat_pre), keep);
                    int n = x;
                    do {
                        if (flat_alpha == 255)
                            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n), value);
                        else if (u != d || !dst_alpha)
                            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n),
                                             _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(u + n)), keep));
                        n += 4;
                    } while (n < vw && _mm_movemask_epi8(_mm_cmpeq_epi32(src.load4(y, n), flat)) == 0xFFFF);
                    x = n - 4;
                    continue;
                }
                if constexpr (std::is_base_of_v<Bytes, Src>) {
                    // The flat pixel on for as many whole sixteens as its index repeats.
                    const std::uint8_t fi = src.row(y)[x];
                    int run = 4;
                    while (x + run + 16 <= vw && src.same16(y, x + run, fi)) run += 16;
                    for (int k = 0; k < run; k += 4) {
                        const __m128i dk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + x + k));
                        const __m128i lo = _mm_add_epi16(flat_pre, div255(_mm_mullo_epi16(flat_k, _mm_unpacklo_epi8(dk, zero))));
                        const __m128i hi = _mm_add_epi16(flat_pre, div255(_mm_mullo_epi16(flat_k, _mm_unpackhi_epi8(dk, zero))));
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x + k), _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
                    }
                    x += run - 4;
                    continue;
                }
#if defined(KL_X86_PATHS)
                if (s != nullptr && kHasAvx2) {
                    const int done = flat_run_avx2(s + x, u + x, d + x, vw - x, flat, flat_pre, flat_k, keep);
                    if (done > 0) {
                        x += done - 4;
                        continue;
                    }
                }
#endif
                const __m128i lo = _mm_add_epi16(flat_pre, div255(_mm_mullo_epi16(flat_k, _mm_unpacklo_epi8(dp, zero))));
                const __m128i hi = _mm_add_epi16(flat_pre, div255(_mm_mullo_epi16(flat_k, _mm_unpackhi_epi8(dp, zero))));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
            }
        }
        if (vw == w) return;
        src = src.shifted(vw);
        under += vw;
        dst += vw;
        w -= vw;
    }
#endif
    // A source pixel whose alpha ends at 0 leaves the target as it was (0 * anything, plus
    // 255 * dst / 255), except that an RGB888 target's top byte is written as 0.
    const auto clear = [&](std::uint32_t s) { return tint.a == 255 ? (s >> 24) == 0 : div255((s >> 24) * tint.a) == 0; };
    std::uint32_t last_s = 0, last_d = 0, last_out = blend(0, 0, tint, dst_alpha);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* u = under + static_cast<long>(y) * under_pitch;
        std::uint32_t* d = dst + static_cast<long>(y) * dst_pitch;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t sp = src.at(y, x), dp = u[x];
            if (clear(sp)) {
                d[x] = dst_alpha ? dp : dp & 0x00FFFFFFu;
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

// The untinted blend over any source.
template <class Src>
void plain(const Src& src0, const std::uint32_t* under, int under_pitch, std::uint32_t* dst, int dst_pitch, int w, int h) {
    Src src = src0;
    const bool apart = under != dst;
#if defined(__SSE2__)
    const int vw = w & ~3;
    if (vw > 0) {
        const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
        const __m128i alpha_lane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
        const __m128i amask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* u = under + static_cast<long>(y) * under_pitch;
            std::uint32_t* d = dst + static_cast<long>(y) * dst_pitch;
            for (int x = 0; x < vw; x += 4) {
                if constexpr (std::is_base_of_v<Bytes, Src>) {
                    // Sixteen of one index: clear (the target stays) or opaque (copied whole).
                    const std::uint8_t i = src.row(y)[x];
                    const std::uint32_t v = src.at(y, x), va = v >> 24;
                    if ((va == 0 || va == 255) && x + 16 <= vw && src.same16(y, x, i)) {
                        if (va == 255) {
                            const __m128i all = _mm_set1_epi32(static_cast<int>(v));
                            for (int k = 0; k < 16; k += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x + k), all);
                        } else if (apart) {
                            std::memcpy(d + x, u + x, 16 * sizeof(std::uint32_t));
                        }
                        x += 12;
                        continue;
                    }
                }
                const __m128i sp = src.load4(y, x);
                const __m128i a = _mm_and_si128(sp, amask);
                const __m128i opaque = _mm_cmpeq_epi32(a, amask), clear = _mm_cmpeq_epi32(a, zero);
                if (_mm_movemask_epi8(clear) == 0xFFFF) {
                    if (apart) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + x)));
                    continue;
                }
                if (_mm_movemask_epi8(opaque) == 0xFFFF) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sp);
                    continue;
                }
                const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + x));
                const __m128i lo = plain2(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), alpha_lane, k255);
                const __m128i hi = plain2(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), alpha_lane, k255);
                __m128i out = _mm_packus_epi16(lo, hi);
                out = _mm_or_si128(_mm_and_si128(opaque, sp), _mm_andnot_si128(opaque, out));
                out = _mm_or_si128(_mm_and_si128(clear, dp), _mm_andnot_si128(clear, out));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), out);
            }
        }
        if (vw == w) return;
        src = src.shifted(vw);
        under += vw;
        dst += vw;
        w -= vw;
    }
#endif
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* u = under + static_cast<long>(y) * under_pitch;
        std::uint32_t* d = dst + static_cast<long>(y) * dst_pitch;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t sp = src.at(y, x), a = sp >> 24;
            if (a == 0) {
                d[x] = u[x];
                continue;
            }
            if (a == 255) {
                d[x] = sp;
                continue;
            }
            const std::uint32_t dp = u[x], k = 255 - a;
            const std::uint32_t r = ((((sp >> 16) & 0xFF) * a) >> 8) + ((((dp >> 16) & 0xFF) * k) >> 8);
            const std::uint32_t g = ((((sp >> 8) & 0xFF) * a) >> 8) + ((((dp >> 8) & 0xFF) * k) >> 8);
            const std::uint32_t b = (((sp & 0xFF) * a) >> 8) + (((dp & 0xFF) * k) >> 8);
            const std::uint32_t oa = ((a * 255) >> 8) + (((dp >> 24) * k) >> 8);
            d[x] = (oa << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace

void blend_tinted(const std::uint32_t* src, int src_pitch, const std::uint32_t* under, int under_pitch, std::uint32_t* dst,
                  int dst_pitch, int w, int h, Tint tint, bool dst_alpha) {
    tinted(Words{src, src_pitch}, under, under_pitch, dst, dst_pitch, w, h, tint, dst_alpha);
}

void blend_plain(const std::uint32_t* src, int src_pitch, const std::uint32_t* under, int under_pitch, std::uint32_t* dst,
                 int dst_pitch, int w, int h) {
    plain(Words{src, src_pitch}, under, under_pitch, dst, dst_pitch, w, h);
}

void blend_like_sdl(const IndexedPixels& src, const std::uint32_t* under, int under_pitch, std::uint32_t* dst, int dst_pitch,
                    int w, int h, Tint tint, bool dst_alpha) {
    const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    auto run = [&](const auto& from) {
        if (untinted)
            plain(from, under, under_pitch, dst, dst_pitch, w, h);
        else
            tinted(from, under, under_pitch, dst, dst_pitch, w, h, tint, dst_alpha);
    };
#if defined(KL_X86_PATHS)
    if (src.shades && kHasAvx512Bw && w > 0 && h > 0) {
        shades_avx512(src.indices, src.pitch, src.palette[255] & 0x00FFFFFFu, under, under_pitch, dst, dst_pitch, w, h, tint,
                      untinted, dst_alpha);
        return;
    }
#endif
    if (src.shades)
        run(Shades{{src.indices, src.pitch}, src.palette[255] & 0x00FFFFFFu});
    else
        run(Palette{{src.indices, src.pitch}, src.palette});
}

}  // namespace kl::platform

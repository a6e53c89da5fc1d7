#include "platform/tinted_blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KL_AVX2_RUNS 1
#if __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#endif
#endif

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

inline std::uint32_t s_first(const std::uint32_t* src) { return src[0]; }

// The terms of tinted2 that depend on the source alone, for a source pixel repeated.
inline void flat_terms(__m128i flat, __m128i tint, __m128i alpha_lane, __m128i k255, __m128i& pre, __m128i& k) {
    const __m128i s = _mm_unpacklo_epi8(flat, _mm_setzero_si128());
    const __m128i m = div255(_mm_mullo_epi16(s, tint));
    const __m128i a = spread_alpha(m);
    const __m128i mul = _mm_or_si128(_mm_andnot_si128(alpha_lane, a), _mm_and_si128(alpha_lane, k255));
    pre = div255(_mm_mullo_epi16(m, mul));
    k = _mm_sub_epi16(k255, a);
}

#if defined(KL_AVX2_RUNS)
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

// glibc's record of the processor, made when the program was loaded: no CPUID run of our own
// at start-up (a virtual machine traps each one).
#if defined(CPU_FEATURE_ACTIVE)
const bool kHasAvx2 = CPU_FEATURE_ACTIVE(AVX2);
#else
const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif
#endif

// Two pixels of the untinted blend, before its opaque and clear pixels are put back.
inline __m128i plain2(__m128i s, __m128i d, __m128i alpha_lane, __m128i k255) {
    const __m128i a = spread_alpha(s);
    const __m128i src = _mm_or_si128(_mm_andnot_si128(alpha_lane, s), _mm_and_si128(alpha_lane, k255));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(src, a), 8), _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(k255, a)), 8));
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

}  // namespace

void blend_tinted(const std::uint32_t* src, int src_pitch, const std::uint32_t* under, int under_pitch, std::uint32_t* dst,
                  int dst_pitch, int w, int h, Tint tint, bool dst_alpha) {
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
        __m128i flat = _mm_set1_epi32(static_cast<int>(s_first(src)));
        __m128i flat_pre, flat_k;
        flat_terms(flat, tv, alpha_lane, k255, flat_pre, flat_k);
        int flat_alpha = 255 - _mm_extract_epi16(flat_k, 3);
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* s = src + static_cast<long>(y) * src_pitch;
            const std::uint32_t* u = under + static_cast<long>(y) * under_pitch;
            std::uint32_t* d = dst + static_cast<long>(y) * dst_pitch;
            for (int x = 0; x < vw; x += 4) {
                const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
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
                    } while (n < vw && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n)), flat)) == 0xFFFF);
                    x = n - 4;
                    continue;
                }
#if defined(KL_AVX2_RUNS)
                if (kHasAvx2) {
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
        src += vw;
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
        const std::uint32_t* s = src + static_cast<long>(y) * src_pitch;
        const std::uint32_t* u = under + static_cast<long>(y) * under_pitch;
        std::uint32_t* d = dst + static_cast<long>(y) * dst_pitch;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t sp = s[x], dp = u[x];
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

void blend_plain(const std::uint32_t* src, int src_pitch, const std::uint32_t* under, int under_pitch, std::uint32_t* dst,
                 int dst_pitch, int w, int h) {
    const bool apart = under != dst;
#if defined(__SSE2__)
    const int vw = w & ~3;
    if (vw > 0) {
        const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
        const __m128i alpha_lane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
        const __m128i amask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* s = src + static_cast<long>(y) * src_pitch;
            const std::uint32_t* u = under + static_cast<long>(y) * under_pitch;
            std::uint32_t* d = dst + static_cast<long>(y) * dst_pitch;
            for (int x = 0; x < vw; x += 4) {
                const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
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
        src += vw;
        under += vw;
        dst += vw;
        w -= vw;
    }
#endif
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* s = src + static_cast<long>(y) * src_pitch;
        const std::uint32_t* u = under + static_cast<long>(y) * under_pitch;
        std::uint32_t* d = dst + static_cast<long>(y) * dst_pitch;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t sp = s[x], a = sp >> 24;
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

}  // namespace kl::platform

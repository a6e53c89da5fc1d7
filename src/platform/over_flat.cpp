/*
 * Maps a row of source alphas straight to finished pixels through a 256-entry table, one entry for
 * each alpha. The blend method looks among its kept tables for one made with the same tint, under
 * colour and dst_alpha, and otherwise builds it with a single blend_tinted call over a row holding
 * all the alphas. The rows then go through AVX-512, or through steps of sixteen, eight and one
 * pixel, with equal results. The target is not read, so a wrong `under` gives wrong pixels without
 * any sign of it.
 */
#include "platform/over_flat.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/cpu_features.h"

namespace kl::platform {
namespace {

#if defined(KL_X86_PATHS)
// Sixty-four pixels looked up at once, where the processor permutes bytes across a register
// (AVX-512 VBMI): each channel's 256 results lie in four registers, picked by the alphas' low
// seven bits from two of them and by the top bit between the two picks; the alphas are first
// put in the order that makes the channels, interleaved within 128-bit lanes, whole pixels in
// order. Exactly the table's results.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void look_up_64s(const std::uint8_t (&channel)[4][256],
                                                                        const std::uint8_t* alpha, int alpha_pitch,
                                                                        std::uint32_t* dst, int dst_pitch, int w, int h,
                                                                        bool keep_clear) {
    // Register t[c][k] holds entries 64k to 64k + 63 of channel c.
    __m512i t[4][4];
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k) t[c][k] = _mm512_loadu_si512(channel[c] + 64 * k);
    // The unpacks below work inside each 128-bit lane, so lane 0 has to start with alphas 0-3,
    // 16-19, 32-35 and 48-51. After the two rounds of unpacking, out[0] then holds pixels 0-15,
    // out[1] 16-31, and so on.
    alignas(64) std::uint8_t order[64];
    for (int lane = 0; lane < 4; ++lane)
        for (int q = 0; q < 4; ++q)
            for (int j = 0; j < 4; ++j) order[lane * 16 + q * 4 + j] = static_cast<std::uint8_t>(q * 16 + lane * 4 + j);
    const __m512i in_order = _mm512_load_si512(order);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* a = alpha + static_cast<long>(y) * alpha_pitch;
        std::uint32_t* d = dst + static_cast<long>(y) * dst_pitch;
        for (int x = 0; x < w; x += 64) {
            const int n = std::min(64, w - x);
            // A full block has its own case because shifting a 64-bit one by 64 is undefined. A
            // tail of 5 gives 0x1F, and the masked load leaves bytes past the row alone.
            const __mmask64 m = n == 64 ? ~__mmask64{0} : (__mmask64{1} << n) - 1;
            const __m512i v = _mm512_maskz_loadu_epi8(m, a + x);
            // Bytes masked off were loaded as zero, so a short tail counts as clear when its own
            // pixels are.
            if (keep_clear && _mm512_test_epi8_mask(v, v) == 0) continue;
            const __m512i p = _mm512_maskz_permutexvar_epi8(~__mmask64{0}, in_order, v);
            // Alpha 200 has low bits 72, which pick byte 8 of t[c][1] and of t[c][3]; its top bit
            // takes the second, entry 192 + 8.
            const __mmask64 high = _mm512_movepi8_mask(p);
            __m512i ch[4];
            for (int c = 0; c < 4; ++c)
                ch[c] = _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(t[c][0], p, t[c][1]),
                                               _mm512_permutex2var_epi8(t[c][2], p, t[c][3]));
            const __m512i bg_lo = _mm512_unpacklo_epi8(ch[0], ch[1]), bg_hi = _mm512_unpackhi_epi8(ch[0], ch[1]);
            const __m512i ra_lo = _mm512_unpacklo_epi8(ch[2], ch[3]), ra_hi = _mm512_unpackhi_epi8(ch[2], ch[3]);
            const __m512i out[4] = {_mm512_unpacklo_epi16(bg_lo, ra_lo), _mm512_unpackhi_epi16(bg_lo, ra_lo),
                                    _mm512_unpacklo_epi16(bg_hi, ra_hi), _mm512_unpackhi_epi16(bg_hi, ra_hi)};
            // With n = 20 the first store writes 16 pixels and the second 4 under mask 0xF; then
            // the loop ends, so nothing beyond w is touched.
            for (int q = 0; q < 4 && q * 16 < n; ++q) {
                const int left = n - q * 16;
                const __mmask16 mq = left >= 16 ? static_cast<__mmask16>(0xFFFF) : static_cast<__mmask16>((1u << left) - 1);
                _mm512_mask_storeu_epi32(d + x + q * 16, mq, out[q]);
            }
        }
    }
}
#endif

}  // namespace

// Stops at the first visible pixel that is not white. The colour under alpha 0 is ignored:
// 0x00123456 passes, 0x01FFFFFE fails. An empty rectangle gives true. The pitch counts pixels, not
// bytes.
bool white_throughout(const std::uint32_t* src, int src_pitch, int w, int h) {
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* s = src + static_cast<long>(y) * src_pitch;
        for (int x = 0; x < w; ++x)
            if ((s[x] >> 24) != 0 && (s[x] & 0x00FFFFFFu) != 0x00FFFFFFu) return false;
    }
    return true;
}

// The two pitches differ in unit: alpha_pitch counts bytes, dst_pitch counts 32-bit pixels.
void OverFlat::blend(const std::uint8_t* alpha, int alpha_pitch, std::uint32_t* dst, int dst_pitch, int w, int h, Tint tint,
                     std::uint32_t under, bool dst_alpha, bool holds_under) {
    Table* t = nullptr;
    // `made` has to be tested, since an unused slot's zero key would otherwise match a call with
    // those same values.
    for (Table& k : tables_)
        if (k.made && k.under == under && k.dst_alpha == dst_alpha && k.tint.r == tint.r && k.tint.g == tint.g &&
            k.tint.b == tint.b && k.tint.a == tint.a) {
            t = &k;
            break;
        }
    if (t == nullptr) {
        t = &tables_[next_];
        // Slots are refilled in turn and a hit does not move next_, so a fifth key replaces the
        // table made longest ago, however often it is used.
        next_ = (next_ + 1) % tables_.size();
        std::array<std::uint32_t, 256> white;
        for (std::uint32_t a = 0; a < 256; ++a) white[a] = (a << 24) | 0x00FFFFFFu;
        // The row is blended in place, so it must hold the under colour before the call.
        t->values.fill(under);
        blend_tinted(white.data(), 256, t->values.data(), 256, 256, 1, tint, dst_alpha);
        // The byte planes serve the AVX-512 path: 0xFF102030 is split into 0x30, 0x20, 0x10 and
        // 0xFF.
        for (int c = 0; c < 4; ++c)
            for (std::size_t a = 0; a < 256; ++a) t->channels[c][a] = static_cast<std::uint8_t>(t->values[a] >> (8 * c));
        t->under = under;
        t->tint = tint;
        t->dst_alpha = dst_alpha;
        t->made = true;
    }
    const std::array<std::uint32_t, 256>& table = t->values;
    // A line of text is mostly clear: eight clear pixels at a time take the clear result, or
    // are left as they are where that is what the target holds.
    const std::uint32_t clear = table[0], solid = table[255];
    // The caller's word alone is not enough: if the clear entry differs from `under`, clear pixels
    // still have to be written.
    const bool keep_clear = holds_under && clear == under;
#if defined(KL_X86_PATHS)
    if (kHasBytePermutes) {
        look_up_64s(t->channels, alpha, alpha_pitch, dst, dst_pitch, w, h, keep_clear);
        return;
    }
#endif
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
                for (int k = 0; k < 16; ++k) d[x + k] = table[a[x + k]];
            }
        }
#endif
        // After the SSE2 loop at most one group of eight is left: a width of 29 goes as 16, 8 and
        // 5. Without SSE2 this loop does the bulk.
        for (; x + 8 <= w; x += 8) {
            std::uint64_t eight;
            // Copying avoids an unaligned or wrongly typed read; all zeros and all ones look the
            // same in either byte order.
            std::memcpy(&eight, a + x, 8);
            if (eight == 0) {
                if (keep_clear) continue;
                for (int k = 0; k < 8; ++k) d[x + k] = clear;
            } else if (eight == ~std::uint64_t{0}) {  // inside a letter's stroke
                for (int k = 0; k < 8; ++k) d[x + k] = solid;
            } else {
                for (int k = 0; k < 8; ++k) d[x + k] = table[a[x + k]];
            }
        }
        for (; x < w; ++x) d[x] = table[a[x]];
    }
}

}  // namespace kl::platform

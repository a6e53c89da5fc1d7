// The direct blends must give SDL's own result for every pixel: random pixels of every alpha
// over random targets, for tints with and without alpha and for no tint at all (SDL's other
// blitter), into ARGB8888 and RGB888 targets.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/tinted_blend.h"

namespace kl::test {
namespace {

TEST(TintedBlend, GivesSdlsOwnResultForEveryPixel) {
    constexpr int kW = 259, kH = 64;  // each row has every source alpha, and a width not of fours
    std::mt19937 rng(7);
    const platform::Tint tints[] = {{0, 0, 0, 255},     {255, 0, 0, 255},    {128, 0, 128, 77}, {0, 0, 255, 26},
                                    {255, 255, 255, 128}, {17, 200, 99, 255}, {1, 2, 3, 1},     {254, 255, 255, 254},
                                    {255, 255, 255, 255}};
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        ASSERT_TRUE(src && dst) << SDL_GetError();
        for (const platform::Tint& t : tints) {
            auto* sp = static_cast<std::uint32_t*>(src->pixels);
            auto* dp = static_cast<std::uint32_t*>(dst->pixels);
            std::vector<std::uint32_t> mine(static_cast<std::size_t>(kW * kH));
            for (int i = 0; i < kW * kH; ++i) {
                // Runs of equal pixels too, as flat patches have: short ones above, in the lower
                // half runs of 8 and of 40 (whole groups of four and of eight pixels alike, and
                // changing).
                const bool run = i > 0 && (i / kW < kH / 2 ? i % 7 == 0 : i / kW < 3 * kH / 4 ? i % 8 != 0 : i % 40 != 0);
                sp[i] = run ? sp[i - 1] : ((rng() & 0x00FFFFFFu) | (static_cast<std::uint32_t>(i % kW) << 24));
                // The last rows: runs of 40 clear and opaque pixels in turn, which skip the arithmetic.
                if (!run && i / kW >= 7 * kH / 8) sp[i] = (sp[i] & 0x00FFFFFFu) | ((i / 40) % 2 ? 0u : 0xFF000000u);
                dp[i] = (i % 5 == 0 && i > 0) ? dp[i - 1] : (format == SDL_PIXELFORMAT_RGB888 ? rng() & 0x00FFFFFFu : rng());
                mine[static_cast<std::size_t>(i)] = dp[i];
            }
            // Also blended over a copy of the target into another buffer (each pixel written).
            std::vector<std::uint32_t> apart(mine.size(), 0x5A5A5A5Au);
            platform::blend_like_sdl(sp, kW, mine.data(), kW, apart.data(), kW, kW, kH, t, format == SDL_PIXELFORMAT_ARGB8888);
            platform::blend_like_sdl(sp, kW, mine.data(), kW, kW, kH, t, format == SDL_PIXELFORMAT_ARGB8888);
            EXPECT_EQ(apart, mine) << "blended over a copy";
            SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(src, t.r, t.g, t.b);
            SDL_SetSurfaceAlphaMod(src, t.a);
            ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0) << SDL_GetError();
            long differ = 0;
            for (int i = 0; i < kW * kH; ++i) differ += dp[i] != mine[static_cast<std::size_t>(i)];
            EXPECT_EQ(differ, 0) << "tint " << int(t.r) << "," << int(t.g) << "," << int(t.b) << " alpha " << int(t.a)
                                 << (format == SDL_PIXELFORMAT_RGB888 ? " into RGB888" : " into ARGB8888");
        }
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
    }
}


// Read through a palette (the atlas's pages of one byte a pixel), the blends must give what
// they give for the pixels the indices stand for: shades of one colour and a palette of its own,
// with runs of one index and every index, tinted and not, into either target, in place and
// over a copy; at widths that end within a group of four or of sixteen, and below either.
TEST(TintedBlend, IndexedPixelsBlendAsThePixelsTheyStandFor) {
    constexpr int kW = 259, kH = 16;
    std::mt19937 rng(11);
    std::vector<std::uint32_t> shades(256), own(256);
    for (std::uint32_t a = 0; a < 256; ++a) shades[a] = a == 0 ? 0x00FFFFFFu : (a << 24) | 0x3366CCu;
    own[0] = 0x00FFFFFFu;
    for (std::size_t i = 1; i < 256; ++i) own[i] = i % 4 == 0 ? rng() | 0xFF000000u : rng();
    // Short runs in the upper half; below, runs of 40 (whole sixteens of one index): clear,
    // opaque (index 4, 255) and see-through ones.
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(kW * kH));
    const std::uint8_t long_runs[] = {0, 4, 255, 7, 0, 130};
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = i / kW >= kH / 2   ? long_runs[(i / 40) % 6]
                     : i > 0 && i % 9 < 5 ? indices[i - 1]
                                          : static_cast<std::uint8_t>(i % 3 == 0 ? 0 : rng());
    for (const bool one_colour : {true, false}) {
        const std::vector<std::uint32_t>& palette = one_colour ? shades : own;
        std::vector<std::uint32_t> pixels(indices.size());
        for (std::size_t i = 0; i < indices.size(); ++i) pixels[i] = palette[indices[i]];
        const platform::IndexedPixels from{indices.data(), kW, palette.data(), one_colour};
        for (const platform::Tint t : {platform::Tint{255, 255, 255, 255}, platform::Tint{128, 0, 200, 255}, platform::Tint{9, 99, 199, 77}})
            for (const bool dst_alpha : {true, false})
                for (const int w : {kW, 1, 3, 15, 17, 35}) {
                    std::vector<std::uint32_t> under(pixels.size());
                    for (std::uint32_t& u : under) u = dst_alpha ? rng() : rng() & 0x00FFFFFFu;
                    std::vector<std::uint32_t> want = under, got = under, apart(under.size(), 0x5A5A5A5Au);
                    platform::blend_like_sdl(pixels.data(), kW, want.data(), kW, w, kH, t, dst_alpha);
                    // Over a copy, only the columns within the width are written.
                    std::vector<std::uint32_t> want_apart = apart;
                    for (std::size_t i = 0; i < want.size(); ++i)
                        if (static_cast<int>(i % kW) < w) want_apart[i] = want[i];
                    platform::blend_like_sdl(from, got.data(), kW, got.data(), kW, w, kH, t, dst_alpha);
                    platform::blend_like_sdl(from, under.data(), kW, apart.data(), kW, w, kH, t, dst_alpha);
                    EXPECT_EQ(got, want) << (one_colour ? "shades" : "own palette") << " tint alpha " << int(t.a) << " width " << w;
                    EXPECT_EQ(apart, want_apart) << "over a copy, width " << w;
                }
    }
}

}  // namespace
}  // namespace kl::test

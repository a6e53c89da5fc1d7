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

}  // namespace
}  // namespace kl::test

// A text over one colour, looked up from its alphas (a byte a pixel), must be the tinted blend's own result:
// every alpha, tints with and without red, over the light and the dark backdrop, into ARGB8888
// and RGB888 targets; and only a source that is white throughout may be looked up.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/over_flat.h"
#include "platform/tinted_blend.h"

namespace kl::test {
namespace {

TEST(OverFlat, GivesTheTintedBlendsResultForEveryAlpha) {
    constexpr int kW = 257, kH = 3;  // every alpha in each row, and a width not of fours
    std::vector<std::uint32_t> src(kW * kH);
    for (int i = 0; i < kW * kH; ++i) src[static_cast<std::size_t>(i)] = (static_cast<std::uint32_t>((i * 7) % 256) << 24) | 0x00FFFFFFu;
    src[5] = 0;  // a clear pixel may have any colour
    for (int i = 16; i < 32; ++i) src[static_cast<std::size_t>(i)] = 0x00FFFFFFu;  // a clear run, as between words
    for (int i = kW + 64; i < kW + 192; ++i) src[static_cast<std::size_t>(i)] = 0x00FFFFFFu;  // sixty-four and more clear
    for (int i = 2 * kW + 128; i < 2 * kW + 192; ++i) src[static_cast<std::size_t>(i)] = 0xFFFFFFFFu;  // inside a stroke
    ASSERT_TRUE(platform::white_throughout(src.data(), kW, kW, kH));
    std::vector<std::uint8_t> alpha(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) alpha[i] = static_cast<std::uint8_t>(src[i] >> 24);
    // One blender throughout, its tables kept: the first tint comes back after others, as the
    // month's list alternates its holidays' and observances' colours.
    platform::OverFlat over;
    const platform::Tint tints[] = {{180, 35, 24, 255}, {71, 85, 105, 255}, {255, 255, 255, 255}, {180, 35, 24, 255}};
    for (const bool dst_alpha : {true, false})
        for (const std::uint32_t under : {0xFFEEF1F6u, 0xFF1B2230u, 0x00EEF1F6u})
            for (const platform::Tint& t : tints) {
                std::vector<std::uint32_t> blended(src.size(), dst_alpha ? under : under & 0x00FFFFFFu), looked_up(src.size(), 0x5A5A5A5Au);
                platform::blend_tinted(src.data(), kW, blended.data(), kW, kW, kH, t, dst_alpha);
                over.blend(alpha.data(), kW, looked_up.data(), kW, kW, kH, t, dst_alpha ? under : under & 0x00FFFFFFu, dst_alpha);
                EXPECT_EQ(looked_up, blended) << "tint " << int(t.r) << "," << int(t.g) << "," << int(t.b) << " over " << std::hex
                                              << under << (dst_alpha ? " into ARGB8888" : " into RGB888");
                // A narrower place (a text cut by its damaged rectangle) ends where it ends.
                for (const int w : {47, 50}) {
                    std::vector<std::uint32_t> narrow_blended(src.size(), 0x5A5A5A5Au), narrow(src.size(), 0x5A5A5A5Au);
                    for (int i = 0; i < kW * kH; ++i)
                        if (i % kW < w) narrow_blended[static_cast<std::size_t>(i)] = blended[static_cast<std::size_t>(i)];
                    over.blend(alpha.data(), kW, narrow.data(), kW, w, kH, t, dst_alpha ? under : under & 0x00FFFFFFu, dst_alpha);
                    EXPECT_EQ(narrow, narrow_blended) << w << " wide";
                }
                // Over a target that already holds the colour, clear pixels may be left: the same result.
                std::vector<std::uint32_t> kept(src.size(), dst_alpha ? under : under & 0x00FFFFFFu);
                over.blend(alpha.data(), kW, kept.data(), kW, kW, kH, t, dst_alpha ? under : under & 0x00FFFFFFu, dst_alpha, true);
                EXPECT_EQ(kept, blended) << "kept, tint " << int(t.r) << "," << int(t.g) << "," << int(t.b) << " over " << std::hex
                                         << under << (dst_alpha ? " into ARGB8888" : " into RGB888");
            }
    src[kW + 9] = 0x80FF0000u;  // a red pixel that shows
    EXPECT_FALSE(platform::white_throughout(src.data(), kW, kW, kH));
}

}  // namespace
}  // namespace kl::test

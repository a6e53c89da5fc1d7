// Frames are painted into the atlas as they are first needed: what was placed earlier must
// survive what comes later, and a picture must not depend on what was drawn before it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <utility>
#include <vector>

#include "images/catalogue.h"
#include "pixels.h"
#include "platform/atlas.h"
#include "platform/raster.h"
#include "platform/strip_surface.h"
#include "painters/strip_painter.h"
#include "support/harness.h"

namespace kl::test {
namespace {

struct Placed {
    int page, x0, y0, x1, y1;  // with the one-pixel gutter
};

// The fonts and a software renderer, as the window's software path paints with.
class Atlas : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        fonts_ = platform::Fonts::load(error);
        ASSERT_TRUE(fonts_) << error;
        renderer_ = SDL_CreateSoftwareRenderer(target_.get());
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    }

    std::shared_ptr<platform::Fonts> fonts_;
    platform::SurfacePtr target_ = platform::make_surface(64, 64);
    SDL_Renderer* renderer_ = nullptr;
};

// Every frame of every strip, at the window's usual scale: no two pieces (gutters included)
// may share a pixel of a page, and every piece lies inside its page.
TEST_F(Atlas, PiecesPaintedOnDemandNeverOverlap) {
    std::string error;
    {
        platform::Atlas atlas;
        std::string warnings;
        ASSERT_TRUE(atlas.build(renderer_, *fonts_, 62.0 / 45, Language::en, "", warnings, error)) << error;
        std::vector<Placed> placed;
        for (const StripInfo* strip : images::all_strips())
            for (int f = 0; f < strip->frames; ++f)
                if (const platform::AtlasEntry* e = atlas.find(strip, f))
                    placed.push_back({e->page, e->sx - 1, e->sy - 1, e->sx + e->sw + 1, e->sy + e->sh + 1});
        ASSERT_GT(placed.size(), 100u);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const Placed& a = placed[i];
            int w = 0, h = 0;
            atlas.page_size(a.page, w, h);
            EXPECT_TRUE(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= w && a.y1 <= h) << "piece " << i << " leaves page " << a.page;
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                const Placed& b = placed[j];
                if (a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
                    ADD_FAILURE() << "pieces " << i << " and " << j << " overlap on page " << a.page;
            }
        }
    }
}

// On a software renderer most pieces are kept as a byte a pixel into a palette: read back,
// every piece must be its painted pixels exactly, whichever way it was stored, in both
// languages (the Burmese words are other glyphs) and at a scale where the cells grow.
TEST_F(Atlas, PiecesReadBackAsPainted) {
    std::string error;
    for (const auto& [scale, language] : {std::pair{1.0, Language::en}, std::pair{62.0 / 45, Language::my}}) {
        SCOPED_TRACE(scale);
        platform::Atlas atlas;
        std::string warnings;
        ASSERT_TRUE(atlas.build(renderer_, *fonts_, scale, language, "", warnings, error)) << error;
        int indexed = 0, pieces = 0;
        for (const StripInfo* strip : images::all_strips()) {
            const platform::PixelSize px = platform::frame_pixels(*strip, scale);
            platform::SurfacePtr painted = platform::make_surface(px.w, px.h);
            for (int f = 0; f < strip->frames; ++f) {
                const platform::AtlasEntry* e = atlas.find(strip, f);
                if (e == nullptr) continue;
                ASSERT_TRUE(platform::paint_frame_into(painted.get(), *strip, f, language, *fonts_));
                const int x0 = static_cast<int>(std::lround(e->lx * px.w / strip->w));
                const int y0 = static_cast<int>(std::lround(e->ly * px.h / strip->h));
                int pitch = 0;
                const std::uint32_t* pixels = atlas.page_pixels(e->page, pitch);
                const std::uint8_t* indices = pixels == nullptr ? atlas.page_indices(e->page, pitch) : nullptr;
                ASSERT_TRUE(pixels != nullptr || indices != nullptr);
                ++pieces;
                indexed += indices != nullptr;
                long differ = 0;
                for (int y = 0; y < e->sh; ++y)
                    for (int x = 0; x < e->sw; ++x) {
                        const std::size_t at = static_cast<std::size_t>(e->sy + y) * static_cast<std::size_t>(pitch) +
                                               static_cast<std::size_t>(e->sx + x);
                        const std::uint32_t kept = pixels != nullptr ? pixels[at] : e->palette[indices[at]];
                        const std::uint32_t want = reinterpret_cast<const std::uint32_t*>(
                            static_cast<const std::uint8_t*>(painted->pixels) + (y0 + y) * painted->pitch)[x0 + x];
                        differ += kept != want;
                    }
                EXPECT_EQ(differ, 0) << strip->name << " frame " << f;
            }
        }
        EXPECT_GT(indexed, pieces / 2) << "pieces kept as indices";
    }
}

// A month shown after others, on a canvas that painted them, looks as on a fresh canvas.
TEST_F(Atlas, PictureDoesNotDependOnWhatWasDrawnBefore) {
    TempFolder folder;
    CalendarRun run({2016, 4, 13}, folder.path());
    std::string error;
    auto used = platform::OffscreenCanvas::create("", 1.0, error);
    ASSERT_TRUE(used) << error;
    auto step = [&](const char* script) {
        run.script(script);
        used->draw(run.session().last_frame());
    };
    step("frame 30\n");
    step("press 400 620\nrelease 400 620\nframe 20\n");
    step("key Right\nframe 30\n");
    step("key PageDown\nframe 30\n");
    step("press 1220 697\nrelease 1220 697\nframe 20\n");
    auto fresh = platform::OffscreenCanvas::create("", 1.0, error);
    ASSERT_TRUE(fresh) << error;
    fresh->draw(run.session().last_frame());
    const platform::Picture a = used->picture(), b = fresh->picture();
    ASSERT_EQ(a.argb.size(), b.argb.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.argb.size(); ++i) differ += a.argb[i] != b.argb[i];
    EXPECT_EQ(differ, 0u);
}

}  // namespace
}  // namespace kl::test

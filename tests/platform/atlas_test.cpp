// Frames are painted into the atlas as they are first needed: what was placed earlier must
// survive what comes later, and a picture must not depend on what was drawn before it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "images/catalogue.h"
#include "pixels.h"
#include "platform/atlas.h"
#include "platform/raster.h"
#include "support/harness.h"

namespace kl::test {
namespace {

struct Placed {
    int page, x0, y0, x1, y1;  // with the one-pixel gutter
};

// Every frame of every strip, at the window's usual scale: no two pieces (gutters included)
// may share a pixel of a page, and every piece lies inside its page.
TEST(Atlas, PiecesPaintedOnDemandNeverOverlap) {
    std::string error;
    std::shared_ptr<platform::Fonts> fonts = platform::Fonts::load(error);
    ASSERT_TRUE(fonts) << error;
    platform::SurfacePtr target = platform::make_surface(64, 64);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        platform::Atlas atlas;
        std::string warnings;
        ASSERT_TRUE(atlas.build(renderer, *fonts, 62.0 / 45, Language::en, "", warnings, error)) << error;
        std::vector<Placed> placed;
        for (const StripInfo* strip : images::all_strips())
            for (int f = 0; f < strip->frames; ++f)
                if (const platform::AtlasEntry* e = atlas.find(strip, f))
                    placed.push_back({e->page, e->sx - 1, e->sy - 1, e->sx + e->sw + 1, e->sy + e->sh + 1});
        ASSERT_GT(placed.size(), 100u);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const Placed& a = placed[i];
            int w = 0, h = 0;
            SDL_QueryTexture(atlas.page(a.page), nullptr, nullptr, &w, &h);
            EXPECT_TRUE(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= w && a.y1 <= h) << "piece " << i << " leaves page " << a.page;
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                const Placed& b = placed[j];
                if (a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
                    ADD_FAILURE() << "pieces " << i << " and " << j << " overlap on page " << a.page;
            }
        }
    }
    SDL_DestroyRenderer(renderer);
}

// A month shown after others, on a canvas that painted them, looks as on a fresh canvas.
TEST(Atlas, PictureDoesNotDependOnWhatWasDrawnBefore) {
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

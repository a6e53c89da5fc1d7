// Only what changed is drawn again: a canvas that keeps its pixels and draws the changed
// rectangles must show, after every frame of every gesture, what a whole draw shows.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "images/catalogue.h"
#include "layout/view_layout.h"
#include "platform/damage.h"
#include "platform/fonts.h"
#include "platform/frame_renderer.h"
#include "platform/raster.h"
#include "painters/view.h"
#include "support/harness.h"

namespace kl::test {
namespace {

using platform::find_damage;
using platform::Placed;

// An output `w` x `h` logical pixels at `scale` (the canvas letter-boxed, or laid out upright
// when taller than wide).
struct Shape {
    double scale;
    int w = platform::kCanvasW, h = platform::kCanvasH;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.w << "x" << s.h << " at " << s.scale; }

// A software renderer on a surface of that output, as the headless run and the window's
// software path draw: fills and copies made directly in the surface, or (`direct` unset)
// every one of them through SDL, as on any other renderer.
struct Target {
    Target(std::shared_ptr<platform::Fonts> fonts, const Shape& shape, bool direct) {
        const int w = static_cast<int>(std::lround(shape.w * shape.scale));
        const int h = static_cast<int>(std::lround(shape.h * shape.scale));
        surface = platform::make_surface(w, h);
        renderer = SDL_CreateSoftwareRenderer(surface.get());
        frames = std::make_unique<platform::FrameRenderer>(renderer, std::move(fonts), "");
        if (direct) frames->draw_into([s = surface.get()] { return s; });
        platform::View view = platform::View::fit(w, h);
        const double k = view.scale / shape.scale;
        layout = layout::ViewLayout::make(shape.w, shape.h, {k, k, view.left / shape.scale, view.top / shape.scale});
        layout.set_pixel_scale(shape.scale);
        if (layout.portrait()) view = platform::View::upright(shape.w, shape.h, shape.scale, layout.band_top(), layout.band_bottom());
        std::string error;
        if (!frames->set_view(view, true, error)) throw std::runtime_error(error);
    }
    ~Target() {
        frames.reset();
        SDL_DestroyRenderer(renderer);
    }
    const std::vector<SDL_Rect>& draw(const DrawList& frame, bool whole) {
        if (whole) frames->invalidate();
        layout.place(frame, placed);
        const std::vector<SDL_Rect>& changed = frames->draw(placed, true);
        SDL_RenderFlush(renderer);
        return changed;
    }
    platform::SurfacePtr surface;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<platform::FrameRenderer> frames;
    layout::ViewLayout layout;
    DrawList placed;
};


class DrawingOnlyWhatChanged : public ::testing::TestWithParam<Shape> {};

// Each gesture one frame at a time: month and year steps (a week more or less in the grid),
// the page toggle, the menu and the chooser sliding in and out, a drag of the swipe handle
// (every frame of a finger moving 15 px a frame, drawn over the layer the handle moves on),
// the day card over either half of the grid. The picture kept and drawn directly must be the
// one SDL draws whole.
TEST_P(DrawingOnlyWhatChanged, ShowsWhatAWholeDrawShowsAfterEveryFrame) {
    std::string error;
    std::shared_ptr<platform::Fonts> fonts = platform::Fonts::load(error);
    ASSERT_TRUE(fonts) << error;
    Target kept(fonts, GetParam(), true), whole(fonts, GetParam(), false);
    TempFolder folder;
    CalendarRun run({2016, 4, 13}, folder.path());
    struct Gesture {
        std::string what;
        std::string input;
        int frames;
    };
    std::vector<Gesture> gestures = {
        {"start", "", 12},
        {"next month", "key Right\n", 2},
        {"next year", "key PageDown\n", 2},
        {"page toggle", "press 400 620\nrelease 400 620\n", 3},
        {"menu opens", "press 1220 697\nrelease 1220 697\n", 14},
        {"chooser opens", "press 1100 270\nrelease 1100 270\n", 14},
        {"menu closes", "press 1220 697\nrelease 1220 697\n", 14},
        {"handle dragged", "press 600 400\nmove 560 380\nframe\nmove 520 300\nframe\nmove 700 420\n", 3},
        {"swipe ends", "move 300 380\nframe\nrelease 300 380\n", 3},
        {"back to today", "key Home\n", 2},
        {"a day's card opens", "press 810 360\nrelease 810 360\n", 2},
        {"another day's card", "press 90 450\nrelease 90 450\n", 2},
        {"the card closes", "press 700 630\nrelease 700 630\n", 2},
        {"a finger on the grid", "press 600 300\n", 1},
    };
    // Months a frame apart, back and forth (a key held): the front stays, kept in a layer, and
    // the list's old lines are given their backdrop back where the new ones do not reach.
    for (int i = 1; i <= 4; ++i) gestures.insert(gestures.begin() + 3, {"month step " + std::to_string(i), i % 2 ? "key Left\n" : "key Right\n", 1});
    for (int i = 1; i <= 10; ++i)
        gestures.push_back({"drag step " + std::to_string(i), "move " + std::to_string(600 - 4 * i) + " " + std::to_string(300 + 15 * i) + "\n", 1});
    gestures.push_back({"the finger lifts", "release 560 450\n", 3});
    for (const auto& g : gestures) {
        run.script(g.input);
        for (int f = 0; f < g.frames; ++f) {
            run.frames(1);
            const DrawList& frame = run.session().last_frame();
            kept.draw(frame, false);
            whole.draw(frame, true);
            ASSERT_EQ(platform::differing_pixels(kept.surface.get(), whole.surface.get()), 0)
                << g.what << ", frame " << f + 1 << " at " << ::testing::PrintToString(GetParam());
        }
    }
}

// A phone upright as well: its list of the month's days is drawn over the backdrop alone. At 1
// pixel a point its lunar day is one piece, the clear rows between the phase and the digits
// skipped as it is blended.
INSTANTIATE_TEST_SUITE_P(Scales, DrawingOnlyWhatChanged,
                         ::testing::Values(Shape{1.0}, Shape{62.0 / 45}, Shape{2.0, 390, 844}, Shape{1.0, 390, 844}));

// The rectangles themselves: nothing when nothing visible changed, both places of a moved
// command, and a resampled copy that a change reaches into is taken in whole.
TEST(Damage, CoversWhatChangedAndOnlyThat) {
    const StripInfo* strip = images::all_strips().front();
    auto quad = [&](double x) {
        DrawList l;
        l.quad({strip, 0, x, 0, 1, 1, {255, 255, 255}, 1});
        return l;
    };
    const SDL_Rect out{0, 0, 1260, 720};
    std::vector<SDL_Rect> damage;
    auto area = [&] {
        long a = 0;
        for (const SDL_Rect& r : damage) a += static_cast<long>(r.w) * r.h;
        return a;
    };

    // Off the output both times (a menu bar moving to its rest): nothing to draw.
    find_damage(quad(1960), {{{0, 0, 0, 0}, false}}, quad(2160), {{{0, 0, 0, 0}, false}}, out, damage);
    EXPECT_TRUE(damage.empty());

    // The same command in the same place: nothing.
    find_damage(quad(10), {{{10, 0, 50, 40}, false}}, quad(10), {{{10, 0, 50, 40}, false}}, out, damage);
    EXPECT_TRUE(damage.empty());

    // Moved far: where it was and where it is, clipped to the output.
    find_damage(quad(10), {{{10, 0, 50, 40}, false}}, quad(1240), {{{1240, 0, 50, 40}, false}}, out, damage);
    ASSERT_EQ(damage.size(), 2u);
    EXPECT_EQ(area(), 50 * 40 + 20 * 40);

    // A week more: the new command alone, even though every later one shifted in the list.
    DrawList before = quad(10), after = quad(10);
    after.cmds.insert(after.cmds.begin(), before.cmds.front());
    after.cmds.front().quad.x = 400;
    find_damage(before, {{{10, 0, 50, 40}, false}}, after, {{{400, 0, 50, 40}, false}, {{10, 0, 50, 40}, false}}, out,
                damage);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0].x, 400);

    // A resampled copy (unchanged) that the changed one overlaps is drawn whole.
    DrawList two = quad(10), two_moved = quad(12);
    two.quad({strip, 0, 100, 0, 2, 2, {255, 255, 255}, 1});
    two_moved.quad({strip, 0, 100, 0, 2, 2, {255, 255, 255}, 1});
    find_damage(two, {{{10, 0, 50, 40}, false}, {{40, 0, 200, 160}, true}}, two_moved,
                {{{12, 0, 50, 40}, false}, {{40, 0, 200, 160}, true}}, out, damage);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0].x, 10);
    EXPECT_EQ(damage[0].x + damage[0].w, 240);
    EXPECT_EQ(damage[0].h, 160);
}

}  // namespace
}  // namespace kl::test

// Starting the frontend without a display, and the folders the platform chooses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/frontend.h"
#include "platform/offscreen.h"
#include "pixels.h"
#include "platform/platform.h"
#include "support/harness.h"

namespace kl::test {
namespace {

// Runs with the display variables removed, and puts them back afterwards.
class NoDisplay : public ::testing::Test {
protected:
    NoDisplay() {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    ~NoDisplay() override {
        for (auto& [name, value] : saved_)
            if (value) setenv(name, value->c_str(), 1);
    }

private:
    static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(NoDisplay, HeadlessFrontendWritesTheFrameAsPng) {
    TempFolder folder;
    FrontendOptions options;
    options.headless = true;
    std::string error;
    std::unique_ptr<Frontend> frontend = make_frontend(options, error);
    ASSERT_TRUE(frontend) << error;

    CalendarRun run({2016, 4, 13}, folder.path());
    run.frames(1);
    const auto file = folder.path() / "shot.png";
    ASSERT_TRUE(frontend->screenshot(run.session().last_frame(), file, error)) << error;
    auto shot = platform::load_png(file, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width, 1260);
    EXPECT_EQ(shot->height, 720);
    EXPECT_TRUE(bluish(shot->at(640, 10)));
}

std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The first picture drawn band by band while its rows are encoded makes the very file that
// drawing it whole and then saving it does, and that file holds the canvas's pixels:
// landscape and upright (390 pixels: rows that end past a group of four), both languages, a
// scale with resampled pieces, and a later picture over the kept one.
TEST(BandedScreenshot, IsTheFileOfAWholeDrawThenSave) {
    struct Case {
        const char* name;
        std::string lang;
        int w, h;
        double scale;
    };
    const Case cases[] = {{"landscape", "", 1260, 720, 1.0},
                          {"Burmese", "my", 1260, 720, 1.0},
                          {"upright", "", 390, 844, 1.0},
                          {"Burmese at 62/45", "my", 1260, 720, 62.0 / 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        CalendarRun run({2016, 4, 13}, folder.path() / "storage", "", c.lang);
        run.frames(1);
        std::string error;
        auto make = [&] {
            auto canvas = platform::OffscreenCanvas::create(platform::Fonts::load(error), "no-images", c.scale, c.w, c.h, error);
            EXPECT_TRUE(canvas) << error;
            return canvas;
        };
        auto banded = make(), whole = make();
        ASSERT_TRUE(banded && whole);
        ASSERT_TRUE(banded->draw_and_save_png(run.session().last_frame(), folder.path() / "banded.png", error)) << error;
        whole->draw(run.session().last_frame());
        ASSERT_TRUE(whole->save_png(folder.path() / "whole.png", error)) << error;
        EXPECT_TRUE(file_bytes(folder.path() / "banded.png") == file_bytes(folder.path() / "whole.png")) << "the files differ";
        // And the file holds the canvas's pixels (the rows' last pixels too, past whole groups of four).
        auto saved = platform::load_png(folder.path() / "banded.png", error);
        ASSERT_TRUE(saved) << error;
        EXPECT_TRUE(saved->argb == whole->picture().argb) << "the saved pixels differ from the canvas";

        run.script("key Right\nframe 2\n");
        ASSERT_TRUE(banded->draw_and_save_png(run.session().last_frame(), folder.path() / "banded2.png", error)) << error;
        whole->draw(run.session().last_frame());
        ASSERT_TRUE(whole->save_png(folder.path() / "whole2.png", error)) << error;
        EXPECT_TRUE(file_bytes(folder.path() / "banded2.png") == file_bytes(folder.path() / "whole2.png")) << "the files differ";
        EXPECT_FALSE(file_bytes(folder.path() / "banded.png") == file_bytes(folder.path() / "banded2.png")) << "May not shown";
    }
}

// A first picture saved band by band gives its rows back as they are encoded; the canvas
// then shows that picture again when read, and a later picture is drawn whole, not over rows
// that are gone.
TEST(BandedScreenshot, CanvasIsDrawnAgainAfterGivingItsRowsBack) {
    for (const bool upright : {false, true}) {
        SCOPED_TRACE(upright ? "upright" : "landscape");
        TempFolder folder;
        CalendarRun run({2016, 4, 13}, folder.path() / "storage");
        run.frames(1);
        const DrawList april = run.session().last_frame();
        run.script("key Right\nframe 2\n");
        const DrawList may = run.session().last_frame();
        std::string error;
        const int w = upright ? 390 : 1260, h = upright ? 844 : 720;
        auto make = [&] {
            auto canvas = platform::OffscreenCanvas::create(platform::Fonts::load(error), "no-images", 1.0, w, h, error);
            EXPECT_TRUE(canvas) << error;
            return canvas;
        };
        auto whole = make(), banded = make(), later = make();
        ASSERT_TRUE(whole && banded && later);
        whole->draw(april);
        const platform::Picture april_pixels = whole->picture();
        whole->draw(may);
        const platform::Picture may_pixels = whole->picture();

        // Saved twice running, then read.
        ASSERT_TRUE(banded->draw_and_save_png(april, folder.path() / "a.png", error)) << error;
        ASSERT_TRUE(banded->draw_and_save_png(april, folder.path() / "b.png", error)) << error;
        EXPECT_TRUE(banded->picture().argb == april_pixels.argb) << "the saved picture not shown again";
        auto saved = platform::load_png(folder.path() / "b.png", error);
        ASSERT_TRUE(saved) << error;
        EXPECT_TRUE(saved->argb == april_pixels.argb) << "the second save";
        // Saved, then another picture.
        ASSERT_TRUE(later->draw_and_save_png(april, folder.path() / "c.png", error)) << error;
        later->draw(may);
        EXPECT_TRUE(later->picture().argb == may_pixels.argb) << "a later picture drawn over rows given back";
    }
}

// A file that cannot be opened ends the encoder at once; the drawing still finishes, and the
// reason comes back.
TEST(BandedScreenshot, UnwritableFileGivesItsReason) {
    TempFolder folder;
    CalendarRun run({2016, 4, 13}, folder.path());
    run.frames(1);
    std::string error;
    auto canvas = platform::OffscreenCanvas::create(platform::Fonts::load(error), "no-images", 1.0, error);
    ASSERT_TRUE(canvas) << error;
    EXPECT_FALSE(canvas->draw_and_save_png(run.session().last_frame(), folder.path() / "missing" / "shot.png", error));
    EXPECT_NE(error.find("could not write"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST_F(NoDisplay, WindowedStartSaysWhatToDoInOneLine) {
    FrontendOptions options;
    std::string error;
    EXPECT_FALSE(make_frontend(options, error));
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_NE(error.find("DISPLAY"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST(Folders, ImagesComeFromTheEnvironmentFirst) {
    TempFolder folder;
    setenv("KESTRILUNE_IMAGES", folder.path().c_str(), 1);
    EXPECT_EQ(images_folder("/nowhere/kestrilune"), folder.path());
    unsetenv("KESTRILUNE_IMAGES");
    EXPECT_NE(images_folder("/nowhere/kestrilune"), folder.path());
}

}  // namespace
}  // namespace kl::test

// Starting the frontend without a display, and the folders the platform chooses.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/frontend.h"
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

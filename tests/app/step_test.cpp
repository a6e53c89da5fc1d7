// The one step of every loop: the frontend's input before each frame, one picture presented
// after them, the held first save written once that picture is on the output.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/harness.h"

namespace kl::test {
namespace {

// Records what the session asked of it; `closed` and `shows` say how it answers.
class FakeFrontend final : public Frontend {
public:
    bool poll(Scene& scene) override {
        polled_at.push_back(scene.frame_count());
        if (back_at_poll == static_cast<int>(polled_at.size())) scene.set_back_down(true);
        return !closed;
    }
    bool present(const DrawList&) override {
        ++presents;
        return shows;
    }
    bool screenshot(const DrawList&, const std::filesystem::path&, std::string&) override { return false; }
    void wait_next_frame() override {}

    std::vector<long> polled_at;  // the frames run before each poll
    int presents = 0;
    int back_at_poll = 0;  // the back key comes with this poll (1: the first)
    bool closed = false, shows = true;
};

TEST(SessionStep, InputBeforeEachFramePictureAfterThemSaveOnceShown) {
    TempFolder dir;
    FixedClock clock({2016, 4, 13});
    SessionConfig c = held_save_config(clock, dir.path());
    Session session(c);
    FakeFrontend shown;
    const auto saved = [&] { return std::filesystem::exists(dir.path() / "Calendar.dat"); };

    // The picture is not on the output yet (the page's canvas without a size): the save waits.
    shown.shows = false;
    Session::Stepped s = session.step(&shown, 3);
    EXPECT_EQ(s.next, Session::Next::wait);
    EXPECT_EQ(s.frames, 3);
    EXPECT_EQ(shown.polled_at, (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(shown.presents, 1);
    EXPECT_FALSE(saved());
    // No frames: the picture shown again, no input asked for.
    shown.shows = true;
    s = session.step(&shown, 0);
    EXPECT_EQ(s.frames, 0);
    EXPECT_EQ(shown.polled_at.size(), 3u);
    EXPECT_EQ(shown.presents, 2);
    EXPECT_TRUE(saved());

    // The back key's frame ends the step: the updates after it are not run.
    shown.back_at_poll = 5;
    s = session.step(&shown, 4);
    EXPECT_EQ(s.next, Session::Next::quit);
    EXPECT_EQ(s.frames, 2);
    EXPECT_EQ(session.scene().frame_count(), 5);
    EXPECT_EQ(shown.presents, 3);  // the exit's picture is shown
}

// Closing the window is an exit, as the back key is: the shown month goes back to the
// current one and is saved, so the next start opens on today's month, as after the back key.
TEST(SessionStep, ClosingTheWindowIsTheBackKeysExit) {
    TempFolder dir;
    CalendarRun run({2016, 4, 13}, dir.path());
    Session& session = run.session();
    FakeFrontend shown;
    session.step(&shown, 2);
    session.scene().key(Key::Right);
    session.step(&shown, 30);
    ASSERT_EQ(session.scene().shared.month, 5);
    const int presents = shown.presents;

    shown.closed = true;
    const Session::Stepped s = session.step(&shown, 2);
    EXPECT_EQ(s.next, Session::Next::closed);
    EXPECT_EQ(shown.presents, presents);  // nothing shown after the close
    EXPECT_TRUE(session.scene().quit_requested());
    std::ifstream in(dir.path() / "Calendar.dat");
    const nlohmann::json saved = nlohmann::json::parse(in);
    EXPECT_EQ(saved["shared"]["month"], 4);
    EXPECT_EQ(saved["shared"]["year"], 2016);
    // The window's loop leaves at once.
    const std::size_t polls = shown.polled_at.size();
    session.show(shown);
    EXPECT_EQ(shown.polled_at.size(), polls);
}

}  // namespace
}  // namespace kl::test

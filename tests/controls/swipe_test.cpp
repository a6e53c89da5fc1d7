// Whole drags on the calendar through the real scene: which step a movement makes, the ends
// of the range, and how the handle looks and rests.
#include <gtest/gtest.h>

#include <optional>

#include "controls/control.h"
#include "images/catalogue.h"
#include "support/harness.h"

namespace kl::test {
namespace {

constexpr Date kToday{2016, 4, 13};
// A point on the grid that no button covers.
constexpr double kPressX = 600, kPressY = 400;

std::string drag_to(double dx, double dy) {
    return "press " + std::to_string(kPressX) + " " + std::to_string(kPressY) + "\nmove " +
           std::to_string(kPressX + dx) + " " + std::to_string(kPressY + dy) + "\nframe\n";
}

// A run showing `year`/`month`, its first refresh done.

std::optional<QuadCmd> drawn_handle(CalendarRun& run) {
    for (const DrawCmd& c : run.session().last_frame().cmds)
        if (c.type == DrawCmd::Type::Quad && c.quad.strip == &images::Control) return c.quad;
    return std::nullopt;
}

TEST(Swipe, MovementDecidesTheStep) {
    struct Case {
        const char* what;
        int year, month;
        double dx, dy;
        bool steps;
        int to_year, to_month;
    } cases[] = {
        {"149 right", 2016, 4, 149, 0, false, 2016, 4},
        {"150 right", 2016, 4, 150, 0, true, 2016, 3},
        {"149 left", 2016, 4, -149, 0, false, 2016, 4},
        {"150 left", 2016, 4, -150, 0, true, 2016, 5},
        {"199 down", 2016, 4, 0, 199, false, 2016, 4},
        {"200 down", 2016, 4, 0, 200, true, 2015, 4},
        {"199 up", 2016, 4, 0, -199, false, 2016, 4},
        {"200 up", 2016, 4, 0, -200, true, 2017, 4},
        {"149 and 199 together", 2016, 4, 149, 199, false, 2016, 4},
        {"right in January 2011", 2011, 1, 150, 0, true, 2011, 1},
        {"left in December 2020", 2020, 12, -150, 0, true, 2020, 12},
        {"down in March 2011", 2011, 3, 0, 200, true, 2011, 3},
        {"down in December 2011", 2011, 12, 0, 200, true, 2011, 12},
        {"up in January 2020", 2020, 1, 0, -200, true, 2020, 1},
        {"up in July 2020", 2020, 7, 0, -200, true, 2020, 7},
        {"left in December 2015", 2015, 12, -150, 0, true, 2016, 1},
        {"right in January 2016", 2016, 1, 150, 0, true, 2015, 12},
        {"right in January 2012", 2012, 1, 150, 0, true, 2011, 12},
        {"down in March 2016", 2016, 3, 0, 200, true, 2015, 3},
        {"200 down and 150 right: the year wins", 2016, 4, 150, 200, true, 2015, 4},
        {"200 up and 150 left: the year wins", 2016, 4, -150, -200, true, 2017, 4},
        {"200 up and 150 right: the year wins", 2016, 4, 150, -200, true, 2017, 4},
        {"400 left in one frame: one step", 2016, 4, -400, 0, true, 2016, 5},
        {"400 right in one frame: one step", 2016, 4, 400, 0, true, 2016, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        CalendarRun run(kToday, dir.path());
        run.start_then_show(c.year, c.month);
        run.script(drag_to(c.dx, c.dy));
        const Control& handle = run.handle();
        const SharedState& s = run.shared();
        EXPECT_EQ(s.year, c.to_year);
        EXPECT_EQ(s.month, c.to_month);
        // A step, also one the clamp cancels, ends the drag and asks for a refresh.
        EXPECT_EQ(s.change, c.steps ? 1 : 0);
        EXPECT_EQ(handle.press, c.steps ? 0 : 1);
        EXPECT_EQ(handle.opacity, 0.1);
        if (c.steps) {
            EXPECT_EQ(handle.x, 0);
            EXPECT_EQ(handle.y, 100);
        } else {
            EXPECT_EQ(handle.x, c.dx);
            EXPECT_EQ(handle.y, 100 + c.dy);
        }
        // Releasing puts the handle back at rest; the grid shows the month decided above.
        run.script("release " + std::to_string(kPressX + c.dx) + " " + std::to_string(kPressY + c.dy) + "\n");
        EXPECT_EQ(handle.press, 0);
        EXPECT_EQ(handle.x, 0);
        EXPECT_EQ(handle.y, 100);
        EXPECT_EQ(handle.opacity, 0);
        run.frames(1);
        EXPECT_EQ(s.year, c.to_year);
        EXPECT_EQ(s.month, c.to_month);
        EXPECT_EQ(s.change, 0);
        EXPECT_EQ(run.el("M_EY").frame, c.to_year - 1914);
        EXPECT_EQ(run.el("M_EM").frame, c.to_month);
    }
}

TEST(Swipe, HandleIsSeenOnlyWhileDragged) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    run.start_then_show(2016, 4);
    EXPECT_FALSE(drawn_handle(run)) << "invisible at rest";

    run.script(drag_to(-60, 30));
    auto q = drawn_handle(run);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->opacity, 0.1);
    EXPECT_EQ(q->x, -60);
    EXPECT_EQ(q->y, 130);
    EXPECT_EQ(q->tint, colors::white) << "drawn untinted";

    // The frame of the step shows the handle back at rest, still faint; the next one hides it.
    run.script("move 450 400\nframe\n");
    q = drawn_handle(run);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->opacity, 0.1);
    EXPECT_EQ(q->x, 0);
    EXPECT_EQ(q->y, 100);
    run.frames(1);
    EXPECT_FALSE(drawn_handle(run));
    EXPECT_EQ(run.shared().month, 5);
}

TEST(Swipe, OneStepPerDragUntilPressedAgain) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    run.start_then_show(2016, 4);
    run.script(drag_to(-150, 0));
    ASSERT_EQ(run.shared().month, 5);
    // Still held: further and back again, across every limit, makes no second step.
    run.script("move 0 400\nframe\nmove 600 0\nframe\nmove 600 700\nframe\nmove 1200 400\nframe\n");
    EXPECT_EQ(run.shared().year, 2016);
    EXPECT_EQ(run.shared().month, 5);
    EXPECT_EQ(run.handle().press, 0);
    EXPECT_EQ(run.el("Control").opacity, 0);
    run.script("release 1200 400\nframe\n" + drag_to(-150, 0));
    EXPECT_EQ(run.shared().month, 6);
}

TEST(Swipe, InputGateIsTestedAtThePressOnly) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    run.start_then_show(2016, 4);
    run.shared().Ctrl = 0;
    run.script(drag_to(-300, 0) + "move 600 900\nframe 2\n");
    const Control& handle = run.handle();
    EXPECT_EQ(handle.press, 0);
    EXPECT_EQ(handle.opacity, 0);
    EXPECT_EQ(handle.x, 0);
    EXPECT_EQ(handle.y, 100);
    EXPECT_EQ(run.shared().month, 4);
    EXPECT_EQ(run.shared().change, 0);
    run.script("release 600 900\nframe\n");

    // Cleared during a drag, the gate does not stop it.
    run.shared().Ctrl = 1;
    run.script(drag_to(-50, 0));
    run.shared().Ctrl = 0;
    run.script("move 450 400\nframe\n");
    EXPECT_EQ(run.shared().month, 5);
}

TEST(Swipe, ReleaseOffTheHandleEndsTheDragWithoutAStep) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    run.start_then_show(2016, 4);
    run.script(drag_to(100, 0));
    // Above the grid, 270 pixels up from the press: the handle is not under the release, and
    // a handle that kept following the pointer would now make a year step.
    run.script("release 1250 130\nframe\n");
    const Control& handle = run.handle();
    EXPECT_EQ(handle.press, 0);
    EXPECT_EQ(handle.x, 0);
    EXPECT_EQ(handle.y, 100);
    EXPECT_EQ(handle.opacity, 0);
    EXPECT_EQ(run.shared().year, 2016);
    EXPECT_EQ(run.shared().month, 4);
    // Moving the free pointer changes nothing.
    run.script("move 100 400\nframe\nmove 900 400\nframe\n");
    EXPECT_EQ(run.shared().month, 4);
    EXPECT_EQ(run.shared().change, 0);
}

}  // namespace
}  // namespace kl::test

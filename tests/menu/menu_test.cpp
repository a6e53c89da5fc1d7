// The slide-in menu: its timings, its button and labels, and the input gate it holds.
#include <gtest/gtest.h>

#include "menu_steps.h"

namespace kl::test {
namespace {

constexpr int kArrival[6] = {7, 9, 11, 13, 15, 17};  // update in which bar i arrives

void expect_labels_on_their_bars(CalendarRun& run, int update) {
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(run.el("MT" + std::to_string(i)).x, run.el("MB" + std::to_string(i)).x)
            << "entry " << i << " update " << update;
}

TEST(MenuSlide, FirstStartBarsMoveFromTheirCreationPlacesToRest) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    for (int u = 0; u <= 7; ++u) {
        if (u > 0) run.frames(1);
        for (int i = 1; i <= 6; ++i) {
            double x = run.el("MB" + std::to_string(i)).x;
            // Bar i is at rest from update i - 1 on, 100 px short of it for each update before.
            double expected = u >= i - 1 ? rest_x(i) : rest_x(i) - 100 * (i - 1 - u);
            EXPECT_EQ(x, expected) << "bar " << i << " update " << u;
        }
        expect_labels_on_their_bars(run, u);
    }
    EXPECT_EQ(run.el("MT3").frame, 1);
    EXPECT_EQ(run.el("MT4").frame, 2);
}

TEST(MenuSlide, OpensAndClosesBarByBarTwoUpdatesApart) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    run.frames(6);
    const int grid_month = run.el("M_EM").frame;

    run.script(kMenuButton);
    EXPECT_EQ(run.shared().menu, 1);
    EXPECT_EQ(run.shared().Ctrl, 0);
    EXPECT_EQ(run.shared().change, 0) << "opening requests no refresh";
    for (int u = 1; u <= 18; ++u) {
        run.frames(1);
        for (int i = 1; i <= 6; ++i) {
            double x = run.el("MB" + std::to_string(i)).x;
            if (u >= kArrival[i - 1])
                EXPECT_EQ(x, 1260) << "bar " << i << " update " << u;
            else
                EXPECT_EQ(x, rest_x(i) - 100 * u) << "bar " << i << " update " << u;
        }
        expect_labels_on_their_bars(run, u);
        EXPECT_EQ(run.shared().change, 0);
    }
    EXPECT_EQ(run.el("M_EM").frame, grid_month);

    run.script(kMenuButton);
    EXPECT_EQ(run.shared().menu, 0);
    EXPECT_EQ(run.shared().Ctrl, 1);
    EXPECT_EQ(run.shared().change, 1) << "closing requests a refresh";
    for (int u = 1; u <= 18; ++u) {
        run.frames(1);
        EXPECT_EQ(run.shared().change, 0) << "one refresh, served in update 1";
        for (int i = 1; i <= 6; ++i) {
            double x = run.el("MB" + std::to_string(i)).x;
            if (u >= kArrival[i - 1])
                EXPECT_EQ(x, rest_x(i)) << "bar " << i << " update " << u;
            else
                EXPECT_EQ(x, 1260 + 100 * u) << "bar " << i << " update " << u;
        }
        expect_labels_on_their_bars(run, u);
    }
}

TEST(MenuSlide, PressDuringASlideReversesEveryBarFromWhereItStands) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    run.frames(6);
    // Three updates in: every bar 300 px left of rest.
    run.script(kMenuButton + "frame 3\n" + kMenuButton + "frame\n");
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(run.el("MB" + std::to_string(i)).x, rest_x(i) - 200) << i;
    run.frames(2);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(run.el("MB" + std::to_string(i)).x, rest_x(i)) << i;

    // Fully open, then closing for two updates, then open again.
    run.script(kMenuButton + "frame 17\n" + kMenuButton + "frame 2\n" + kMenuButton + "frame\n");
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(run.el("MB" + std::to_string(i)).x, 1360) << i;
    run.frames(1);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(run.el("MB" + std::to_string(i)).x, 1260) << i;
    EXPECT_EQ(run.shared().menu, 1);
    EXPECT_EQ(run.shared().Ctrl, 0);
}

TEST(MenuLabels, OnlyTheColourEntryActs) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    run.script("frame 6\n" + kMenuButton + "frame 17\n");
    const SharedState before = run.shared();
    const std::string file = state_file(dir);
    for (int entry : {1, 2, 4, 5, 6}) {
        // Labels cover their bars, so this is a press on bar and label alike.
        run.script("press 1100 " + std::to_string(110 + 80 * (entry - 1)) + "\nrelease 1100 " +
                   std::to_string(110 + 80 * (entry - 1)) + "\nframe\n");
        EXPECT_EQ(run.shared().menu, before.menu) << entry;
        EXPECT_EQ(run.shared().Ctrl, before.Ctrl) << entry;
        EXPECT_EQ(run.shared().changecolor, 0) << entry;
        EXPECT_EQ(run.shared().change, 0) << entry;
        EXPECT_EQ(run.el("col_select1").opacity, 0) << entry;
    }
    EXPECT_EQ(state_file(dir), file);
    run.script(kColourEntry + "frame\n");
    EXPECT_EQ(run.shared().changecolor, 1);
    EXPECT_EQ(run.el("col_select1").opacity, 1);
}

TEST(MenuLabels, ColourEntryOpensTheChooserWhileTheBarsSlide) {
    struct Case {
        const char* name;
        std::string steps;  // leaves bar 3 partly on the canvas, still moving
        int ctrl;           // the gate as the slide left it
    } cases[] = {
        {"sliding in", kMenuButton + "frame 8\n", 0},
        {"sliding out", kMenuButton + "frame 17\n" + kMenuButton + "frame 2\n", 1},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        CalendarRun run(kToday, dir.path());
        run.script("frame 6\n" + c.steps);
        double bar3 = run.el("MB3").x;
        ASSERT_GT(bar3, 1260) << c.name;
        ASSERT_LT(bar3, rest_x(3)) << c.name;
        run.script("press 1250 270\nrelease 1250 270\nframe\n");
        EXPECT_EQ(run.shared().changecolor, 1) << c.name;
        EXPECT_EQ(run.shared().menu, 0) << c.name;
        EXPECT_EQ(run.shared().Ctrl, c.ctrl) << c.name;
        EXPECT_EQ(run.el("OK_color").opacity, 1) << c.name;
    }
}

// A swipe to May, then the calendar locked in some way; the drag, the today button and the
// page toggle must leave the grid alone.
TEST(MenuGate, CalendarIgnoresInputWhileMenuOrChooserIsOpen) {
    const std::string drag = "press 600 400\nmove 400 400\nframe\nrelease 400 400\nframe\n";
    struct Case {
        const char* name;
        std::string lock;
    } cases[] = {
        {"menu opening", kMenuButton + "frame 2\n"},
        {"menu open", kMenuButton + "frame 17\n"},
        {"chooser open", kMenuButton + "frame 11\n" + kColourEntry + "frame 12\n"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        CalendarRun run(kToday, dir.path());
        run.script("frame 6\n" + drag);
        ASSERT_EQ(run.shared().month, 5) << "the drag itself works";
        run.script(c.lock);
        ASSERT_EQ(run.shared().Ctrl, 0) << c.name;
        const int grid_month = run.el("M_EM").frame;

        run.script(drag + "press 40 700\nrelease 40 700\nframe\npress 400 620\nrelease 400 620\nframe\n");
        EXPECT_EQ(run.shared().year, 2016) << c.name;
        EXPECT_EQ(run.shared().month, 5) << c.name;
        EXPECT_EQ(run.shared().Show_page, 0) << c.name;
        EXPECT_EQ(run.el("Btn_Main_good").frame, 0) << c.name;
        EXPECT_EQ(run.el("M_EM").frame, grid_month) << c.name;

        // Closing the menu (the chooser closes too, as the button reopens the menu) unlocks.
        if (run.shared().menu == 0) run.script(kMenuButton);
        run.script(kMenuButton + "frame\n" + drag);
        EXPECT_EQ(run.shared().month, 6) << c.name;
    }
}

TEST(MenuTint, ButtonAndLabelsFollowTheTextColourInTheirNextUpdate) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    open_chooser(run);  // edits the text colour
    release_at(run, 1000, 150);  // preset 8
    const Rgb chosen{255, 0, 150};
    ASSERT_EQ(run.shared().c_MenuTextcolor, chosen);
    // The menu updates before the chooser in a frame.
    EXPECT_EQ(run.el("Main_Menu").tint, colors::white);
    run.frames(1);
    EXPECT_EQ(run.el("Main_Menu").tint, chosen);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(run.el("MT" + std::to_string(i)).tint, chosen) << i;
    EXPECT_EQ(run.el("MB1").tint, colors::white) << "bars keep their own colours";
}

}  // namespace
}  // namespace kl::test

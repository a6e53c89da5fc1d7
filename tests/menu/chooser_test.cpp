// The colour chooser: sliders, readouts, presets, the target toggle, OK, and what of it
// survives a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "images/texts.h"
#include "menu/color_gen.h"
#include "menu_steps.h"

namespace kl::test {
namespace {

// The language of the texts, unless a test says otherwise.
constexpr Language lang = Language::en;

// The ids whose opacity tells whether the chooser is showing: the tests expect 0 for each of them
// while it is closed and 1 while it is open.
const char* kPanel[] = {"Main_Color1", "Main_Color2", "Main_Color3", "col_select1", "col_select2", "col_select3",
                        "OK_color",    "Choice_Color", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8"};

// The cast is unchecked, so the id must name an element that really is a color_Gen; anything else
// would be undefined behaviour.
color_Gen& chooser(CalendarRun& run) { return static_cast<color_Gen&>(run.el("color_Gen")); }

// Reads the x of the red, green and blue knobs from the elements themselves. A knob stands at 30 +
// 4 x channel, so 30 is 0 and 1050 is 255. The chooser's own memory can lag behind these places by
// an update.
std::array<double, 3> knobs(CalendarRun& run) {
    return {run.el("col_select1").x, run.el("col_select2").x, run.el("col_select3").x};
}
// Knob places kept for the menu colour, the target while Choice_Color shows frame 0. A switch to
// that target puts the knobs back here.
std::array<double, 3> memory0(CalendarRun& run) {
    auto& c = chooser(run);
    return {c.cc11, c.cc12, c.cc13};
}
// Knob places kept for the text colour, the target while Choice_Color shows frame 1. After a
// preset they catch up one update later than the knobs.
std::array<double, 3> memory1(CalendarRun& run) {
    auto& c = chooser(run);
    return {c.cc21, c.cc22, c.cc23};
}
// The three strings are empty while the chooser is closed, which lets the tests tell a closed
// chooser from one that reads 0.
std::vector<std::string> readouts(CalendarRun& run) {
    auto& c = chooser(run);
    return {c.R_value, c.G_value, c.B_value};
}
using Knobs = std::array<double, 3>;
using Texts = std::vector<std::string>;

TEST(ChooserOpen, FirstOpeningEditsTheTextColourAndChangesNothing) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    // Bar 3 carries the colour entry and arrives in update 11 of the slide, so the menu needs
    // those 11 frames before the entry can be pressed at its resting place.
    run.script("frame 6\n" + kMenuButton + "frame 11\n");
    for (const char* id : kPanel) ASSERT_EQ(run.el(id).opacity, 0) << id;
    EXPECT_EQ(readouts(run), (Texts{"", "", ""}));

    run.script(kColourEntry + "frame\n");
    EXPECT_EQ(run.shared().menu, 0);
    EXPECT_EQ(run.shared().Ctrl, 0);
    for (const char* id : kPanel) EXPECT_EQ(run.el(id).opacity, 1) << id;
    EXPECT_EQ(run.el("Choice_Color").frame, 1);
    EXPECT_EQ(readouts(run), (Texts{"R - 255", "G - 255", "B - 255"}));
    EXPECT_EQ(run.shared().c_Menucolor, colors::blue);
    EXPECT_EQ(run.shared().c_MenuTextcolor, colors::white);
    EXPECT_EQ(memory1(run), (Knobs{1050, 1050, 1050}));
    // The menu colour is still pure blue, but its remembered blue knob stands at 1000, which reads
    // (1000 - 30) / 4 = 242.5, cut to 242. The two disagree until the target is switched to the
    // menu colour; later tests rely on that 242.
    EXPECT_EQ(memory0(run), (Knobs{30, 30, 1000}));
    EXPECT_EQ(run.el("C3").tint, (Rgb{200, 0, 0}));
    EXPECT_EQ(run.el("C8").tint, (Rgb{255, 0, 150}));

    const auto& texts = run.session().last_frame().texts;
    // The first command with the wanted text decides the answer, so a second drawing of the same
    // text elsewhere would go unnoticed. Place and colour must match exactly.
    auto drawn = [&](const std::string& t, double x, double y, Rgb c) {
        for (const auto& d : texts)
            if (d.text == t) return d.x == x && d.y == y && d.color == c;
        return false;
    };
    EXPECT_TRUE(drawn("R - 255", 100, 225, colors::red));
    EXPECT_TRUE(drawn("G - 255", 100, 375, colors::green));
    EXPECT_TRUE(drawn("B - 255", 100, 525, colors::blue));

    // The menu is held out while the chooser is open.
    run.frames(12);
    // After 11 updates of sliding in, bars 3 to 6 stand 1100 px left of rest. At 100 px an update
    // they need 11 updates to go back, and 13 have run since the entry was pressed.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(run.el("MB" + std::to_string(i)).x, rest_x(i)) << i;
}

// Drags that begin where OK and two knobs lie must reach the calendar behind them, and taps on the
// hidden toggle and swatch must change nothing.
TEST(ChooserClosed, HiddenPanelTakesNoInputAndBlocksNoDrag) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    run.frames(6);
    const std::string file = state_file(dir);
    struct Case {
        const char* name;
        double x, y;
    } drags[] = {{"OK", 1100, 540}, {"red knob", 1050, 250}, {"green knob", 1040, 400}};
    int month = run.shared().month;
    for (const Case& c : drags) {
        const std::string at = std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
        const std::string to = std::to_string(c.x - 200) + " " + std::to_string(c.y) + "\n";
        run.script("press " + at + "move " + to + "frame\nrelease " + to + "frame\n");
        // The expectation moves along with the loop: from April, the three drags must give May,
        // June and July. A press swallowed by the hidden panel would leave the month behind.
        EXPECT_EQ(run.shared().month, ++month) << c.name << ": the press starts a calendar drag";
        EXPECT_EQ(run.shared().changecolor, 0) << c.name;
        EXPECT_EQ(run.shared().Ctrl, 1) << c.name;
        EXPECT_EQ(knobs(run), (Knobs{1050, 1050, 1050})) << c.name;
    }
    EXPECT_EQ(state_file(dir), file) << "OK saved while hidden";
    run.script("frame 2\n");  // let the last refresh run
    release_at(run, 100, 50);   // toggle
    release_at(run, 1000, 150);  // swatch 8
    run.frames(1);
    EXPECT_EQ(run.el("Choice_Color").frame, 1);
    EXPECT_EQ(run.shared().ChoiceTF, 0);
    EXPECT_EQ(knobs(run), (Knobs{1050, 1050, 1050}));
    EXPECT_EQ(run.shared().c_MenuTextcolor, colors::white);
    EXPECT_EQ(run.shared().c_Menucolor, colors::blue);
}

// Drives the red knob from one end to the other and back, comparing it with the pointer after each
// frame. The offset between pointer and centre at the press has to hold for the whole drag.
TEST(ChooserKnob, DragKeepsItsGrabOffsetAndStopsAtTheEnds) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    open_chooser(run);
    Element& red = run.el("col_select1");

    // Grabbed 10 px left of its centre: it must not jump to the pointer. Steps of 15 px keep
    // the pointer on the knob (half width 28).
    run.script("press 1040 250\nframe\n");
    EXPECT_EQ(red.x, 1050);
    // From 1025, 67 steps of 15 px end exactly at 20, where the knob with its 10 px offset reaches
    // its left end at 30.
    for (int p = 1025; p >= 20; p -= 15) {
        run.script("move " + std::to_string(p) + " 250\nframe\n");
        ASSERT_EQ(red.x, std::max(p + 10, 30)) << "pointer " << p;
    }
    // The readout is checked one update later, since the chooser may read the knob before its last
    // move.
    run.frames(1);
    EXPECT_EQ(readouts(run)[0], "R - 0");
    // Past the end the pointer leaves the knob: the drag is over and the knob stays.
    run.script("move 0 250\nframe\nmove 300 250\nframe\nrelease 300 250\nframe\n");
    EXPECT_EQ(red.x, 30);

    // Grabbed 10 px right of its centre, dragged past the right end, then off the row.
    run.script("press 40 250\nframe\n");
    // The mirror of the first drag: the offset is now -10, and the last pointer place, 1060, puts
    // the knob at its right end, 1050.
    for (int p = 55; p <= 1060; p += 15) {
        run.script("move " + std::to_string(p) + " 250\nframe\n");
        ASSERT_EQ(red.x, std::min(p - 10, 1050)) << "pointer " << p;
    }
    // Dropping to y 290 takes the pointer off the knob, so the following move to 500 must not pull
    // it along although the button is still down.
    run.script("move 1060 290\nframe\nmove 500 290\nframe\nrelease 500 290\nframe\n");
    EXPECT_EQ(red.x, 1050);
    EXPECT_EQ(readouts(run)[0], "R - 255");

    // Let go over the knob and tap elsewhere before the next frame: the knob stays put.
    run.script("press 1050 250\nmove 1040 250\nframe\nrelease 1040 250\npress 600 250\nframe\nrelease 600 250\n");
    // The move to 1040 counted, as it was made during the drag. The press at 600 lies on the same
    // row, so a drag that outlived its release would have carried the knob there.
    EXPECT_EQ(red.x, 1040);
    EXPECT_EQ(knobs(run)[1], 1050) << "other knobs untouched";
    EXPECT_EQ(knobs(run)[2], 1050);
}

// The value is (x - 30) / 4 without its fraction: 33 gives 0.75 and reads 0, 34 gives 1, 37 gives
// 1.75 and reads 1, 1049 gives 254.75 and reads 254. Rounding would fail three of these cases.
TEST(ChooserReadout, ShowsTheIntegerPartAndTheColourCutsTheFraction) {
    struct Case {
        int knob;
        double x;
        int value;
    } cases[] = {{1, 33, 0}, {1, 34, 1}, {2, 37, 1}, {2, 30, 0}, {3, 1049, 254}, {3, 1050, 255}};
    for (const Case& c : cases) {
        TempFolder dir;
        CalendarRun run(kToday, dir.path());
        open_chooser(run);
        drag_knob(run, c.knob, c.x);
        // Exact comparison works because drag_knob clamps its last step to the target itself.
        // Should the drag fall short, the checks below would be about another place, so the test
        // stops here.
        ASSERT_EQ(knobs(run)[c.knob - 1], c.x);
        const std::string prefix[] = {"R - ", "G - ", "B - "};
        Texts expected{"R - 255", "G - 255", "B - 255"};
        expected[c.knob - 1] = prefix[c.knob - 1] + std::to_string(c.value);
        EXPECT_EQ(readouts(run), expected) << "knob " << c.knob << " at " << c.x;
        Rgb colour{255, 255, 255};
        (c.knob == 1 ? colour.r : c.knob == 2 ? colour.g : colour.b) = c.value;
        EXPECT_EQ(run.shared().c_MenuTextcolor, colour) << "knob " << c.knob << " at " << c.x;
        EXPECT_EQ(chooser(run).main_color, colour);
        EXPECT_EQ(run.el("OK_color").tint, colour);
        EXPECT_EQ(run.el("Choice_Color").tint, colour);
    }
}

// A release at the swatch's drawn size picks it. The misses lie just right of swatch 8, just below
// it, and at x 950 in the gap between swatches 7 and 8.
TEST(ChooserPreset, ReleaseOverASwatchAtItsScaleSetsTheKnobsInThatUpdate) {
    struct Case {
        double x, y;
        bool hits;  // swatch 8 spans x 977.5..1022.5, y 110..190
    } cases[] = {{1000, 150, true}, {1020, 189, true}, {1030, 150, false}, {1000, 195, false}, {950, 150, false}};
    for (const Case& c : cases) {
        TempFolder dir;
        CalendarRun run(kToday, dir.path());
        open_chooser(run);
        release_at(run, c.x, c.y);
        if (!c.hits) {
            EXPECT_EQ(knobs(run), (Knobs{1050, 1050, 1050})) << c.x << "," << c.y;
            EXPECT_EQ(run.shared().c_MenuTextcolor, colors::white);
            continue;
        }
        // The preset (255, 0, 150) turned into places: 30 + 4 x 255 = 1050, 30 + 0 = 30 and 30 + 4
        // x 150 = 630.
        EXPECT_EQ(knobs(run), (Knobs{1050, 30, 630}));
        EXPECT_EQ(readouts(run), (Texts{"R - 255", "G - 0", "B - 150"}));
        EXPECT_EQ(run.shared().c_MenuTextcolor, (Rgb{255, 0, 150}));
        EXPECT_EQ(run.shared().c_Menucolor, colors::blue) << "only the edited target changes";
        EXPECT_EQ(memory0(run), (Knobs{30, 30, 1000}));
        EXPECT_EQ(memory1(run), (Knobs{1050, 1050, 1050})) << "memory follows in the next update";
        run.frames(1);
        EXPECT_EQ(memory1(run), (Knobs{1050, 30, 630}));
    }
}

TEST(ChooserPreset, EverySwatchGivesItsOwnColour) {
    const Rgb colours[] = {{255, 255, 255}, {0, 0, 0},     {200, 0, 0},   {255, 0, 255},
                           {0, 255, 150},   {0, 150, 255}, {255, 200, 0}, {255, 0, 150}};
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    open_chooser(run);
    for (int k = 1; k <= 8; ++k) {
        // Swatch k has its centre at x = 200 + 100 x k, so this walks from 300 to 1000. The
        // chooser stays open between picks.
        release_at(run, 200 + 100 * k, 150);
        EXPECT_EQ(run.shared().c_MenuTextcolor, colours[k - 1]) << "swatch " << k;
        EXPECT_EQ(run.el("C" + std::to_string(k)).tint, colours[k - 1]) << "swatch " << k;
    }
}

TEST(ChooserTarget, SwitchAwayAndBackRestoresKnobsAndColours) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    open_chooser(run);
    release_at(run, 1000, 150);  // text colour (255, 0, 150)
    // Gives memory1 the update it needs to take over the swatch's knob places; the switch back at
    // the end of the test restores the knobs from there.
    run.frames(1);
    const Rgb text{255, 0, 150};

    // No frame follows yet: the press and release flip the target and raise ChoiceTF at once,
    // while the knobs wait for the next update, which loads them and clears the flag.
    run.script(kToggle);
    EXPECT_EQ(run.el("Choice_Color").frame, 0);
    EXPECT_EQ(run.shared().ChoiceTF, 1);
    run.frames(1);
    EXPECT_EQ(run.shared().ChoiceTF, 0);
    EXPECT_EQ(knobs(run), (Knobs{30, 30, 1000}));
    EXPECT_EQ(readouts(run), (Texts{"R - 0", "G - 0", "B - 242"}));
    // Loading the remembered place 1000 into the blue knob recomputes the menu colour, so merely
    // switching the target turns 255 into 242.
    EXPECT_EQ(run.shared().c_Menucolor, (Rgb{0, 0, 242}));
    EXPECT_EQ(run.shared().c_MenuTextcolor, text);
    EXPECT_EQ(run.el("Header").tint, (Rgb{0, 0, 242})) << "the header follows within the frame";

    run.script(kToggle + "frame\n");
    EXPECT_EQ(run.el("Choice_Color").frame, 1);
    EXPECT_EQ(knobs(run), (Knobs{1050, 30, 630}));
    EXPECT_EQ(run.shared().c_MenuTextcolor, text);
    EXPECT_EQ(run.shared().c_Menucolor, (Rgb{0, 0, 242}));
    EXPECT_EQ(memory0(run), (Knobs{30, 30, 1000}));
}

// The save happens at the toggle itself, ahead of the update that loads the new target's knobs.
// The file therefore holds the new target together with the old colours.
TEST(ChooserTarget, SwitchSavesTheColoursAsTheyWereBeforeIt) {
    TempFolder dir;
    {
        CalendarRun run(kToday, dir.path());
        open_chooser(run);
        run.script(kToggle + "frame\n");
        ASSERT_EQ(run.shared().c_Menucolor, (Rgb{0, 0, 242}));
    }
    // The restart finds the chooser open on the new target and replays its first update.
    CalendarRun run(kToday, dir.path());
    EXPECT_EQ(run.shared().changecolor, 1);
    EXPECT_EQ(run.shared().Ctrl, 0);
    EXPECT_EQ(run.shared().c_Menucolor, colors::blue);
    EXPECT_EQ(run.el("Choice_Color").frame, 0);
    run.frames(1);
    // The first update after the restart reads the restored knobs, blue at 1000, and arrives at
    // the same 242 that the earlier run had reached.
    EXPECT_EQ(run.shared().c_Menucolor, (Rgb{0, 0, 242}));
    EXPECT_EQ(readouts(run), (Texts{"R - 0", "G - 0", "B - 242"}));
    EXPECT_EQ(run.el("OK_color").opacity, 1);
    run.script(kOk + "frame\n");
    EXPECT_EQ(run.shared().Ctrl, 1);
}

// Follows one press of OK in two stages: the flags and the file change at the press, while hiding
// the panel and repainting the calendar wait for the next update.
TEST(ChooserOk, SavesClosesAndRefreshes) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    open_chooser(run);
    run.script(kToggle + "frame\n");
    release_at(run, 500, 150);  // menu colour (200, 0, 0)
    const Rgb chosen{200, 0, 0};
    ASSERT_EQ(run.shared().c_Menucolor, chosen);
    // 1 April 2016 is a Friday, so with weeks that start on Sunday the 13th falls in cell 5 + 13 =
    // 18.
    EXPECT_EQ(run.el("CC18").tint, colors::blue) << "today's highlight waits for a refresh";
    const std::string before = state_file(dir);

    run.script(kOk);
    EXPECT_EQ(run.shared().changecolor, 0);
    EXPECT_EQ(run.shared().menu, 0);
    EXPECT_EQ(run.shared().Ctrl, 1);
    EXPECT_EQ(run.shared().change, 1);
    EXPECT_NE(state_file(dir), before);

    run.frames(1);
    EXPECT_EQ(run.shared().change, 0);
    EXPECT_EQ(run.el("CC18").tint, chosen);
    for (const char* id : kPanel) EXPECT_EQ(run.el(id).opacity, 0) << id;
    EXPECT_EQ(readouts(run), (Texts{"", "", ""}));
    EXPECT_EQ(run.shared().c_Menucolor, chosen) << "closing keeps the colour";

    // The first run is still alive here, so what this one loads must have been written by OK and
    // not by a shutdown.
    CalendarRun next(kToday, dir.path());
    EXPECT_EQ(next.shared().c_Menucolor, chosen);
    EXPECT_EQ(next.shared().changecolor, 0);
    EXPECT_EQ(next.shared().Ctrl, 1);
}

// The menu button leaves the chooser for the menu: changecolor drops, menu rises and the calendar
// stays locked. The picked colour lives on in this session but not in the file.
TEST(ChooserMenuButton, ClosesWithoutSavingAndKeepsTheColours) {
    TempFolder dir;
    {
        CalendarRun run(kToday, dir.path());
        open_chooser(run);
        release_at(run, 1000, 150);
        const std::string before = state_file(dir);
        run.script(kMenuButton);
        EXPECT_EQ(run.shared().changecolor, 0);
        EXPECT_EQ(run.shared().menu, 1);
        EXPECT_EQ(run.shared().Ctrl, 0);
        EXPECT_EQ(run.shared().change, 0) << "no refresh";
        run.frames(1);
        EXPECT_EQ(state_file(dir), before);
        EXPECT_EQ(run.el("OK_color").opacity, 0);
        EXPECT_EQ(readouts(run), (Texts{"", "", ""}));
        EXPECT_EQ(run.shared().c_MenuTextcolor, (Rgb{255, 0, 150}));
    }
    CalendarRun next(kToday, dir.path());
    EXPECT_EQ(next.shared().c_MenuTextcolor, colors::white) << "the last save held white";
}

// Sets both targets to colours of their own and saves once, so that a mix-up of the two memories,
// or a target restored without its knobs, shows after the restart.
TEST(ChooserRestart, ColoursMemoryKnobsAndTargetComeBackTogether) {
    TempFolder dir;
    const Rgb menu{0, 150, 255}, text{255, 1, 150};
    {
        CalendarRun run(kToday, dir.path());
        open_chooser(run);
        run.script(kToggle + "frame\n");
        release_at(run, 800, 150);  // menu colour: preset 6
        // As with the text colour, memory0 takes the preset's places one update late, so this
        // frame must come before the toggle leaves the menu colour.
        run.frames(1);
        run.script(kToggle + "frame\n");
        release_at(run, 1000, 150);  // text colour: preset 8, then green up by one
        drag_knob(run, 2, 34);
        run.script(kOk + "frame\n");
        ASSERT_EQ(run.shared().c_Menucolor, menu);
        ASSERT_EQ(run.shared().c_MenuTextcolor, text);
    }
    CalendarRun run(kToday, dir.path());
    EXPECT_EQ(run.shared().c_Menucolor, menu);
    EXPECT_EQ(run.shared().c_MenuTextcolor, text);
    EXPECT_EQ(run.el("Choice_Color").frame, 1);
    EXPECT_EQ(knobs(run), (Knobs{1050, 34, 630}));
    // The menu colour (0, 150, 255) as places: 30, 30 + 600 = 630 and 30 + 1020 = 1050.
    EXPECT_EQ(memory0(run), (Knobs{30, 630, 1050}));
    EXPECT_EQ(memory1(run), (Knobs{1050, 34, 630}));

    // Opening recomputes the edited colour from the knobs, and the toggle below does so for the
    // other target. Neither may shift a colour, which holds as long as knobs, memory and colours
    // were saved in step.
    open_chooser(run);
    EXPECT_EQ(readouts(run), (Texts{"R - 255", "G - 1", "B - 150"}));
    EXPECT_EQ(run.shared().c_Menucolor, menu);
    EXPECT_EQ(run.shared().c_MenuTextcolor, text);
    run.script(kToggle + "frame\n");
    EXPECT_EQ(knobs(run), (Knobs{30, 630, 1050}));
    EXPECT_EQ(run.shared().c_Menucolor, menu);
    EXPECT_EQ(run.shared().c_MenuTextcolor, text);
}

// Below 3:1 between the text and the menu colour the chooser warns; it never changes a colour.
// Greys 89 and 90 on black lie just under and just over 3:1.
TEST(ChooserContrastGuard, WarnsBelowThreeToOneAndChangesNothing) {
    struct Case {
        Rgb menu, text;
        bool warned;
    };
    // By the WCAG formula white on blue comes to about 8.6:1 and black on blue to about 2.4:1; a
    // colour on itself is 1:1 and black on white 21:1.
    const Case cases[] = {
        {{0, 0, 0}, {89, 89, 89}, true},        {{0, 0, 0}, {90, 90, 90}, false},
        {{0, 0, 255}, {255, 255, 255}, false},  {{0, 0, 255}, {0, 0, 0}, true},
        {{255, 0, 150}, {255, 0, 150}, true},  {{255, 255, 255}, {0, 0, 0}, false},
    };
    const std::string notice(images::text(lang, images::Text::contrast_warning));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text " << c.text.r << "," << c.text.g << "," << c.text.b << " on menu "
                                        << c.menu.r << "," << c.menu.g << "," << c.menu.b);
        TempFolder dir;
        CalendarRun run(kToday, dir.path());
        open_chooser(run);
        // Can be set directly because the text colour is the target: the chooser writes the edited
        // colour from the knobs and leaves this one alone. The text colour has to go through the
        // knobs, or the next update would overwrite it.
        run.shared().c_Menucolor = c.menu;
        set_knobs(run, c.text);
        run.frames(1);
        const DrawList& frame = run.session().last_frame();
        const bool shown = std::any_of(frame.texts.begin(), frame.texts.end(),
                                       [&](const TextCmd& t) { return t.text == notice; });
        EXPECT_EQ(shown, c.warned);
        EXPECT_EQ(run.shared().c_Menucolor, c.menu);
        EXPECT_EQ(run.shared().c_MenuTextcolor, c.text);
        EXPECT_EQ(run.el("OK_color").tint, c.text);
        // Closed, the chooser says nothing.
        run.script(kOk + "frame 2\n");
        for (const TextCmd& t : run.session().last_frame().texts) EXPECT_NE(t.text, notice);
    }
}

// The run ends in the middle of a drag, with no release sent. The next run must keep the knob
// where it was and not go on with the old grab.
TEST(ChooserRestart, DragCutShortByTheBackKeyDoesNotMoveTheKnobLater) {
    TempFolder dir;
    {
        CalendarRun run(kToday, dir.path());
        open_chooser(run);
        // Pressed at its centre, the green knob follows the pointer exactly, so it stands at 1030
        // when the back key ends the run.
        run.script("press 1050 400\nmove 1030 400\nframe\nback\nframe\n");
        ASSERT_TRUE(run.scene().quit_requested());
    }
    CalendarRun run(kToday, dir.path());
    EXPECT_EQ(run.shared().changecolor, 0);
    run.frames(6);
    // Six updates with no input would give a leftover drag the chance to move the knob.
    EXPECT_EQ(knobs(run), (Knobs{1050, 1030, 1050}));
    open_chooser(run);
    // The saved place still counts once the chooser opens: (1030 - 30) / 4 = 250 for green, with
    // red and blue at 255.
    EXPECT_EQ(run.shared().c_MenuTextcolor, (Rgb{255, 250, 255}));
}

}  // namespace
}  // namespace kl::test

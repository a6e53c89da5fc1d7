// The page toggle, the today and link buttons, the keys and the back key, through the real
// scene: what each changes, what it leaves alone, and when it is ignored.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "controls/buttons.h"
#include "controls/control.h"
#include "state/snapshot.h"
#include "support/harness.h"

namespace kl::test {
namespace {

// Drives a complete CalendarRun with short scripts of presses, moves, keys and frames, then
// compares shared state, element values, opened addresses and the saved file with what is
// expected. Most cases bring the calendar to a chosen month, act, and look before and after a
// frame, because an accepted action sets change to 1 and the next frame refreshes the elements and
// sets it back to 0. Every run has its own temporary folder, declared before it, so the folder
// outlives the run and no saved state passes between cases.
constexpr Date kToday{2016, 4, 13};
const std::string kToggle = "465 629";
const std::string kTodayButton = "53 698";
const std::string kLink = "618 696";

// Adds no frame after the release, so a caller can read what the input alone changed; one that
// wants the refreshed elements appends "frame" itself.
std::string click(const std::string& at) { return "press " + at + "\nrelease " + at + "\n"; }

// Reads the toggle's own frame and Show_page straight after the click, but the marker's opacity
// only after a frame, since that is set by the refresh. The steps run in order on one calendar,
// the second undoing the first.
TEST(PageToggle, TwoPressesGoToTheMarkerPageAndBack) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    run.start_then_show(2016, 4);
    Element& toggle = run.el("Btn_Main_good");
    struct Step {
        int frame, page;
        double marker_opacity;
    } steps[] = {{1, 1, 1}, {0, 0, 0}};
    for (const Step& st : steps) {
        run.script(click(kToggle));
        EXPECT_EQ(toggle.frame, st.frame);
        EXPECT_EQ(run.shared().Show_page, st.page);
        EXPECT_EQ(run.shared().change, 1) << "each press asks for a refresh";
        run.frames(1);
        EXPECT_EQ(run.shared().change, 0);
        EXPECT_EQ(run.el("MG10").opacity, st.marker_opacity);
    }
    // A press on the toggle, which lies over the grid, starts no drag.
    run.script("press " + kToggle + "\nmove 465 829\nframe\nmove 265 629\nframe\nrelease 265 629\nframe\n");
    // The moves went 200 down and 200 left of the press, further than the 150 sideways that counts
    // as a step in the Keys test, so an unchanged month means no drag began.
    EXPECT_EQ(run.shared().year, 2016);
    EXPECT_EQ(run.shared().month, 4);
    // The third press of the test: two brought the frame back to 0, and this one sets it to 1 even
    // though the pointer then wandered off.
    EXPECT_EQ(toggle.frame, 1);
}

// The month must be right before any frame runs, and change must be 1 even when that month was
// already shown. With the tables, a clock in 2026 lands on their last month, 2020-12; the computed
// calendar goes to 2026-12 itself.
TEST(TodayButton, ShowsTheCurrentMonthAtOnce) {
    struct Case {
        const char* what;
        Date today;
        const char* calendar;
        int from_year, from_month;
        int year, month;
    } cases[] = {
        {"from another year", kToday, "", 2012, 9, 2016, 4},
        {"on the month already shown", kToday, "", 2016, 4, 2016, 4},
        {"clock after the tables' years", {2026, 12, 23}, "tables", 2013, 2, 2020, 12},
        {"clock after the tables' years, computed", {2026, 12, 23}, "", 1975, 6, 2026, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        CalendarRun run(c.today, dir.path(), "", "", no_environment, c.calendar);
        run.start_then_show(c.from_year, c.from_month);
        run.script(click(kTodayButton));
        EXPECT_EQ(run.shared().year, c.year);
        EXPECT_EQ(run.shared().month, c.month);
        EXPECT_EQ(run.shared().change, 1);
        run.frames(1);
        // Year frames count from 1914: 2016 is frame 102 and 2020 is frame 106.
        EXPECT_EQ(run.el("M_EY").frame, c.year - 1914);
        EXPECT_EQ(run.el("M_EM").frame, c.month);
    }
}

TEST(Buttons, ToggleTodayAndKeysAreIgnoredWhileInputIsOff) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    run.start_then_show(2013, 6);
    // Set only after the start, so the month on show is already refreshed and change is 0 when the
    // script begins.
    run.shared().Ctrl = 0;
    run.script(click(kToggle) + click(kTodayButton) +
               "key Left\nkey Right\nkey PageUp\nkey PageDown\nkey Home\nkey Space\n");
    EXPECT_EQ(run.shared().year, 2013);
    EXPECT_EQ(run.shared().month, 6);
    EXPECT_EQ(run.shared().Show_page, 0);
    // The check that catches actions cancelling out: the toggle click and Space would together
    // bring Show_page back to 0, but each would have left change at 1.
    EXPECT_EQ(run.shared().change, 0);
    EXPECT_EQ(run.el("Btn_Main_good").frame, 0);
}

// Each key against the gesture it stands for, from the same month, ends of the range included.
TEST(Keys, ActExactlyLikeTheirGestures) {
    struct Gesture {
        const char* key;
        std::string script;
    } gestures[] = {
        {"Left", "press 600 400\nmove 750 400\nframe\nrelease 750 400\n"},
        {"Right", "press 600 400\nmove 450 400\nframe\nrelease 450 400\n"},
        {"PageUp", "press 600 400\nmove 600 600\nframe\nrelease 600 600\n"},
        {"PageDown", "press 600 400\nmove 600 200\nframe\nrelease 600 200\n"},
        {"Home", click(kTodayButton) + "frame\n"},
        {"Space", click(kToggle) + "frame\n"},
    };
    // The first and last months are the ends of the tables, where a step has nowhere further to
    // go; 2015-12 and 2016-1 lie on either side of a year's end.
    const int months[][2] = {{2011, 1}, {2011, 7}, {2015, 12}, {2016, 1}, {2020, 6}, {2020, 12}};
    for (const Gesture& g : gestures)
        for (const auto& m : months) {
            SCOPED_TRACE(std::string(g.key) + " from " + std::to_string(m[0]) + "-" + std::to_string(m[1]));
            TempFolder a, b;
            CalendarRun by_key(kToday, a.path()), by_gesture(kToday, b.path());
            by_key.start_then_show(m[0], m[1]);
            by_gesture.start_then_show(m[0], m[1]);
            // Two frames, to match the gesture run: its script holds one and the line below adds
            // another, so both sides are compared after equally many.
            by_key.script(std::string("key ") + g.key + "\nframe 2\n");
            by_gesture.script(g.script + "frame\n");
            EXPECT_EQ(by_key.shared().change, 0);
            EXPECT_EQ(by_gesture.shared().change, 0);
            EXPECT_EQ(by_key.shared().year, by_gesture.shared().year);
            EXPECT_EQ(by_key.shared().month, by_gesture.shared().month);
            EXPECT_EQ(by_key.shared().Show_page, by_gesture.shared().Show_page);
            EXPECT_EQ(by_key.el("Btn_Main_good").frame, by_gesture.el("Btn_Main_good").frame);
            EXPECT_EQ(by_key.el("M_EM").frame, by_gesture.el("M_EM").frame) << "both refreshed";
        }
}

// Opening hangs on the release, not the press. The counts of opened addresses build up over one
// run, so each block relies on those before it.
TEST(LinkButton, OpensOnAReleaseOverItWhateverElseHolds) {
    TempFolder dir;
    const std::string url = "https://www.example.org/kestrilune?from=app";
    CalendarRun run(kToday, dir.path(), url);
    run.start_then_show(2016, 4);
    // A reference to the session's own list, so later checks see addresses added after this line.
    const auto& opened = run.session().opened();

    run.script("press " + kLink + "\nframe\n");
    EXPECT_TRUE(opened.empty()) << "a press alone opens nothing";
    run.script("move 900 696\nrelease 900 696\nframe\n");
    EXPECT_TRUE(opened.empty()) << "released elsewhere";

    run.script(click(kLink) + "frame\n");
    EXPECT_EQ(opened, std::vector<std::string>{url});

    // The press began on the grid (a drag starts); the release over the link still opens and
    // the drag ends without a step.
    run.script("press 618 600\nrelease " + kLink + "\nframe\n");
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(run.shared().month, 4);
    // The cast to a reference throws if the element is not a Control, so a wrong type fails the
    // test instead of reading a bad pointer.
    EXPECT_EQ(dynamic_cast<Control&>(run.el("Control")).press, 0);

    // With the menu or the chooser open, the link still works.
    run.shared().Ctrl = 0;
    // Ctrl at 0 makes the toggle and today button ignore presses, so this shows that the link does
    // not depend on it.
    run.shared().menu = 1;
    run.script(click(kLink));
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_TRUE(run.reports.empty());
}

TEST(LinkButton, TakesTheAddressFromTheSettingsFile) {
    TempFolder dir;
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the run starts and reads it.
    std::ofstream(dir.path() / "settings.json") << R"({"link_url": "http://calendar.example/page"})";
    CalendarRun run(kToday, dir.path());
    run.script("frame\n" + click(kLink));
    EXPECT_EQ(run.session().opened(), std::vector<std::string>{"http://calendar.example/page"});
}

// Each refused address is tried twice: on the predicate alone, then through a run with a click,
// which must open nothing and report once. Even the address of over 200,000 characters may give
// only a short report, and one holding a line break must still give a single line.
TEST(LinkButton, OpensOnlyWebAddresses) {
    const std::string refused[] = {
        "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/", "mailto:a@example.org", "https://",
        "http:/example.org", "//example.org", "example.org", "http://a b", "https://x\nsecond line",
        "https://x\t-y", " https://example.org", "xhttps://example.org",
        "https://example.org/" + std::string(200000, 'a'),
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(is_openable_url(url));
        TempFolder dir;
        CalendarRun run(kToday, dir.path(), url);
        run.script("frame\n" + click(kLink));
        EXPECT_TRUE(run.session().opened().empty());
        ASSERT_EQ(run.reports.size(), 1u);
        EXPECT_NE(run.reports[0].find("refused"), std::string::npos);
        EXPECT_EQ(run.reports[0].find_first_of("\n\r"), std::string::npos) << "one line";
        EXPECT_LT(run.reports[0].size(), 400u) << "a bounded quote";
    }
    const std::vector<std::string> opened = {"https://www.facebook.com/kestrilune", "HTTP://Example.org/a?b=c#d",
                                             "http://x", "https://example.org/" + std::string(kMaxUrlLength - 20, 'a')};
    for (const std::string& url : opened)
        EXPECT_TRUE(is_openable_url(url)) << url;
}

nlohmann::json saved(const TempFolder& dir) { return nlohmann::json::parse(read_file(dir.path() / kStateFile)); }

// The result refers into doc, so doc must outlive it. An id that is not there throws, which fails
// the test with the id named.
const nlohmann::json& saved_element(const nlohmann::json& doc, const std::string& id) {
    for (const auto& e : doc["elements"])
        if (e["id"] == id) return e;
    throw std::runtime_error("no element " + id);
}

// Starts from a month, page and colour that differ from the expected save, so each value checked
// must have been reset or kept on purpose. The cases differ in what holds the input when the back
// key comes.
TEST(BackKey, SavesTheCurrentMonthOnTheLunarDayPageAndQuits) {
    struct Case {
        const char* what;
        int Ctrl, menu, changecolor;
    } cases[] = {
        {"calendar in use", 1, 0, 0},
        {"menu open", 0, 1, 0},
        {"colour chooser open", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        CalendarRun run(kToday, dir.path());
        run.start_then_show(2018, 11);
        run.script(click(kToggle) + "frame\n");
        ASSERT_EQ(run.shared().Show_page, 1);
        run.shared().c_Menucolor = colors::purple;
        // Ctrl is cleared only after the toggle click, which would otherwise be ignored and leave
        // Show_page at 0.
        run.shared().Ctrl = c.Ctrl;
        run.shared().menu = c.menu;
        run.shared().changecolor = c.changecolor;

        run.script("back\nframe\nframe\n");
        EXPECT_TRUE(run.scene().quit_requested());
        // The script asks for two frames after the back key, but only the first is counted; the
        // second finds the run already quitting.
        EXPECT_EQ(run.scene().frame_count(), 4) << "the run stops with the quit";
        nlohmann::json doc = saved(dir);
        const nlohmann::json& s = doc["shared"];
        EXPECT_EQ(s["year"], 2016);
        EXPECT_EQ(s["month"], 4);
        EXPECT_EQ(s["Show_page"], 0);
        EXPECT_EQ(s["change"], 1);
        EXPECT_EQ(s["Ctrl"], 1);
        EXPECT_EQ(s["changecolor"], 0);
        EXPECT_EQ(s["menu"], 0);
        EXPECT_EQ(saved_element(doc, "Btn_Main_good")["frame"], 0);
        // The chosen purple must survive the exit in the first two cases; with the chooser open
        // the colour is not checked.
        if (c.changecolor == 0) {
            EXPECT_EQ(s["c_Menucolor"], nlohmann::json({128, 0, 128}));
        }
        // The save is whole: a calendar takes every value of it.
        TempFolder other;
        // The second calendar starts in an empty folder, so what it takes comes from the snapshot
        // text alone.
        CalendarRun next(kToday, other.path());
        std::string error;
        EXPECT_TRUE(restore_snapshot(next.scene(), read_file(dir.path() / kStateFile), error)) << error;
    }
}

}  // namespace
}  // namespace kl::test

// "Calendar.dat" across restarts: what a first start writes, what a later start shows, and
// what happens when the file cannot be written.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "controls/control.h"
#include "state/folder_storage.h"
#include "state/snapshot.h"
#include "support/harness.h"

namespace kl::test {
namespace {

using nlohmann::json;

// Runs the calendar over temporary folders and checks what passes from one run to the next through
// the state file. Building a CalendarRun is a start: it loads the file if the folder holds one,
// and a first start writes it before any frame. Tests end a run by closing its inner scope, then
// build another on the same folder as the restart, sometimes editing the JSON in between. Values
// land in the shared record at once, but captions, tints and the grid follow only when a frame
// runs with change set to 1. Save failures show up in the run's reports.
constexpr Date kToday{2016, 4, 13};
// Pointer position as "x y", spliced into press and release lines. A press there switches
// Show_page.
const std::string kToggle = "465 629";

TEST(SavedState, FirstStartWritesTheStartValues) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    ASSERT_TRUE(std::filesystem::exists(dir.path() / kStateFile));
    json doc = json::parse(read_file(dir.path() / kStateFile));
    // No frame has run, so change is still 1: the refresh of the start month is pending. Year and
    // month come from kToday.
    EXPECT_EQ(doc["shared"], json::parse(R"({"year": 2016, "month": 4, "change": 1, "Ctrl": 1, "menu": 0,
        "changecolor": 0, "Show_page": 0, "ChoiceTF": 0, "c_Menucolor": [0, 0, 255],
        "c_MenuTextcolor": [255, 255, 255], "c_EDcolor": [0, 0, 0]})"));
    // Every element, in creation order, but the day card, which only passes over the grid.
    std::vector<std::string> ids, written;
    for (const auto& e : run.scene().elements())
        if (e->id() != "DayCard") ids.push_back(e->id());
    for (const auto& e : doc["elements"]) written.push_back(e["id"].get<std::string>());
    // Comparing the whole vectors checks order too, so a missing, doubled or moved element fails.
    EXPECT_EQ(written, ids);
    EXPECT_TRUE(run.reports.empty());
}

TEST(SavedState, RestartShowsTheSavedMonthPageAndColours) {
    TempFolder dir;
    std::string saved;
    {
        CalendarRun run(kToday, dir.path());
        // The first frame uses up the opening refresh. Three PageUp then take 2016 to 2013, Left
        // takes April to March, and the toggle opens the marker page.
        run.script("frame\nkey PageUp\nkey PageUp\nkey PageUp\nkey Left\nframe\npress " + kToggle + "\nrelease " +
                   kToggle + "\nframe\n");
        ASSERT_EQ(run.shared().year, 2013);
        ASSERT_EQ(run.shared().month, 3);
        // As the colour chooser's OK leaves things.
        run.shared().c_Menucolor = colors::purple;
        run.shared().c_MenuTextcolor = colors::green;
        // Saved together with the colours, this makes the next run's first frame refresh, which is
        // what carries them to the tints of Header and FB.
        run.shared().change = 1;
        run.scene().save_state();
        saved = read_file(dir.path() / kStateFile);
    }
    // A start date far from the saved month, so 2013 and March can only come from the file. The
    // snapshot is compared before any frame, since a frame would clear change.
    CalendarRun run({2019, 7, 1}, dir.path());
    // Every value of every element and of the shared record comes back as it was written.
    EXPECT_TRUE(snapshot_text(run.scene()) == saved);
    run.frames(1);
    const SharedState& s = run.shared();
    EXPECT_EQ(s.year, 2013);
    EXPECT_EQ(s.month, 3);
    EXPECT_EQ(s.Show_page, 1);
    EXPECT_EQ(s.change, 0);
    EXPECT_EQ(run.el("Btn_Main_good").frame, 1);
    // The year caption moves one frame per year: April 2016 is frame 102 in the tests below, so
    // 2013 is 102 - 3 = 99.
    EXPECT_EQ(run.el("M_EY").frame, 99);
    EXPECT_EQ(run.el("M_EM").frame, 3);
    EXPECT_EQ(run.el("MG10").opacity, 1) << "marker page";
    EXPECT_EQ(run.el("Header").tint, colors::purple);
    EXPECT_EQ(run.el("FB").tint, colors::green);
    // The date line keeps to the day of the run.
    ASSERT_FALSE(run.session().last_frame().texts.empty());
    EXPECT_EQ(run.session().last_frame().texts[0].text, "1-July-2019");
    EXPECT_TRUE(run.reports.empty());
}

TEST(SavedState, RestoredChangeZeroKeepsTheGridAsSaved) {
    TempFolder dir;
    {
        CalendarRun run(kToday, dir.path());
        run.frames(1);
        // A save with no refresh pending, while the month fields already name another month.
        run.shared().year = 2013;
        run.shared().month = 2;
        run.scene().save_state();
    }
    // The file now says February 2013 with change 0, while its elements still hold the grid of
    // April 2016. Loading must not ask for a refresh by itself.
    CalendarRun run(kToday, dir.path());
    run.frames(2);
    EXPECT_EQ(run.shared().change, 0);
    EXPECT_EQ(run.shared().year, 2013);
    EXPECT_EQ(run.el("M_EY").frame, 102) << "the caption of April 2016, not refreshed";
    EXPECT_EQ(run.el("M_EM").frame, 4);
    // 1 April 2016 is a Friday, the sixth cell of a week that starts on Sunday. The 13th therefore
    // sits in cell 13 + 5 = 18, the highlighted one.
    EXPECT_EQ(run.el("ED6").frame, 1);
    EXPECT_EQ(run.el("CC18").opacity, 0.5);
}

// A month of the computed calendar's years, restored where the tables are in use.
TEST(SavedState, AYearTheSourceDoesNotHoldIsHeldToItsEnds) {
    // Saved month, then the month expected after loading. The tables run from January 2011 to
    // December 2020, and a year outside them gives the nearest end with its month: June 2030
    // becomes December 2020, not June 2020.
    struct Case {
        int saved_year, saved_month;
        int year, month;
    } cases[] = {{2030, 6, 2020, 12}, {1950, 6, 2011, 1}, {2100, 12, 2020, 12}};
    for (const Case& c : cases) {
        TempFolder dir;
        {
            CalendarRun run(kToday, dir.path());
            run.frames(1);
        }
        json doc = json::parse(read_file(dir.path() / kStateFile));
        doc["shared"]["year"] = c.saved_year;
        doc["shared"]["month"] = c.saved_month;
        // With no refresh saved as pending, the month caption can leave April only if the
        // correction itself asks for one.
        doc["shared"]["change"] = 0;
        // The unnamed stream closes at the end of this statement, so the text is on file before
        // the next run reads it.
        std::ofstream(dir.path() / kStateFile, std::ios::binary) << doc.dump();
        CalendarRun run(kToday, dir.path());
        run.frames(1);
        EXPECT_EQ(run.shared().year, c.year) << c.saved_year;
        EXPECT_EQ(run.shared().month, c.month) << c.saved_year;
        EXPECT_EQ(run.el("M_EM").frame, c.month) << "refreshed";
        EXPECT_TRUE(run.reports.empty()) << c.saved_year;
        // A year out of range is corrected, not treated as damage, so the file is not set aside.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / kDamagedStateFile));
    }
}

TEST(SavedState, AfterTheBackKeyTheNextStartShowsTheExitMonthRefreshed) {
    struct Case {
        const char* what;
        Date next_start;
        // Cells are counted from 1, with five blanks before 1 April 2016: the 20th is in cell 20 +
        // 5 = 25.
        int highlighted_cell;  // 0: none
    } cases[] = {
        {"same month as the exit", {2016, 4, 20}, 25},
        {"a later month: the saved one, without highlight", {2016, 6, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        {
            CalendarRun run(kToday, dir.path());
            // Leaves both the current month and the first page before going back, so the values
            // checked below show that the exit reset them. The last frame is needed for the back
            // key to take effect.
            run.script("frame\nkey PageDown\nkey PageDown\npress " + kToggle + "\nrelease " + kToggle +
                       "\nframe\nback\nframe\n");
            ASSERT_TRUE(run.scene().quit_requested());
        }
        CalendarRun run(c.next_start, dir.path());
        run.frames(1);
        const SharedState& s = run.shared();
        EXPECT_EQ(s.year, 2016);
        EXPECT_EQ(s.month, 4);
        EXPECT_EQ(s.Show_page, 0);
        EXPECT_EQ(s.Ctrl, 1);
        EXPECT_EQ(s.changecolor, 0);
        EXPECT_EQ(s.change, 0) << "refreshed in the first frame";
        EXPECT_EQ(run.el("Btn_Main_good").frame, 0);
        EXPECT_EQ(run.el("MG10").opacity, 0);
        EXPECT_EQ(run.el("M_EY").frame, 102);
        // 37 cells hold the longest layout, six blanks and 31 days. With highlighted_cell 0 no k
        // matches, so a highlight in any cell fails.
        for (int k = 1; k <= 37; ++k)
            EXPECT_EQ(run.el("CC" + std::to_string(k)).opacity == 0.5, k == c.highlighted_cell) << "cell " << k;
        // One press on the toggle shows the marker page.
        run.script("press " + kToggle + "\nframe\n");
        EXPECT_EQ(s.Show_page, 1);
    }
}

TEST(SavedState, RestoredDragGoesBackToRest) {
    TempFolder dir;
    {
        CalendarRun run(kToday, dir.path());
        // There is no release before back, so the handle is saved while still held.
        run.script("frame\npress 600 400\nmove 520 440\nframe\nback\nframe\n");
        json doc = json::parse(read_file(dir.path() / kStateFile));
        for (const json& e : doc["elements"])
            if (e["id"] == "Control") {
                EXPECT_EQ(e["fields"]["press"], 1) << "saved mid-drag";
            }
    }
    {
        CalendarRun run(kToday, dir.path());
        // The first frame drops the restored drag. The moves after it come without a press and
        // must shift neither handle nor month.
        run.script("frame\nmove 200 200\nframe\nmove 1000 650\nframe\n");
        const Control& h = run.handle();
        EXPECT_EQ(h.press, 0);
        EXPECT_EQ(h.x, 0);
        EXPECT_EQ(h.y, 100);
        EXPECT_EQ(h.opacity, 0);
        EXPECT_EQ(run.shared().month, 4);
        // 150 to the left from a fresh press is enough to bring the next month.
        run.script("press 600 400\nmove 450 400\nframe\n");
        EXPECT_EQ(run.shared().month, 5) << "the next drag works";
    }
    {
        // A press that comes before the first frame starts a fresh drag from rest.
        CalendarRun run(kToday, dir.path());
        // The file still holds the drag, as the run before did not write over it. No frame may
        // come before the script here, or the handle would already be at rest.
        ASSERT_EQ(run.handle().press, 1);
        run.script("press 600 400\nmove 600 565\nframe\n");
        // Rest is y 100 and the pointer went down 165, from 400 to 565, giving 265. That is still
        // short of a year change; 200 down, to 600, brings the year before.
        EXPECT_EQ(run.handle().y, 265) << "moved as far as the pointer";
        EXPECT_EQ(run.shared().year, 2016);
        run.script("move 600 600\nframe\n");
        EXPECT_EQ(run.shared().year, 2015);
        EXPECT_EQ(run.shared().month, 4);
    }
}

TEST(SavedState, HandleOutOfPlaceInAFileReturnsToTheGrid) {
    TempFolder dir;
    { CalendarRun first(kToday, dir.path()); }
    json doc = json::parse(read_file(dir.path() / kStateFile));
    for (json& e : doc["elements"])
        if (e["id"] == "Control") {
            // Far from the rest position of x 0 and y 100, yet valid to load, so nothing is
            // reported. The drag below must work as if from rest.
            e["x"] = 900;
            e["y"] = -400;
        }
    std::ofstream(dir.path() / kStateFile) << doc.dump();
    CalendarRun run(kToday, dir.path());
    ASSERT_TRUE(run.reports.empty());
    run.script("frame\npress 600 400\nmove 450 400\nframe\n");
    EXPECT_EQ(run.shared().month, 5);
}

TEST(SavedState, MissingFolderIsCreated) {
    TempFolder dir;
    // Two missing levels, so creating only the last one would not be enough.
    const auto folder = dir.path() / "not" / "yet";
    CalendarRun run(kToday, folder);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / kStateFile));
    EXPECT_TRUE(run.reports.empty());
}

TEST(SavedState, UnwritableFolderLeavesTheCalendarRunning) {
    TempFolder dir;
    std::ofstream(dir.path() / "file") << "x";
    // A folder below a plain file cannot be created, whatever the user's rights. The first save
    // fails during construction, so the report is there before any frame.
    CalendarRun run(kToday, dir.path() / "file" / "sub");
    ASSERT_EQ(run.reports.size(), 1u);
    EXPECT_NE(run.reports[0].find("could not save"), std::string::npos) << run.reports[0];
    run.script("frame\npress 600 400\nmove 450 400\nframe\nframe\n");
    EXPECT_EQ(run.shared().month, 5);
    EXPECT_EQ(run.el("M_EM").frame, 5);
    // Going back tries to save again and fails the same way, which sets last_save_failed but adds
    // no second report.
    run.script("back\nframe\n");
    EXPECT_TRUE(run.scene().quit_requested()) << "a failed save does not keep the run alive";
    EXPECT_TRUE(run.scene().last_save_failed()) << "the exit can say so";
    EXPECT_EQ(run.reports.size(), 1u) << "the same failure is reported once";
}

TEST(SavedState, FailedSaveKeepsTheEarlierFile) {
    TempFolder dir;
    { CalendarRun first(kToday, dir.path()); }
    const std::string before = read_file(dir.path() / kStateFile);
    // Built while the lock still works, so loading succeeds and the one report expected below
    // belongs to the later save.
    CalendarRun run(kToday, dir.path());
    // The lock's place is taken by a folder, so even root cannot save.
    std::filesystem::remove(dir.path() / kFolderLockFile);
    // The lock file has to be removed first, as create_directory does not replace a file.
    std::filesystem::create_directory(dir.path() / kFolderLockFile);
    run.script("frame\nkey PageUp\nframe\nback\nframe\n");
    EXPECT_TRUE(run.scene().quit_requested());
    ASSERT_EQ(run.reports.size(), 1u);
    EXPECT_NE(run.reports[0].find("could not save"), std::string::npos) << run.reports[0];
    EXPECT_TRUE(read_file(dir.path() / kStateFile) == before);
}

}  // namespace
}  // namespace kl::test

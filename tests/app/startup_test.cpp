// Start-up: what exists after the scene is built, in which order, with which start values.
#include <gtest/gtest.h>

#include "model/caption_frames.h"
#include "support/harness.h"

namespace kl::test {
namespace {

TEST(Startup, CreatesElementsInTheirOrder) {
    TempFolder dir;
    CalendarRun run({2016, 4, 13}, dir.path());
    const auto& els = run.scene().elements();
    std::vector<std::string> first;
    for (int i = 0; i < 11; ++i) first.push_back(els[i]->id());
    EXPECT_EQ(first, (std::vector<std::string>{"Gen_Calendar", "M_EY", "M_EM", "MM_YearText", "M_MY1", "M_MY2", "M_MM",
                                               "Btn_Main_good", "Go_to_today", "obj_Day", "FB"}));
    // 222 layers kind by kind, cells 1 to 37 each.
    const char* kinds[] = {"CF", "CC", "ED", "MD", "MH", "MG"};
    for (int k = 0; k < 6; ++k)
        for (int c = 1; c <= 37; ++c) {
            const Element& e = *els[11 + k * 37 + c - 1];
            EXPECT_EQ(e.id(), std::string(kinds[k]) + std::to_string(c));
            EXPECT_EQ(e.x, 90 + 180 * ((c - 1) % 7));
            EXPECT_EQ(e.y, 180 + 90 * ((c - 1) / 7));
        }
    for (const char* id : {"Control", "Main_Menu", "color_Gen", "Header", "MB1", "MT6", "C8", "col_select3"})
        EXPECT_NE(run.scene().find(id), nullptr) << id;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Calendar.dat"));
}

TEST(Startup, StartValuesBeforeTheFirstFrame) {
    TempFolder dir;
    CalendarRun run({2016, 4, 13}, dir.path());
    const SharedState& s = run.shared();
    EXPECT_EQ(s.year, 2016);
    EXPECT_EQ(s.month, 4);
    EXPECT_EQ(s.change, 1);
    EXPECT_EQ(s.Ctrl, 1);
    EXPECT_EQ(s.c_Menucolor, colors::blue);
    EXPECT_EQ(s.c_MenuTextcolor, colors::white);
    EXPECT_EQ(run.el("M_EY").frame, 1);
    EXPECT_EQ(run.el("M_EY").xscale, 1.1);
    EXPECT_EQ(run.el("M_EM").frame, 1);
    EXPECT_EQ(run.el("M_MM").frame, 20);
    EXPECT_EQ(run.el("CC5").opacity, 0.2);
    EXPECT_EQ(run.el("Btn_Main_good").tint, colors::black);
    EXPECT_EQ(run.el("FB").xscale, 0.3);
}

TEST(Startup, FirstFrameShowsTheCurrentMonthWithTodayHighlighted) {
    TempFolder dir;
    CalendarRun run({2016, 4, 13}, dir.path());
    run.frames(1);
    EXPECT_EQ(run.shared().change, 0);
    EXPECT_EQ(run.el("M_EY").frame, 102);
    EXPECT_EQ(run.el("M_EM").frame, 4);
    // 1 April 2016 is a Friday: cell 6; the 13th is cell 18.
    EXPECT_EQ(run.el("ED6").frame, 1);
    EXPECT_EQ(run.el("CC18").opacity, 0.5);
    EXPECT_EQ(run.el("CC18").tint, colors::blue);
    ASSERT_EQ(run.session().last_frame().texts.size(), 2u);
    EXPECT_EQ(run.session().last_frame().texts[0].text, "13-April-2016");
    EXPECT_EQ(run.session().last_frame().texts[1].text, "Kestrilune");
}

// A clock outside 2011-2020 shows its own month from the computed calendar, unless the
// tables are asked for: they show their nearest end, with no day highlighted.
TEST(Startup, ClockOutsideTheTablesShowsItsMonthOrTheTablesNearestEnd) {
    struct Case {
        Date today;
        const char* calendar;
        int year, month;
        const char* source;
    } cases[] = {{{2026, 12, 23}, "tables", 2020, 12, "tables"},
                 {{2009, 3, 1}, "tables", 2011, 1, "tables"},
                 {{2026, 12, 23}, "", 2026, 12, "computed"},
                 {{1905, 3, 1}, "auto", 1905, 3, "computed"},
                 {{2016, 4, 13}, "computed", 2016, 4, "computed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.today.year) + " " + c.calendar);
        TempFolder dir;
        CalendarRun run(c.today, dir.path(), "", "", no_environment, c.calendar);
        run.frames(1);
        EXPECT_EQ(model::source_name(run.calendar().source()), c.source);
        EXPECT_EQ(run.shared().year, c.year);
        EXPECT_EQ(run.shared().month, c.month);
        EXPECT_EQ(run.el("M_EY").frame, model::year_frame(c.year));
        int highlighted = 0;
        for (int k = 1; k <= 37; ++k) highlighted += run.el("CC" + std::to_string(k)).opacity == 0.5;
        EXPECT_EQ(highlighted, c.year == c.today.year ? 1 : 0);
    }
}

// The option wins over settings.json, which wins over auto; a bad value is one line and auto.
TEST(Startup, CalendarSettingComesFromTheOptionElseTheSettingsFile) {
    struct Case {
        const char* option;
        const char* settings;  // settings.json, "" for none
        const char* source;
        const char* report;    // "" for none
    } cases[] = {
        {"", "", "tables", ""},
        {"", R"({"calendar": "computed"})", "computed", ""},
        {"tables", R"({"calendar": "computed"})", "tables", ""},
        {"", R"({"calendar": "lunar"})", "tables",
         "kestrilune: calendar in settings.json wants auto, tables or computed, got \"lunar\"; using auto"},
        {"Computed", "", "tables", "kestrilune: --calendar wants auto, tables or computed, got \"Computed\"; using auto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.settings);
        TempFolder dir;
        if (*c.settings) std::ofstream(dir.path() / "settings.json") << c.settings;
        CalendarRun run({2016, 4, 13}, dir.path(), "", "", no_environment, c.option);
        EXPECT_EQ(model::source_name(run.calendar().source()), c.source);
        if (*c.report) {
            EXPECT_EQ(run.reports, std::vector<std::string>{c.report});
        } else {
            EXPECT_TRUE(run.reports.empty());
        }
    }
}

// A settings.json that Calendar.dat's reader would refuse is one line, and every key takes
// its default; a hostile one costs no more than reading it.
TEST(Startup, DamagedSettingsFileIsOneLineAndTheDefaults) {
    const std::string deep = std::string(8 * 1024 * 1024, '[') + std::string(8 * 1024 * 1024, ']');
    struct Case {
        std::string settings;
        const char* fault;
    } cases[] = {
        {R"({"calendar": "computed"} x)", "not a JSON document"},
        {R"({"calendar": "computed", "calendar": "tables"})", "the key \"calendar\" appears twice"},
        {std::string(R"({"calendar": "computed"})") + '\0' + "garbage", "a NUL byte in the text"},
        {R"({"calendar": {"a": {"b": {"c": {"d": "computed"}}}}})", "nested deeper than settings"},
        {R"(["computed"])", "not a JSON object"},
        {R"({"calendar": "computed", "x": ")" + std::string(70 * 1024, 'x') + "\"}", "larger than a settings file"},
        {deep, "larger than a settings file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        TempFolder dir;
        std::ofstream(dir.path() / "settings.json", std::ios::binary) << c.settings;
        CalendarRun run({2016, 4, 13}, dir.path(), "", "", no_environment, "");
        EXPECT_EQ(model::source_name(run.calendar().source()), std::string("tables"));
        EXPECT_EQ(run.reports, std::vector<std::string>{"kestrilune: ignoring " + (dir.path() / "settings.json").string() +
                                                        ": " + c.fault});
    }
}

}  // namespace
}  // namespace kl::test

namespace kl::test {
namespace {

// The window's first save waits for its first frame: nothing on disk before the release,
// the saved state there after it, and a save asked for meanwhile (the back key in the first
// frame) is the one written.
TEST(HeldFirstSave, ReachesTheDiskOnReleaseAndNothingIsLost) {
    TempFolder dir;
    FixedClock clock({2016, 4, 13});
    SessionConfig c = held_save_config(clock, dir.path());
    std::vector<std::string> reports;
    c.reporter = [&](const std::string& line) { reports.push_back(line); };
    {
        Session session(c);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "Calendar.dat"));
        EXPECT_TRUE(session.storage().exists("Calendar.dat"));  // reads back as written
        session.scene().shared.month = 7;
        session.scene().save_state();
        session.release_held_save();
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "Calendar.dat"));
        session.scene().shared.month = 9;
        session.scene().save_state();  // after the release: straight to disk
    }
    EXPECT_TRUE(reports.empty());
    CalendarRun again({2016, 4, 13}, dir.path());
    EXPECT_EQ(again.shared().month, 9);

    // A run that ends before its first frame still writes what it held.
    TempFolder other;
    c.storage = other.path();
    { Session session(c); }
    EXPECT_TRUE(std::filesystem::exists(other.path() / "Calendar.dat"));
}

// The page's first save is made, not only written, once its first picture is shown: from the
// scene as it is then, and still made by a run that ends first.
TEST(HeldFirstSave, MadeLateFromTheSceneAtRelease) {
    TempFolder dir;
    FixedClock clock({2016, 4, 13});
    SessionConfig c = held_save_config(clock, dir.path());
    c.make_first_save_late = true;
    {
        Session session(c);
        EXPECT_FALSE(session.storage().exists("Calendar.dat"));  // not made yet
        session.scene().shared.month = 7;
        session.release_held_save();
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "Calendar.dat"));
    }
    EXPECT_EQ(CalendarRun({2016, 4, 13}, dir.path()).shared().month, 7);

    TempFolder other;
    c.storage = other.path();
    {
        Session session(c);
        session.scene().shared.month = 9;
    }
    EXPECT_EQ(CalendarRun({2016, 4, 13}, other.path()).shared().month, 9);
}

// A folder that cannot be written: the held first save and the back key's save meet the same
// failure, told once in the run.
TEST(HeldFirstSave, FailureIsToldOncePerRun) {
    TempFolder dir;
    std::ofstream(dir.path() / "file") << "x";
    FixedClock clock({2016, 4, 13});
    SessionConfig c = held_save_config(clock, dir.path() / "file" / "below");  // a folder under a file cannot exist
    std::vector<std::string> reports;
    c.reporter = [&](const std::string& line) { reports.push_back(line); };
    Session session(c);
    session.frame();
    session.release_held_save();
    session.scene().set_back_down(true);
    session.frame();
    ASSERT_TRUE(session.scene().quit_requested());
    EXPECT_TRUE(session.scene().last_save_failed());
    ASSERT_EQ(reports.size(), 1u) << ::testing::PrintToString(reports);
    EXPECT_NE(reports[0].find("could not save"), std::string::npos);
}

}  // namespace
}  // namespace kl::test

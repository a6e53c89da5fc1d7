// Months whose refresh is easy to get wrong, with the values a reader can check by hand.
#include <gtest/gtest.h>

#include "support/harness.h"

namespace kl::test {
namespace {

std::string c(const char* kind, int k) { return kind + std::to_string(k); }

TEST(MonthScenarios, LeapYearAprilHasTheLeapThingyanRunInRed) {
    TempFolder dir;
    CalendarRun run({2012, 4, 16}, dir.path());
    run.frames(1);
    // 1 April 2012 is a Sunday: cell k is the k-th. Leap run: 16 and 17 April are Akyat and Atat.
    EXPECT_EQ(run.el("ED16").frame, 16);
    EXPECT_EQ(run.el("MH16").frame, 14);
    EXPECT_EQ(run.el("MH17").frame, 15);
    EXPECT_EQ(run.el("MH18").frame, 16);
    // Both lunar-year captions in April.
    EXPECT_EQ(run.el("M_MY1").frame, 98);
    EXPECT_EQ(run.el("M_MY2").frame, 99);
    // Numerals 12..20 are red whatever their weekday; 21 April (Saturday) is a holiday anyway.
    for (int k = 12; k <= 20; ++k) EXPECT_EQ(run.el(c("ED", k)).tint, colors::red) << k;
    EXPECT_EQ(run.el("ED11").tint, colors::black);
    EXPECT_EQ(run.el("CC16").opacity, 0.5);
}

TEST(MonthScenarios, LeavingAprilReturnsTheNumeralsToTheirColours) {
    TempFolder dir;
    CalendarRun run({2012, 4, 16}, dir.path());
    run.frames(1);
    run.show(2012, 5);
    // May 2012 starts on a Tuesday: 15 May is cell 17, a Tuesday without a holiday.
    EXPECT_EQ(run.el("ED17").frame, 15);
    EXPECT_EQ(run.el("ED17").tint, colors::black);
    EXPECT_EQ(run.el("MH15").frame, 48);  // fixed label on the third Sunday cell
    EXPECT_EQ(run.el("ED15").tint, colors::red);  // a Sunday, not through the label
}

TEST(MonthScenarios, MonthWithoutLunarDataShowsGregorianLabelsOnly) {
    TempFolder dir;
    CalendarRun run({2018, 12, 25}, dir.path());
    run.frames(1);
    EXPECT_EQ(run.calendar().row().mis, 0);
    for (const char* cap : {"M_MM", "M_MY1", "M_MY2", "MM_YearText"}) EXPECT_EQ(run.el(cap).frame, 0) << cap;
    // 1 December 2018 is a Saturday (cell 7): Christmas is cell 31.
    EXPECT_EQ(run.el("ED31").frame, 25);
    EXPECT_EQ(run.el("MH31").frame, 19);
    EXPECT_EQ(run.el("ED31").tint, colors::red);
    EXPECT_EQ(run.el("CC31").opacity, 0.5);
    for (int k = 1; k <= 37; ++k) {
        EXPECT_EQ(run.el(c("MD", k)).frame, 0);
        EXPECT_EQ(run.el(c("MG", k)).frame, 0);
        if (k != 31) {
            EXPECT_EQ(run.el(c("CC", k)).tint, colors::purple);
        }
    }
}

TEST(MonthScenarios, TodayInADimmedDuplicateIsPassedOver) {
    TempFolder dir;
    CalendarRun run({2011, 1, 28}, dir.path());
    run.frames(1);
    EXPECT_EQ(run.el("ED3").frame, 28);  // 28 December 2010, dimmed
    EXPECT_EQ(run.el("ED3").opacity, 0.1);
    EXPECT_EQ(run.el("CC3").opacity, 0);
    EXPECT_EQ(run.el("ED34").frame, 28);
    EXPECT_EQ(run.el("CC34").opacity, 0.5);
}

TEST(MonthScenarios, LunarCodeWinsOverTheGregorianCode) {
    struct Case {
        Date today;
        int cell, label;
        Rgb numeral;
    } cases[] = {
        {{2011, 12, 25}, 29, 20, colors::red},  // Christmas Day, also Karen New Year: the lunar label shows
        {{2014, 1, 1}, 4, 20, colors::red},     // New Year's Day under Karen New Year: red on a Wednesday
    };
    for (const Case& t : cases) {
        TempFolder dir;
        CalendarRun run(t.today, dir.path());
        run.frames(1);
        EXPECT_EQ(run.el(c("ED", t.cell)).frame, t.today.day);
        EXPECT_EQ(run.el(c("MH", t.cell)).frame, t.label);
        EXPECT_EQ(run.el(c("ED", t.cell)).tint, t.numeral);
    }
}

TEST(MonthScenarios, MarkerPageShowsMarkersAndHidesLabels) {
    TempFolder dir;
    CalendarRun run({2011, 1, 5}, dir.path());
    run.frames(1);
    run.show(2011, 1, 1);
    // Cell 4 is Wednesday 29 December 2010 (lunar month 9), cell 11 Wednesday 5 January (month 10).
    EXPECT_EQ(run.el("MG4").frame, 10);
    EXPECT_EQ(run.el("MG4").opacity, 0.1);
    EXPECT_EQ(run.el("MG11").frame, 11);
    EXPECT_EQ(run.el("MG11").opacity, 1);
    EXPECT_EQ(run.el("MH10").frame, 7);  // Independence Day, hidden but still red
    EXPECT_EQ(run.el("MH10").opacity, 0);
    EXPECT_EQ(run.el("ED10").tint, colors::red);
    EXPECT_EQ(run.el("MD11").opacity, 0.1);
    EXPECT_EQ(run.el("Legend").opacity, 1);
    run.show(2011, 1, 0);
    EXPECT_EQ(run.el("Legend").opacity, 0);
    EXPECT_EQ(run.el("MG11").opacity, 0);
    EXPECT_EQ(run.el("MH10").opacity, 1);
}

TEST(MonthScenarios, LunarNumeralColoursFollowTheirFrameEveryFrame) {
    TempFolder dir;
    CalendarRun run({2011, 1, 5}, dir.path());
    run.frames(1);
    // January 2011: cell 10 is the new moon (frame 30), cell 11 day 1 of month 10.
    EXPECT_EQ(run.el("MD10").frame, 30);
    EXPECT_EQ(run.el("MD10").tint, colors::black);
    run.el("MD11").frame = 15;  // a frame change between refreshes is recoloured in the next frame
    run.frames(1);
    EXPECT_EQ(run.el("MD11").tint, colors::red);
}

TEST(MonthScenarios, ThemeColourReachesTodayOnlyAtTheNextRefresh) {
    TempFolder dir;
    CalendarRun run({2015, 2, 10}, dir.path());
    run.frames(1);
    run.shared().c_Menucolor = colors::green;
    run.frames(1);
    EXPECT_EQ(run.el("Header").tint, colors::green);
    EXPECT_EQ(run.el("CC10").tint, colors::blue);  // 10 February 2015 is cell 10
    run.shared().change = 1;
    run.frames(1);
    EXPECT_EQ(run.el("CC10").tint, colors::green);
}

TEST(MonthScenarios, ThemeTintsFollowWithinAFrameWhileLunarCaptionsKeepTheirs) {
    TempFolder dir;
    CalendarRun run({2013, 6, 1}, dir.path());
    run.frames(1);
    Rgb pink{255, 0, 150};
    run.shared().c_MenuTextcolor = pink;
    run.frames(1);
    for (const char* e : {"M_EY", "M_EM", "M_MM", "obj_Day", "FB", "Main_Menu", "MT3"}) EXPECT_EQ(run.el(e).tint, pink) << e;
    for (const char* e : {"M_MY1", "M_MY2", "MM_YearText", "CF1"}) EXPECT_EQ(run.el(e).tint, colors::white) << e;
    EXPECT_EQ(run.session().last_frame().texts[0].color, pink);
}

}  // namespace
}  // namespace kl::test

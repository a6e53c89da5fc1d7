// Months of the computed calendar on the screen, read back in words from the dump's "shows":
// a clock outside the tables' years, captions of three lunar months and of two era years, and
// the clamps at January 1739 and December 2400.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/dump.h"
#include "support/harness.h"

namespace kl::test {
namespace {

using nlohmann::json;

// Element id -> what it shows, from the dump of the last frame.
std::map<std::string, json> shows(CalendarRun& run) {
    const json doc = json::parse(dump_text(run.scene(), run.calendar(), run.session().last_frame(), {}));
    std::map<std::string, json> out;
    for (const json& e : doc["elements"]) out[e["id"].get<std::string>()] = e["shows"];
    EXPECT_EQ(doc["calendar"]["source"], "computed");
    return out;
}

TEST(ComputedMonths, AClockOf2026OpensOnItsMonthWithLunarDays) {
    TempFolder dir;
    CalendarRun run({2026, 12, 24}, dir.path());
    run.frames(1);
    ASSERT_EQ(run.shared().year, 2026);
    ASSERT_EQ(run.shared().month, 12);
    auto s = shows(run);
    EXPECT_EQ(s["M_EY"], "2026");
    EXPECT_EQ(s["M_EM"], "December");
    EXPECT_EQ(s["MM_YearText"], "ME");
    EXPECT_EQ(s["M_MY1"], "1388");
    EXPECT_EQ(s["M_MY2"], nullptr);
    EXPECT_EQ(s["M_MM"], "Tazaungmon–Nadaw");
    // 1 December 2026 is a Tuesday: the 24th is cell 26, the full moon of Nadaw, and today.
    EXPECT_EQ(s["ED26"], "24");
    EXPECT_EQ(run.el("MD26").frame, 15);
    EXPECT_EQ(s["MH26"], "Full Moon of Nadaw");
    EXPECT_EQ(run.el("CC26").opacity, 0.5);
    EXPECT_EQ(s["MH27"], "Christmas Day");
    EXPECT_EQ(run.el("ED27").tint, colors::red);  // a holiday on a Friday
    EXPECT_EQ(run.el("CC3").tint, colors::blue);  // Tazaungmon
    EXPECT_EQ(run.el("CC12").tint, colors::purple);  // Nadaw from the 10th
    // The marker page shows the markers and the legend.
    run.script("key Space\nframe\n");
    EXPECT_EQ(run.el("MG26").opacity, 1);
    EXPECT_NE(run.el("MG26").frame, 0);
    EXPECT_EQ(run.el("Legend").opacity, 1);
}

TEST(ComputedMonths, CaptionsNameEveryLunarMonthAndBothEraYears) {
    struct Case {
        int year, month;
        const char* lunar;
        const char* era1;
        json era2;
    } cases[] = {
        {2046, 8, "Waso–Wagaung–Tawthalin", "1408", nullptr},
        {1910, 12, "Tazaungmon–Nadaw–Pyatho", "1272", nullptr},
        {2035, 10, "Tawthalin–Thadingyut–Tazaungmon", "1397", nullptr},
        {2026, 4, "Tagu–Kason", "1387", "1388"},  // the New Year, 17 April
        {1900, 1, "Pyatho–Tabodwe", "1261", nullptr},
        {2100, 12, "Tazaungmon–Nadaw–Pyatho", "1462", nullptr},  // the 1st is the last of Tazaungmon, the 31st Pyatho 1
        {1739, 1, "Pyatho–Tabodwe", "1100", nullptr},
        {1739, 4, "Tagu–Kason", "1100", "1101"},                 // the New Year, 13 April
        {1758, 7, "First Waso–Second Waso", "1120", nullptr},     // a big watat year of the Thandeikta era
        {2279, 4, "Tabaung–Tagu", "1640", "1641"},               // the New Year, 22 April
        {2400, 12, "Tazaungmon–Nadaw", "1762", nullptr},
    };
    TempFolder dir;
    CalendarRun run({2026, 12, 24}, dir.path());
    run.frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        run.show(c.year, c.month);
        auto s = shows(run);
        EXPECT_EQ(s["M_EY"], std::to_string(c.year));
        EXPECT_EQ(s["M_MM"], c.lunar);
        EXPECT_EQ(s["M_MY1"], c.era1);
        EXPECT_EQ(s["M_MY2"], c.era2);
    }
}

TEST(ComputedMonths, SwipesAndKeysClampAt1739And2400) {
    struct Case {
        const char* what;
        Date today;
        const char* script;
        int year, month;
        const char* calendar = "computed";
    } cases[] = {
        {"next month past December 2400", {2400, 12, 1}, "key Right\nframe\n", 2400, 12},
        {"next year from January 2400", {2400, 1, 1}, "key PageDown\nframe\n", 2400, 1},
        {"swipe left past December 2400", {2400, 12, 1}, "press 600 400\nmove 300 400\nframe\nrelease 300 400\nframe\n",
         2400, 12},
        {"swipe up past 2400", {2400, 3, 1}, "press 600 700\nmove 600 300\nframe\nrelease 600 300\nframe\n", 2400, 3},
        {"previous month before January 1739", {1739, 1, 1}, "key Left\nframe\n", 1739, 1},
        {"previous year from December 1739", {1739, 12, 1}, "key PageUp\nframe\n", 1739, 12},
        {"swipe right before January 1739", {1739, 1, 1}, "press 300 400\nmove 600 400\nframe\nrelease 600 400\nframe\n",
         1739, 1},
        {"swipe down before 1739", {1739, 3, 1}, "press 600 300\nmove 600 700\nframe\nrelease 600 700\nframe\n", 1739, 3},
        {"the computed calendar goes on past 2100", {2100, 12, 1}, "key Right\nframe\n", 2101, 1},
        {"and back before 1900", {1900, 1, 1}, "key Left\nframe\n", 1899, 12},
        {"the tables end with 2020", {2020, 12, 1}, "key Right\nframe\n", 2020, 12, "tables"},
        {"the computed calendar goes on into 2021", {2020, 12, 1}, "key Right\nframe\n", 2021, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        CalendarRun run(c.today, dir.path(), "", "", no_environment, c.calendar);
        run.frames(1);
        run.script(c.script);
        EXPECT_EQ(run.shared().year, c.year);
        EXPECT_EQ(run.shared().month, c.month);
    }
}

}  // namespace
}  // namespace kl::test

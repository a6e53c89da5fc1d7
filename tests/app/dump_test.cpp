// The dump's shape: the contract other tools read.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/harness.h"

namespace kl::test {
namespace {

// A file that is missing or empty makes parse throw, which fails the calling test.
nlohmann::json read_json(const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

TEST(Dump, HoldsEveryElementTheSharedRecordTheRowAndTheTexts) {
    TempFolder dir;
    CalendarRun run({2016, 4, 13}, dir.path());
    auto file = dir.path() / "d.json";
    run.script("frame 2\ndump " + file.string() + "\n");
    nlohmann::json d = read_json(file);
    EXPECT_EQ(d["frame"], 2);
    EXPECT_EQ(d["quit"], false);
    EXPECT_EQ(d["shared"]["year"], 2016);
    EXPECT_EQ(d["shared"]["c_Menucolor"], nlohmann::json::parse("[0,0,255]"));
    // The whole object is compared, so a field added, dropped or renamed in the dump fails here
    // too.
    EXPECT_EQ(d["calendar"], nlohmann::json::parse(
                                 R"({"Eyeartype":1,"E_year":102,"Myeartype":0,"dif":13,"eis":93,"mis":106,
                                     "M_year":102,"m_mm":4,"M_year2":103,"source":"tables"})"));
    const auto& els = d["elements"];
    // The count ties the dump to the live scene: an element left out is caught even if its id is
    // not in the list below.
    ASSERT_EQ(els.size(), run.scene().elements().size());
    std::set<std::string> ids;
    for (const auto& e : els) {
        ids.insert(e["id"].get<std::string>());
        for (const char* key : {"kind", "x", "y", "frame", "tint", "opacity", "scale", "depth", "bbox", "fields", "shows"})
            EXPECT_TRUE(e.contains(key)) << e["id"] << " " << key;
    }
    // Numbered families are checked by their highest members, such as CF37, MT6 and C8, so a
    // family cut short is noticed.
    for (const char* id : {"Gen_Calendar", "Control", "Main_Menu", "color_Gen", "Header", "MM_YearText",
                           "Btn_Main_good", "Go_to_today", "obj_Day", "FB", "OK_color", "Choice_Color", "M_EY",
                           "M_EM", "M_MY1", "M_MY2", "M_MM", "CF37", "CC37", "ED37", "MD37", "MH37", "MG37", "MB6",
                           "MT6", "C8", "Main_Color1", "Main_Color3", "col_select1", "col_select3"})
        EXPECT_TRUE(ids.count(id)) << id;
    // The search result is dereferenced directly, so ask only for ids that are in the dump.
    auto by_id = [&](const char* id) -> const nlohmann::json& {
        return *std::find_if(els.begin(), els.end(), [&](const auto& e) { return e["id"] == id; });
    };
    const auto& ed1 = by_id("ED1");
    EXPECT_EQ(ed1["kind"], "ED");
    EXPECT_EQ(ed1["x"], 90);
    EXPECT_EQ(ed1["bbox"], nlohmann::json::parse("[0,135,180,225]"));
    // April 2016 began on a Friday, so the first cell of its Sunday-first grid is 27 March: the
    // frame is the day number, and the low opacity marks a day outside the month.
    EXPECT_EQ(ed1["frame"], 27);
    EXPECT_EQ(ed1["opacity"], 0.1);
    EXPECT_EQ(ed1["shows"], "27");
    // The Gregorian month spans two Myanmar months, and the label joins both names with an en
    // dash.
    EXPECT_EQ(by_id("M_MM")["shows"], "Tabaung–Tagu");
    EXPECT_EQ(by_id("MD1")["shows"], "\xE1\x81\x84");  // frame 19, the 4th waning: Burmese 4
    EXPECT_EQ(by_id("CF1")["shows"], nullptr);           // a picture only
    EXPECT_EQ(d["texts"][0]["text"], "13-April-2016");
    EXPECT_EQ(d["texts"][0]["color"], nlohmann::json::parse("[255,255,255]"));
    EXPECT_TRUE(d["opened"].is_array());
}

// Guards the difference between no value and zero: the years must be null while eis is a real 0.
TEST(Dump, RowValuesWithoutAValueAreNull) {
    TempFolder dir;
    CalendarRun run({2016, 4, 13}, dir.path());
    auto file = dir.path() / "d.json";
    run.script("dump " + file.string() + "\n");  // before any frame: no row selected yet
    nlohmann::json d = read_json(file);
    EXPECT_TRUE(d["calendar"]["E_year"].is_null());
    EXPECT_TRUE(d["calendar"]["M_year2"].is_null());
    EXPECT_EQ(d["calendar"]["eis"], 0);
}

TEST(Dump, BackKeyStopsTheScenarioAndSaysSo) {
    TempFolder dir;
    CalendarRun run({2016, 4, 13}, dir.path());
    // Three single frames run, the third of them seeing the back key. Had the last step run as
    // well, the count below would be 8.
    run.script("frame\nkey Right\nframe\nback\nframe\nframe 5\n");
    EXPECT_TRUE(run.scene().quit_requested());
    EXPECT_EQ(run.scene().frame_count(), 3);  // the frames after the quit did not run
    auto file = dir.path() / "d.json";
    std::string error;
    // The script has already stopped, so a dump step in it would not be reached; the session is
    // asked for the file directly.
    ASSERT_TRUE(run.session().write_dump(file, error)) << error;
    EXPECT_EQ(read_json(file)["quit"], true);
}

}  // namespace
}  // namespace kl::test

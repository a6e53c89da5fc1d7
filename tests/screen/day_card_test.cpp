// The day card: what it says about a date, through a tap on the grid and through
// "kestrilune day", and that it changes nothing of what the other gestures do.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/terminal.h"
#include "layout/strip_variants.h"
#include "layout/view_layout.h"
#include "screen/cell_layers.h"
#include "screen/day_card.h"
#include "state/snapshot.h"
#include "support/harness.h"

namespace kl::test {
namespace {

// The clock picks the calendar: a day of 2011-2020 reads the tables, any other the computed one.
constexpr Date kTablesClock{2016, 5, 10};
constexpr Date kComputedClock{2026, 12, 23};

struct CardCase {
    Date clock;
    Date date;
    std::vector<std::string> lines;
};

const std::vector<CardCase>& cases() {
    static const std::vector<CardCase> all{
        // A full moon that is a sabbath and a public holiday.
        {kTablesClock,
         {2016, 5, 21},
         {"Saturday, 21 May 2016", "ME 1378 Kason full moon", "Sabbath", "Yatyaza", "Naga head: West",
          "Mahabote - Puti Born", "Sasana Year 2560", "Krittika Year", "Elf Nakhat", "Full Moon of Kason (Buddha Day)"}},
        // A Wednesday in Waso: yatyaza with an afternoon pyathada. The tables know no
        // astrological days; the computed calendar gives four.
        {kTablesClock,
         {2016, 7, 13},
         {"Wednesday, 13 July 2016", "ME 1378 Waso waxing 9", "Yatyaza, afternoon Pyathada", "Naga head: North",
          "Mahabote - Yaza Born", "Sasana Year 2560", "Krittika Year", "Elf Nakhat"}},
        {kComputedClock,
         {2016, 7, 13},
         {"Wednesday, 13 July 2016", "ME 1378 Waso waxing 9", "Yatyaza, afternoon Pyathada", "Naga head: North",
          "Mahabote - Yaza Born", "Sasana Year 2560", "Krittika Year", "Elf Nakhat", "Warameittugyi", "Warameittunge",
          "Yatpote", "Nagapor"}},
        // The day before the New Year still belongs to the old Myanmar year, and its Tagu is
        // the next lunar year's: Late Tagu.
        {kTablesClock,
         {2016, 4, 16},
         {"Saturday, 16 April 2016", "ME 1377 Late Tagu waxing 9", "Pyathada", "Naga head: West", "Mahabote - Thike Born",
          "Sasana Year 2559", "Asvini Year", "Ogre Nakhat", "Thingyan Atat"}},
        {kComputedClock,
         {2016, 4, 16},
         {"Saturday, 16 April 2016", "ME 1377 Late Tagu waxing 9", "Pyathada", "Naga head: West", "Mahabote - Thike Born",
          "Sasana Year 2559", "Asvini Year", "Ogre Nakhat", "Thamanyo", "Thingyan Atat"}},
        {kTablesClock,
         {2015, 3, 25},
         {"Wednesday, 25 March 2015", "ME 1376 Late Tagu waxing 6", "Yatyaza", "Naga head: West", "Mahabote - Binga Born",
          "Sasana Year 2558", "Bhadrapaha Year", "Human Nakhat"}},
        {kTablesClock,
         {2016, 4, 17},
         {"Sunday, 17 April 2016", "ME 1378 Tagu waxing 10", "Naga head: West", "Mahabote - Thike Born", "Sasana Year 2560",
          "Krittika Year", "Elf Nakhat", "Myanmar New Year"}},
        // A month of the tables without lunar data.
        {kTablesClock, {2018, 1, 4}, {"Thursday, 4 January 2018", "No lunar data", "Independence Day"}},
        // A Thingyan Akyat day on the full moon of Tagu: both labels, the shown one first, then
        // the observance of the second list.
        {kComputedClock,
         {2022, 4, 15},
         {"Friday, 15 April 2022", "ME 1383 Late Tagu full moon", "Sabbath", "Yatyaza", "Naga head: West",
          "Mahabote - Thike Born", "Sasana Year 2565", "Chitra Year", "Ogre Nakhat", "Full Moon of Tagu",
          "Thingyan Akyat", "Good Friday"}},
        {kComputedClock,
         {2016, 5, 9},
         {"Monday, 9 May 2016", "ME 1378 Kason waxing 3", "Naga head: West", "Mahabote - Marana Born", "Sasana Year 2560",
          "Krittika Year", "Elf Nakhat", "Thamanyo", "Amyeittasote"}},
        {kComputedClock,
         {2026, 12, 24},
         {"Thursday, 24 December 2026", "ME 1388 Nadaw full moon", "Sabbath", "Pyathada", "Naga head: South",
          "Mahabote - Marana Born", "Sasana Year 2570", "Bhadrapaha Year", "Human Nakhat", "Full Moon of Nadaw",
          "Christmas Eve"}},
        // New Year Day turns the Sasana year and the year's name.
        {kComputedClock,
         {2026, 4, 17},
         {"Friday, 17 April 2026", "ME 1388 Kason waxing 2", "Pyathada", "Naga head: West", "Mahabote - Adipati Born",
          "Sasana Year 2570", "Bhadrapaha Year", "Human Nakhat", "Myanmar New Year"}},
        {kComputedClock,
         {2026, 4, 5},
         {"Sunday, 5 April 2026", "ME 1387 Late Tagu waning 4", "Naga head: West", "Mahabote - Binga Born",
          "Sasana Year 2569", "Sravana Year", "Elf Nakhat", "Thamanyo", "Nagapor", "Easter"}},
        // A day of the second list that repeats its label shows the label alone.
        {kComputedClock,
         {2026, 10, 31},
         {"Saturday, 31 October 2026", "ME 1388 Thadingyut waning 5", "Naga head: East", "Mahabote - Yaza Born",
          "Sasana Year 2570", "Bhadrapaha Year", "Human Nakhat", "Amyeittasote", "Halloween"}},
    };
    return all;
}

std::string text_of(const Date& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

struct Printed {
    int code;
    std::string out, err;
};

Printed day_command(const Date& clock, const std::string& date, const std::string& lang = "") {
    Options o;
    o.lang = lang;
    o.command = "day";
    o.command_arg = date;
    o.today = clock;
    std::ostringstream out;
    std::string err;
    const auto report = [&err](const std::string& line) { err += line + '\n'; };
    int code = run_terminal_command(o, out, report, false);
    return {code, out.str(), err};
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

DayCard& card(CalendarRun& run) { return dynamic_cast<DayCard&>(run.el("DayCard")); }

// Where the grid of the shown month shows `d`.
std::string at_day(CalendarRun& run, const Date& d) {
    const model::MonthCells& m = run.calendar().cells();
    for (int k = 1; k <= model::kCells; ++k)
        if (!m.cell(k).dimmed && m.cell(k).date == d)
            return std::to_string(cell_x(k)) + " " + std::to_string(cell_y(k));
    throw std::runtime_error("no cell shows " + text_of(d));
}

std::string tap(const std::string& at) { return "press " + at + "\nrelease " + at + "\nframe\n"; }

TEST(DayCard, TheDayCommandPrintsTheCardLines) {
    for (const CardCase& c : cases()) {
        Printed p = day_command(c.clock, text_of(c.date));
        EXPECT_EQ(p.code, 0) << text_of(c.date);
        EXPECT_EQ(p.out, joined(c.lines)) << text_of(c.date);
        EXPECT_EQ(p.err, "");
    }
    const std::string late = day_command(kTablesClock, "2016-04-16", "my").out;
    EXPECT_NE(late.find("\nမြန်မာနှစ် ၁၃၇၇ ခု၊ နှောင်းတန်ခူးလဆန်း ၉ ရက်\n"), std::string::npos) << late;
}

TEST(DayCard, TheDayCommandRefusesDatesOutsideItsCalendar) {
    const std::pair<Date, const char*> bad[] = {
        {kTablesClock, "2021-01-01"},   {kTablesClock, "2010-12-31"}, {kComputedClock, "1738-12-31"},
        {kComputedClock, "2401-01-01"}, {kTablesClock, "2016-02-30"}, {kTablesClock, "21-5-2016"},
    };
    for (auto [clock, date] : bad) {
        Printed p = day_command(clock, date);
        EXPECT_EQ(p.code, 2) << date;
        EXPECT_EQ(p.out, "") << date;
        EXPECT_TRUE(p.err.starts_with("kestrilune: ")) << p.err;
        EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
        EXPECT_NE(p.err.find(date), std::string::npos) << p.err;
    }
}

TEST(DayCard, ATapOnADayShowsTheSameLines) {
    for (const CardCase& c : cases()) {
        TempFolder dir;
        CalendarRun run(c.clock, dir.path(), "", "", no_environment,
                        c.clock == kTablesClock ? "tables" : "computed");
        run.start_then_show(c.date.year, c.date.month);
        run.script(tap(at_day(run, c.date)));
        EXPECT_EQ(card(run).lines(), c.lines) << text_of(c.date);
        EXPECT_EQ(card(run).date(), c.date);
        // Every line is drawn on the panel, each in a place of its own; the panel is as tall
        // as the rows they take.
        const auto& texts = run.session().last_frame().texts;
        std::set<std::pair<double, double>> places;
        std::set<double> rows;
        for (const std::string& line : c.lines) {
            const auto t = std::find_if(texts.begin(), texts.end(), [&](const TextCmd& t) { return t.text == line; });
            ASSERT_NE(t, texts.end()) << line;
            EXPECT_TRUE(card(run).contains(t->x, t->y)) << line;
            places.insert({t->x, t->y});
            rows.insert(t->y);
        }
        EXPECT_EQ(places.size(), c.lines.size());
        EXPECT_EQ(card(run).frame, static_cast<int>(rows.size()));
    }
}

// In Burmese the new facts read as the glossary writes them, short ones two to a row.
TEST(DayCard, BurmeseCardListsTheFurtherFacts) {
    TempFolder dir;
    CalendarRun run(kComputedClock, dir.path(), "", "my", no_environment, "computed");
    run.start_then_show(2026, 4);
    run.script(tap(at_day(run, {2026, 4, 5})));
    const std::vector<std::string> want{"၂၀၂၆ ခုနှစ်၊ ဧပြီလ ၅ ရက် (တနင်္ဂနွေနေ့)",
                                        "မြန်မာနှစ် ၁၃၈၇ ခု၊ နှောင်းတန်ခူးလဆုတ် ၄ ရက်",
                                        "နဂါးခေါင်း အနောက်သို့ လှည့်",
                                        "မဟာဘုတ် – ဘင်္ဂဖွား",
                                        "သာသနာနှစ် ၂၅၆၉",
                                        "သရဝန်နှစ်",
                                        "နတ်နက္ခတ်",
                                        "သမားညို",
                                        "နဂါးပေါ်",
                                        "အီစတာနေ့"};
    EXPECT_EQ(card(run).lines(), want);
    // Sasana year and name side by side, Nakhat and Thamanyo, then Nagapor alone: 8 rows.
    EXPECT_EQ(card(run).frame, 8);
}

// Upright, the card stands over the month's holiday list: nothing of the list is drawn after
// the card where the card lies.
TEST(DayCard, UprightItCoversTheHolidayList) {
    TempFolder dir;
    CalendarRun run(kComputedClock, dir.path(), "", "", no_environment, "computed");
    run.start_then_show(2026, 4);
    const std::string at = at_day(run, {2026, 4, 17});
    run.script(tap(at));
    ASSERT_TRUE(card(run).shown());
    layout::ViewLayout view = layout::ViewLayout::make(720, 1280, {});
    view.pressed_on_canvas(cell_x(20), cell_y(20));
    DrawList out;
    view.place(run.session().last_frame(), out);
    const auto box = view.box_of(card(run));
    const std::set<std::string> lines(card(run).lines().begin(), card(run).lines().end());
    bool after_card = false;
    int list_texts = 0;
    for (const DrawCmd& c : out.cmds) {
        if (c.type == DrawCmd::Type::Quad && &layout::base_of(*c.quad.strip) == &images::DayCard) after_card = true;
        if (c.type != DrawCmd::Type::Text) continue;
        const TextCmd& t = out.texts[static_cast<std::size_t>(c.text)];
        if (lines.count(t.text)) continue;
        if (t.text.find("Thingyan") != std::string::npos) ++list_texts;
        EXPECT_FALSE(after_card && box.contains(t.x, t.y)) << t.text << " over the card";
    }
    EXPECT_TRUE(after_card);
    EXPECT_GT(list_texts, 0);  // the list is there, under the card
}

TEST(DayCard, TheDumpCarriesTheShownDateAndLines) {
    TempFolder dir;
    CalendarRun run(kTablesClock, dir.path());
    run.frames(1);
    const auto file = dir.path() / "d.json";
    auto card_json = [&] {
        run.script("dump " + file.string() + "\n");
        const nlohmann::json doc = nlohmann::json::parse(read_file(file));
        for (const auto& e : doc["elements"])
            if (e["id"] == "DayCard") return e;
        return nlohmann::json::object();
    };
    EXPECT_EQ(card_json()["shows"], nullptr);
    run.script(tap(at_day(run, {2016, 5, 21})));
    const nlohmann::json e = card_json();
    EXPECT_EQ(e["fields"], nlohmann::json::parse(R"({"year": 2016, "month": 5, "day": 21})"));
    EXPECT_EQ(e["shows"], nlohmann::json(cases()[0].lines));
    // Saturday's card stands on the left half, clear of the day.
    EXPECT_LT(e["bbox"][2].get<double>(), 1080);
}

TEST(DayCard, ItsTextReadsOnAnyThemeColours) {
    struct Theme {
        Rgb menu, text, ink;
    };
    const Theme themes[] = {
        {colors::blue, colors::white, colors::white},   // the start colours
        {colors::purple, colors::green, colors::white},  // 1.8:1: white reads instead
        {{255, 255, 0}, colors::white, colors::black},   // yellow under white text
    };
    for (const Theme& t : themes) {
        TempFolder dir;
        CalendarRun run(kTablesClock, dir.path());
        run.frames(1);
        run.shared().c_Menucolor = t.menu;
        run.shared().c_MenuTextcolor = t.text;
        run.script(tap(at_day(run, {2016, 5, 21})));
        EXPECT_EQ(card(run).tint, t.menu);
        const auto& texts = run.session().last_frame().texts;
        const auto line = std::find_if(texts.begin(), texts.end(), [](const TextCmd& c) { return c.text == "Sabbath"; });
        ASSERT_NE(line, texts.end());
        EXPECT_EQ(line->color, t.ink);
    }
}

// The first differing element of two saved states, or "" when they agree.
std::string first_difference(Scene& a, Scene& b) {
    const nlohmann::json ja = nlohmann::json::parse(snapshot_text(a)), jb = nlohmann::json::parse(snapshot_text(b));
    if (ja["shared"] != jb["shared"]) return "shared " + ja["shared"].dump() + " vs " + jb["shared"].dump();
    for (std::size_t i = 0; i < ja["elements"].size(); ++i)
        if (ja["elements"][i] != jb["elements"][i]) return ja["elements"][i].dump() + " vs " + jb["elements"][i].dump();
    return "";
}

// Each gesture follows the same tap, once with the card it opened and once with the card
// taken away by hand before the gesture.
TEST(DayCard, EveryPressClosesItAndThenActsAsWithoutIt) {
    const std::string drag_left = "press 700 400\nmove 600 400\nframe\nmove 500 400\nframe\nrelease 500 400\nframe\n";
    const std::pair<const char*, std::string> gestures[] = {
        {"a drag to the next month", drag_left},
        {"the page toggle", "press 465 629\nrelease 465 629\nframe\n"},
        {"the today button", "press 40 700\nrelease 40 700\nframe\n"},
        {"the menu button", "press 1220 697\nframe 12\n"},
        {"a key", "key PageUp\nframe\n"},
    };
    for (const auto& [name, gesture] : gestures) {
        TempFolder with_dir, without_dir;
        CalendarRun with(kTablesClock, with_dir.path()), without(kTablesClock, without_dir.path());
        for (CalendarRun* run : {&with, &without}) {
            run->start_then_show(2016, 6);
            run->script(tap(at_day(*run, {2016, 6, 15})));
            ASSERT_TRUE(card(*run).shown()) << name;
        }
        card(without).close();
        with.script(gesture);
        without.script(gesture);
        EXPECT_FALSE(card(with).shown()) << name;
        EXPECT_EQ(first_difference(with.scene(), without.scene()), "") << name;
        EXPECT_EQ(with.session().last_frame(), without.session().last_frame()) << name;
    }
}

TEST(DayCard, TheBackKeySavesAndQuitsAsWithoutIt) {
    TempFolder with_dir, without_dir;
    CalendarRun with(kTablesClock, with_dir.path()), without(kTablesClock, without_dir.path());
    for (CalendarRun* run : {&with, &without}) {
        run->start_then_show(2013, 2);
        run->script(tap(at_day(*run, {2013, 2, 12})));
    }
    ASSERT_TRUE(card(with).shown());
    card(without).close();
    for (CalendarRun* run : {&with, &without}) run->script("back\nframe\n");
    EXPECT_TRUE(with.scene().quit_requested());
    const std::string saved = read_file(with_dir.path() / kStateFile);
    EXPECT_EQ(saved, read_file(without_dir.path() / kStateFile));
    EXPECT_EQ(saved.find("DayCard"), std::string::npos);
    EXPECT_EQ(with.shared().month, 5);  // the clock's month, as the back key leaves it
}

TEST(DayCard, OnlyATapOnADayOpensIt) {
    const std::pair<const char*, std::string> not_taps[] = {
        {"a press that moved 11 pixels", "press 700 400\nmove 711 400\nframe\nrelease 711 400\nframe\n"},
        {"a drag that stepped the month and came back",
         "press 700 400\nmove 540 400\nframe\nmove 700 400\nframe\nrelease 700 400\nframe\n"},
        {"a drag held at the first month that came back",
         "press 700 400\nmove 860 400\nframe\nmove 700 400\nframe\nrelease 700 400\nframe\n"},
        {"a press on the page toggle", "press 465 629\nrelease 465 629\nframe\n"},
        {"a press beside the grid's last row", "press 700 630\nrelease 700 630\nframe\n"},
        {"a tap while the menu is open", "press 1220 697\nframe 12\npress 700 400\nrelease 700 400\nframe\n"},
        {"a tap on a day before the tables begin", "press 90 180\nrelease 90 180\nframe\n"},
    };
    for (const auto& [name, gesture] : not_taps) {
        TempFolder dir;
        CalendarRun run({2011, 1, 20}, dir.path());
        run.frames(1);
        run.script(gesture);
        EXPECT_FALSE(card(run).shown()) << name;
    }
    // A dimmed day of the next month is a day like any other.
    TempFolder dir;
    CalendarRun run({2011, 2, 10}, dir.path());
    run.frames(1);
    run.script(tap("1170 540"));  // cell 35: Saturday 5 March 2011
    EXPECT_EQ(card(run).date(), (Date{2011, 3, 5}));
}

}  // namespace
}  // namespace kl::test

// "kestrilune ics": content lines, the events of a year against the screen, and the written
// file read by a real iCalendar parser (python3-icalendar).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "app/ics.h"
#include "support/harness.h"
#include "terminal_support.h"

namespace kl::test {
namespace {

// The language of the texts, unless a test says otherwise.
constexpr Language lang = Language::en;

// Zero-padded to eight digits, as the UIDs begin: 2016, 4, 5 gives "20160405". Equal width also
// makes the strings sort by date.
std::string ymd(int y, int m, int d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
    return buf;
}

// Comma, semicolon and backslash gain a backslash, and a line break becomes a backslash followed
// by the letter n. Apostrophes and parentheses pass through unchanged.
TEST(IcsText, EscapesTextValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"Thingyan Akyo", "Thingyan Akyo"},
        {"Fri 1 January 2016, Nadaw waning day 6.", "Fri 1 January 2016\\, Nadaw waning day 6."},
        {"a;b\\c", "a\\;b\\\\c"},
        {"two\nlines", "two\\nlines"},
        {"Martyrs' Day (Lent)", "Martyrs' Day (Lent)"},
    };
    for (auto [in, want] : cases) EXPECT_EQ(ics_escape_text(in), want) << in;
}

// The limit counts octets, not characters, and leaves out the CR LF. A continuation line starts
// with one space that counts towards its 75, so it carries at most 74 octets of content: 75 + 74
// fit on two lines, one more octet needs a third.
TEST(IcsText, FoldsAt75OctetsNeverInsideACharacter) {
    const std::string dash = "–";    // three octets
    const std::string digit = "၅";   // three octets
    // Sixty digits are 180 octets, 188 with "SUMMARY:". The first line takes 22 digits (74
    // octets), the second 24 (73 with its space), and the last the remaining 14, so three lines in
    // all.
    std::string many_digits;
    for (int i = 0; i < 60; ++i) many_digits += digit;
    const std::pair<std::string, std::size_t> cases[] = {
        {std::string(75, 'a'), 1},
        {std::string(76, 'a'), 2},
        {std::string(75 + 74, 'a'), 2},
        {std::string(75 + 75, 'a'), 3},
        {std::string(74, 'a') + dash + "b", 2},  // the dash would straddle octet 75
        {"SUMMARY:" + many_digits, 3},
    };
    for (const auto& [line, count] : cases) {
        std::string folded = ics_content_line(line);
        // This has to stop the test, because the loop below relies on finding a CR LF. With none
        // left, find returns npos, npos + 2 wraps round to 1, and the loop would not end.
        ASSERT_TRUE(folded.ends_with("\r\n"));
        std::vector<std::string> parts;
        for (std::size_t pos = 0; pos < folded.size();) {
            std::size_t end = folded.find("\r\n", pos);
            parts.push_back(folded.substr(pos, end - pos));
            pos = end + 2;
        }
        EXPECT_EQ(parts.size(), count) << line;
        std::string unfolded;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // The leading space of a continuation is still in the part here, so it is counted.
            EXPECT_LE(parts[i].size(), 75u);
            EXPECT_EQ(parts[i].find('\n'), std::string::npos);
            std::string content = parts[i];
            if (i > 0) {
                ASSERT_EQ(content.front(), ' ');
                // Exactly one space is removed, as a reader does when unfolding. A second one
                // would belong to the text and must survive.
                content.erase(0, 1);
                // In UTF-8 the bytes after a character's first have the form 10xxxxxx, which the
                // mask 0xC0 turns into 0x80. A continuation line starting with such a byte would
                // mean that a character was split.
                EXPECT_NE(static_cast<unsigned char>(content.front()) & 0xC0, 0x80) << "cut inside a character";
            }
            unfolded += content;
        }
        EXPECT_EQ(unfolded, line);
    }
}

TEST(IcsEvents, CountsOfTwoYearsWorkedOutByHand) {
    // Tallies a year's events by category and adds three counts derived from the UIDs: "new",
    // "full" and "full on its own". An event with two categories counts under both, so the
    // category counts can add up to more than the number of events.
    auto count = [](int year) {
        std::map<std::string, int> by;
        for (const IcsEvent& e : year_events(lang, year)) {
            for (const std::string& c : e.categories) ++by[c];
            // A moon event whose UID lacks "-newmoon@" counts as full, whether it carries a
            // label's UID or a "-fullmoon@" one; the next check counts the latter separately.
            if (std::find(e.categories.begin(), e.categories.end(), "Moon") != e.categories.end())
                ++by[e.uid.find("-newmoon@") != std::string::npos ? "new" : "full"];
            if (e.uid.find("-fullmoon@") != std::string::npos) ++by["full on its own"];
        }
        return by;
    };
    // 2018 has no lunar data: the 53 dates of the Gregorian table, Mother's Day on 13 May and
    // Father's Day on 17 June; codes 7 to 19 on 17 of them. The second list adds Good Friday
    // (30 March), Easter (1 April) and Earth Day (22 April); its other entries repeat labels.
    std::map<std::string, int> y2018 = count(2018);
    // The figures above add up: 53 + 2 labels and 3 further observances make 58 events, of which
    // 17 are public holidays and 41 observances.
    EXPECT_EQ(y2018["Public holiday"], 17);
    EXPECT_EQ(y2018["Observance"], 41);
    // A category that did not occur is absent from the map, and operator[] then yields 0.
    EXPECT_EQ(y2018["Moon"], 0);
    EXPECT_EQ(year_events(lang, 2018).size(), 58u);
    // 2016 runs from Nadaw waning day 6 to Nadaw waning day 8 of the next lunar year: twelve full
    // moons, each the event of its own label, and thirteen new moons.
    std::map<std::string, int> y2016 = count(2016);
    EXPECT_EQ(y2016["full"], 12);
    EXPECT_EQ(y2016["new"], 13);
    EXPECT_EQ(y2016["Moon"], 25);
    // Zero here means that each full moon shares its label's event instead of adding a second one
    // for the same day.
    EXPECT_EQ(y2016["full on its own"], 0);
}

// Every label of every day of 2011-2020, read from the screen's cell and the tables' lunar and
// Gregorian sequences; a full moon is the event of its label, a new moon one of its own.
TEST(IcsEvents, OneForEachLabelOfADayAndOneForEachMoon) {
    TempFolder dir;
    CalendarRun run({2016, 4, 13}, dir.path());
    run.frames(1);
    for (int year = 2011; year <= 2020; ++year) {
        // want collects the UIDs the screen and tables call for, and full_moons the labels among
        // them that must also carry the Moon category.
        std::set<std::string> want, full_moons;
        for (int month = 1; month <= 12; ++month) {
            run.show(year, month);
            const model::Sequences& seq = run.calendar().sequences();
            const model::YearRow& row = run.calendar().row();
            // A month can touch 37 cells at most: six blank ones before a 1st in the last column,
            // then 31 days.
            for (int k = 1; k <= 37; ++k) {
                const Element& ed = run.el("ED" + std::to_string(k));
                // Cells that are not fully opaque hold no day of this month and are passed over.
                if (ed.opacity != 1) continue;
                std::string date = ymd(year, month, ed.frame);
                // A zero row.mis means that the month has no lunar row, so there is no lunar label
                // to look up. Otherwise cell k reads entry mis + k - 1, so the first cell reads
                // mh[mis] itself.
                const int lunar = row.mis ? seq.mh[static_cast<std::size_t>(row.mis + k - 1)] : 0;
                // The label on the screen may repeat the lunar or the Gregorian one; the set keeps
                // a single copy. Zero stands for no label.
                for (int label : {run.el("MH" + std::to_string(k)).frame, lunar, seq.eh[static_cast<std::size_t>(row.eis + k - 1)]})
                    if (label) want.insert(date + "-label" + std::to_string(label) + "@kestrilune");
                const int frame = run.el("MD" + std::to_string(k)).frame;
                // Frame 15 marks a full moon and frame 30 a new moon. The full moon goes by its
                // lunar label, even where the day also has a Gregorian one.
                if (frame == 15) full_moons.insert(date + "-label" + std::to_string(lunar) + "@kestrilune");
                if (frame == 30) want.insert(date + "-newmoon@kestrilune");
            }
        }
        std::set<std::string> uids, moons;
        for (const IcsEvent& e : year_events(lang, year)) {
            // insert reports false for a UID already present, so two events of the year sharing a
            // label or moon UID fail here.
            EXPECT_TRUE(uids.insert(e.uid).second) << e.uid;
            // The observances of the second list are not on the grid.
            if (e.uid.find("-label") == std::string::npos && e.uid.find("moon@") == std::string::npos) uids.erase(e.uid);
            // A full moon with a UID of its own would also land in moons and make the comparison
            // with full_moons fail.
            if (std::find(e.categories.begin(), e.categories.end(), "Moon") != e.categories.end() &&
                e.uid.find("-newmoon@") == std::string::npos)
                moons.insert(e.uid);
        }
        // Comparing whole sets catches both a missing event and one that nothing on the grid calls
        // for.
        EXPECT_EQ(uids, want) << year;
        EXPECT_EQ(moons, full_moons) << year;
    }
}

// The computed calendar's days with two labels keep both, public holidays by the year's own
// rule, and every full or new moon is one event.
TEST(IcsEvents, ComputedYearsKeepEveryLabelAndOneEventPerMoon) {
    struct Want {
        Date date;
        std::string uid, summary;
        std::vector<std::string> categories;
    };
    // Some dates appear twice because both of their labels must survive as separate events. Label
    // 36 appears in 2024 and 2025 to show the change from observance to public holiday, the same
    // rule that public_holiday in tests/support states.
    const Want cases[] = {
        {{2025, 5, 11}, "20250511-label48@kestrilune", "Mother's Day", {"Observance"}},
        {{2025, 5, 11}, "20250511-label2@kestrilune", "Full Moon of Kason (Buddha Day)", {"Public holiday", "Moon"}},
        {{2026, 3, 2}, "20260302-label1@kestrilune", "Full Moon of Tabaung", {"Public holiday", "Moon"}},
        {{2026, 3, 2}, "20260302-label9@kestrilune", "Peasants' Day", {"Public holiday"}},
        {{2026, 12, 24}, "20261224-label28@kestrilune", "Full Moon of Nadaw", {"Observance", "Moon"}},
        {{2026, 12, 24}, "20261224-label68@kestrilune", "Christmas Eve", {"Observance"}},
        {{1901, 12, 25}, "19011225-label19@kestrilune", "Christmas Day", {"Public holiday"}},
        {{2024, 2, 10}, "20240210-label36@kestrilune", "Chinese New Year", {"Observance"}},
        {{2025, 1, 29}, "20250129-label36@kestrilune", "Chinese New Year", {"Public holiday"}},
        {{2026, 2, 17}, "20260217-label36@kestrilune", "Chinese New Year", {"Public holiday"}},
    };
    // The events are kept by year, so the cases below can be looked up without working the years
    // out again. The years of the cases must therefore lie within the loop's 1900-2100.
    std::map<int, std::vector<IcsEvent>> years;
    for (int year = 1900; year <= 2100; ++year) {
        SCOPED_TRACE(year);
        std::vector<IcsEvent>& events = years[year] = year_events(lang, year, CalendarSource::computed);
        std::map<std::string, int> moons_on;
        int moons = 0;
        for (const IcsEvent& e : events) {
            if (std::find(e.categories.begin(), e.categories.end(), "Moon") == e.categories.end()) continue;
            ++moons_on[ymd(e.date.year, e.date.month, e.date.day)];
            ++moons;
        }
        // On a full moon with two labels only one event may carry Moon: on 2 March 2026 that is
        // label 1, not label 9.
        for (const auto& [date, n] : moons_on) EXPECT_EQ(n, 1) << date;
        // Twelve full and twelve new moons make 24; thirteen of each make 26, and the upper bound
        // leaves room for one more.
        EXPECT_GE(moons, 24);  // twelve or thirteen lunar months
        EXPECT_LE(moons, 27);
    }
    for (const Want& w : cases) {
        const std::vector<IcsEvent>& events = years[w.date.year];
        auto e = std::find_if(events.begin(), events.end(), [&](const IcsEvent& x) { return x.uid == w.uid; });
        ASSERT_NE(e, events.end()) << w.uid;
        EXPECT_EQ(e->date, w.date) << w.uid;
        EXPECT_EQ(e->summary, w.summary) << w.uid;
        // The vectors are compared in order, so "Public holiday" has to come before "Moon".
        EXPECT_EQ(e->categories, w.categories) << w.uid;
    }
}

// The interpreter that has python3-icalendar (Debian's, which scripts/setup.sh installs).
std::string icalendar_python() {
    // The system interpreter is tried first, because the python3 found on the path may be another
    // one without the module. The result is empty when neither can import it.
    for (const char* candidate : {"/usr/bin/python3", "python3"})
        if (run_command(std::string(candidate) + " -c 'import icalendar' 2>/dev/null").status == 0) return candidate;
    return "";
}

TEST(IcsFile, ARealParserReadsEveryYear) {
    std::string python = icalendar_python();
    // A machine without the parser fails the test instead of passing with nothing checked.
    ASSERT_FALSE(python.empty()) << "python3-icalendar is not installed";
    TempFolder dir;
    std::string files;
    for (int year = 2011; year <= 2020; ++year) {
        std::string path = (dir.path() / (std::to_string(year) + ".ics")).string();
        Ran r = run_command(std::string(KL_BINARY) + " ics " + std::to_string(year) + " --calendar tables > '" + path + "'");
        ASSERT_EQ(r.status, 0) << year;
        files += " '" + path + "'";
    }
    // One run checks all ten files. Its JSON lists the problems found and, under "files", the
    // events keyed by the path as given on the command line.
    Ran checked = run_command(python + " " + KL_ICS_CHECKER + files);
    ASSERT_EQ(checked.status, 0) << checked.out;
    nlohmann::json report = nlohmann::json::parse(checked.out);
    EXPECT_EQ(report["problems"], nlohmann::json::array()) << report["problems"].dump(1);

    // Shared by the ten years, so a UID may not come back in another year's file either; a
    // calendar program that imports several years would take the two for one event.
    std::set<std::string> all_uids;
    for (int year = 2011; year <= 2020; ++year) {
        SCOPED_TRACE(year);
        // The path has to be built exactly as above. A path the report lacks would give null,
        // whose size is 0, and the size check below would stop the test.
        const nlohmann::json& parsed = report["files"][(dir.path() / (std::to_string(year) + ".ics")).string()];
        std::vector<IcsEvent> events = year_events(lang, year);
        // Both lists are then walked by the same index, so equal length is needed first, and the
        // order of the events in the file is checked as well.
        ASSERT_EQ(parsed.size(), events.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            const IcsEvent& e = events[i];
            const nlohmann::json& p = parsed[i];
            char iso[16];
            std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", e.date.year, e.date.month, e.date.day);
            EXPECT_EQ(p["uid"], e.uid);
            EXPECT_EQ(p["date"], iso) << e.uid;
            EXPECT_EQ(p["summary"], e.summary) << e.uid;
            // The parser has undone folding and escaping by now, so equality shows that long texts
            // and those with commas come through the file intact.
            EXPECT_EQ(p["description"], e.description) << e.uid;
            EXPECT_EQ(p["categories"], nlohmann::json(e.categories)) << e.uid;
            EXPECT_TRUE(all_uids.insert(e.uid).second) << e.uid;
        }
    }
}

// A computed year, whose full moons are events of two categories, as a real parser reads it.
TEST(IcsFile, ARealParserReadsAComputedYear) {
    std::string python = icalendar_python();
    ASSERT_FALSE(python.empty()) << "python3-icalendar is not installed";
    TempFolder dir;
    const std::string path = (dir.path() / "2026.ics").string();
    ASSERT_EQ(run_command(std::string(KL_BINARY) + " ics 2026 --calendar computed > '" + path + "'").status, 0);
    Ran checked = run_command(python + " " + KL_ICS_CHECKER + " '" + path + "'");
    ASSERT_EQ(checked.status, 0) << checked.out;
    nlohmann::json report = nlohmann::json::parse(checked.out);
    EXPECT_EQ(report["problems"], nlohmann::json::array()) << report["problems"].dump(1);
    const nlohmann::json& parsed = report["files"][path];
    const std::vector<IcsEvent> events = year_events(lang, 2026, CalendarSource::computed);
    ASSERT_EQ(parsed.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(parsed[i]["uid"], events[i].uid);
        EXPECT_EQ(parsed[i]["categories"], nlohmann::json(events[i].categories)) << events[i].uid;
    }
    auto tabaung = std::find_if(parsed.begin(), parsed.end(),
                                [](const nlohmann::json& p) { return p["uid"] == "20260302-label1@kestrilune"; });
    // The iterator is dereferenced next, so a missing event has to end the test here.
    ASSERT_NE(tabaung, parsed.end());
    EXPECT_EQ((*tabaung)["categories"], nlohmann::json({"Public holiday", "Moon"}));
}

// In Burmese the same events under the same UIDs, so that importing the other language
// replaces them; each text says its language.
TEST(IcsFile, BurmeseHasTheSameEventsInItsOwnWords) {
    std::string python = icalendar_python();
    ASSERT_FALSE(python.empty()) << "python3-icalendar is not installed";
    TempFolder dir;
    const std::string en = (dir.path() / "en.ics").string(), my = (dir.path() / "my.ics").string();
    ASSERT_EQ(run_command(std::string(KL_BINARY) + " ics 2016 --calendar tables --lang en > '" + en + "'").status, 0);
    ASSERT_EQ(run_command(std::string(KL_BINARY) + " ics 2016 --calendar tables --lang my > '" + my + "'").status, 0);
    Ran checked = run_command(python + " " + KL_ICS_CHECKER + " '" + en + "' '" + my + "'");
    ASSERT_EQ(checked.status, 0) << checked.out;
    nlohmann::json report = nlohmann::json::parse(checked.out);
    EXPECT_EQ(report["problems"], nlohmann::json::array()) << report["problems"].dump(1);
    const nlohmann::json& english = report["files"][en];
    const nlohmann::json& burmese = report["files"][my];

    // Hides the English constant at the top of the file: from here on, year_events gives the
    // Burmese texts.
    const Language lang = images::Language::my;
    const std::vector<IcsEvent> events = year_events(lang, 2016, CalendarSource::tables);
    ASSERT_EQ(burmese.size(), events.size());
    ASSERT_EQ(english.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const nlohmann::json& p = burmese[i];
        // Events are paired by position, so both languages must also write them in the same order.
        EXPECT_EQ(p["uid"], english[i]["uid"]);
        EXPECT_EQ(p["uid"], events[i].uid);
        EXPECT_EQ(p["summary"], events[i].summary) << events[i].uid;
        EXPECT_EQ(p["description"], events[i].description) << events[i].uid;
        EXPECT_EQ(p["categories"], nlohmann::json(events[i].categories)) << events[i].uid;
        EXPECT_EQ(p["languages"], nlohmann::json::array({"my", "my", "my"})) << events[i].uid;
        EXPECT_EQ(english[i]["languages"], nlohmann::json::array({nullptr, nullptr, nullptr})) << events[i].uid;
        // Equal summaries would mean that a text was left untranslated.
        EXPECT_NE(p["summary"], english[i]["summary"]) << events[i].uid;
    }
    // A Thingyan day as Burmese calendars write it.
    auto akyo = std::find_if(events.begin(), events.end(), [](const IcsEvent& e) { return e.uid == "20160413-label13@kestrilune"; });
    ASSERT_NE(akyo, events.end());
    EXPECT_EQ(akyo->summary, "သင်္ကြန်အကျ");
    EXPECT_EQ(akyo->description,
              "၂၀၁၆ ခုနှစ်၊ ဧပြီလ ၁၃ ရက် (ဗုဒ္ဓဟူးနေ့)၊ တန်ခူးလဆန်း ၆ ရက်။ အများပြည်သူ အလုပ်ပိတ်ရက်။");
}

TEST(IcsFile, SameBytesOnEveryRun) {
    Ran first = run_command(std::string(KL_BINARY) + " ics 2016 --calendar tables");
    Ran second = run_command(std::string(KL_BINARY) + " ics 2016 --calendar tables");
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.out, second.out);
    // The command's output must equal what year_ics returns in-process, so nothing is added or
    // altered on the way out. A time of writing in the file would break the comparison of the two
    // runs.
    EXPECT_EQ(first.out, year_ics(lang, 2016));
    EXPECT_TRUE(first.out.starts_with("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:"));
    // The last content line needs its CR LF too.
    EXPECT_TRUE(first.out.ends_with("END:VEVENT\r\nEND:VCALENDAR\r\n"));
}

}  // namespace
}  // namespace kl::test

// "day", "days" and "find" for people and scripts: the day's further facts as JSON against
// the published table, the way back from a Myanmar date in both languages, the dates that do
// not exist, and the commands that take the clock's day when given none.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/myanmar_date_text.h"
#include "app/options.h"
#include "app/terminal.h"
#include "images/fact_texts.h"
#include "model/calendar_range.h"
#include "model/myanmar_date_lookup.h"
#include "support/harness.h"
#include "terminal_support.h"

namespace kl::test {
namespace {

struct Outcome {
    int code;
    std::string out, err;
};

// The command line as typed, run in-process on a clock of 2026 (the computed calendar).
Outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), {"kestrilune", "--today", "2026-03-02"});
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    Options o;
    std::string message;
    const int parsed = parse_options(static_cast<int>(argv.size()), argv.data(), o, message);
    if (parsed >= 0) return {parsed, "", message};
    std::ostringstream out;
    std::string err;
    const auto report = [&err](const std::string& line) { err += line + '\n'; };
    const int code = run_terminal_command(o, out, report, false);
    return {code, out.str(), err};
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string f;
    std::istringstream in(s);
    while (std::getline(in, f, sep)) out.push_back(f);
    if (!s.empty() && s.back() == sep) out.emplace_back();
    return out;
}

std::string joined(const nlohmann::json& list) {
    std::string s;
    for (const auto& v : list) s += (s.empty() ? "" : "|") + v.get<std::string>();
    return s;
}

// Every row of dayfacts.tsv, read from one run of "days" over the whole computed calendar.
// Its second list leaves out an entry when the day carries the label it repeats.
TEST(DaysJson, CarriesEveryRowOfTheTable) {
    const model::YearSpan span = model::years_of(CalendarSource::computed);
    const Outcome all = run({"days", std::to_string(span.first) + "-01-01", std::to_string(span.last) + "-12-31",
                             "--json", "--calendar", "computed"});
    ASSERT_EQ(all.code, 0) << all.err;
    std::map<std::string, std::string> by_date;
    for (std::size_t at = 0; at < all.out.size();) {
        const std::size_t end = all.out.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        by_date.emplace(all.out.substr(at + 9, 10), all.out.substr(at, end - at));
        at = end + 1;
    }
    EXPECT_EQ(by_date.size(), static_cast<std::size_t>(model::julian_day(span.last, 12, 31) -
                                                       model::julian_day(span.first, 1, 1) + 1));
    // The entries of the second list that repeat a label, and the label they repeat.
    const std::map<std::string, std::string> repeats{
        {"New Year's Day", "New Year"},          {"G. Aung San BD", "General Aung San's Birthday"},
        {"Valentines Day", "Valentine's Day"},   {"April Fools' Day", "April Fools' Day"},
        {"Red Cross Day", "World Red Cross Day"}, {"World Teachers' Day", "World Teachers' Day"},
        {"United Nations Day", "United Nations Day"}, {"Halloween", "Halloween"}};
    const std::vector<std::string> keys{"date",     "weekday", "myanmar", "sasana_year", "year_name",
                                        "mahabote", "nakhat",  "sabbath", "yatyaza",     "pyathada",
                                        "naga",     "astro",   "labels",  "observances"};
    std::ifstream in(KL_DAYFACTS_FILE);
    ASSERT_TRUE(in) << KL_DAYFACTS_FILE;
    std::string line;
    std::getline(in, line);
    int rows = 0, repeats_left_out = 0;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = split(line, '\t');
        ASSERT_EQ(f.size(), 19u);
        const auto found = by_date.find(f[0]);
        ASSERT_NE(found, by_date.end()) << f[0];
        const nlohmann::json j = nlohmann::json::parse(found->second);
        std::vector<std::string> got_keys;
        for (const auto& [k, v] : j.items()) got_keys.push_back(k);
        std::set<std::string> labels;
        for (const auto& l : j["labels"]) labels.insert(l["text"].get<std::string>());
        std::string observances;
        for (const std::string& o : split(f[18], '|')) {
            const auto r = repeats.find(o);
            if (r != repeats.end() && labels.count(r->second)) {
                ++repeats_left_out;
                continue;
            }
            observances += (observances.empty() ? "" : "|") + o;
        }
        const nlohmann::json& m = j["myanmar"];
        const std::vector<std::string> got{j["date"], j["weekday"], std::to_string(m["year"].get<int>()),
                                           std::to_string(m["day"].get<int>()),
                                           std::to_string(m["fortnight_day"].get<int>()),
                                           std::to_string(m["month_length"].get<int>()), m["month"], m["phase"],
                                           std::to_string(j["sasana_year"].get<int>()), j["year_name"], j["mahabote"],
                                           j["nakhat"], joined(j["astro"]), joined(j["observances"])};
        const std::vector<std::string> want{f[0], f[2], f[3], f[6], f[7], f[8], f[9], f[10], f[11],
                                            f[14], f[15], f[16], f[17], observances};
        EXPECT_EQ(got, want) << found->second;
        EXPECT_EQ(got_keys.size(), keys.size()) << found->second;
        for (const std::string& k : keys) EXPECT_TRUE(j.contains(k)) << k;
        ++rows;
    }
    EXPECT_EQ(rows, 16229);
    EXPECT_GT(repeats_left_out, 0);
}

// The values a script reads: the sabbath and day kinds, the naga, the labels with their kind;
// names stay English in Burmese, the texts do not.
TEST(DaysJson, SpeaksEnglishNamesAndTheLanguagesTexts) {
    const Outcome en = run({"day", "2026-04-17", "--json"});
    ASSERT_EQ(en.code, 0) << en.err;
    EXPECT_EQ(nlohmann::json::parse(en.out), nlohmann::json::parse(R"({"date":"2026-04-17","weekday":"Friday",
        "myanmar":{"year":1388,"month":"Kason","phase":"waxing","fortnight_day":2,"day":2,"month_length":30},
        "sasana_year":2570,"year_name":"Bhadrapaha","mahabote":"Adipati","nakhat":"Human","sabbath":null,
        "yatyaza":false,"pyathada":"pyathada","naga":"west","astro":[],
        "labels":[{"text":"Myanmar New Year","public_holiday":true}],"observances":[]})"));
    const Outcome my = run({"day", "2026-04-05", "--json", "--lang", "my"});
    ASSERT_EQ(my.code, 0) << my.err;
    const nlohmann::json j = nlohmann::json::parse(my.out);
    EXPECT_EQ(j["myanmar"]["month"], "Late Tagu");
    EXPECT_EQ(j["astro"], nlohmann::json::parse(R"(["Thamanyo","Nagapor"])"));
    EXPECT_EQ(j["observances"], nlohmann::json::parse(R"(["အီစတာနေ့"])"));
    const nlohmann::json sabbath = nlohmann::json::parse(run({"day", "2026-12-24", "--json"}).out);
    EXPECT_EQ(sabbath["sabbath"], "sabbath");
    EXPECT_EQ(sabbath["labels"][0], nlohmann::json::parse(R"({"text":"Full Moon of Nadaw","public_holiday":false})"));
    // The tables (2011-2020) know no astrological days and say so.
    const nlohmann::json tables = nlohmann::json::parse(run({"day", "2016-05-21", "--json", "--calendar", "tables"}).out);
    EXPECT_EQ(tables["astro"], nullptr);
    EXPECT_EQ(tables["myanmar"]["month_length"], 30);
    EXPECT_EQ(tables["naga"], "west");
    EXPECT_EQ(tables["yatyaza"], true);
}

TEST(Days, PrintsEveryDayOnceAndRefusesBadRanges) {
    const Outcome week = run({"days", "2026-02-26", "2026-03-04", "--json"});
    ASSERT_EQ(week.code, 0) << week.err;
    const std::vector<std::string> lines = split_lines(week.out);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(nlohmann::json::parse(lines.front())["date"], "2026-02-26");
    EXPECT_EQ(nlohmann::json::parse(lines.back())["date"], "2026-03-04");
    // Without --json: the day's lines, a blank line between days.
    const Outcome text = run({"days", "2026-03-01", "2026-03-02"});
    EXPECT_EQ(text.code, 0);
    EXPECT_NE(text.out.find("Sunday, 1 March 2026\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\n\nMonday, 2 March 2026\n"), std::string::npos) << text.out;
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"days", "2026-03-02", "2026-03-01"}, {"days", "2026-02-30", "2026-03-01"},
          {"days", "1738-12-31", "1739-01-01"}, {"days", "2400-12-31", "2401-01-01"}, {"days", "2026-03-01"}}) {
        const Outcome r = run(bad);
        EXPECT_EQ(r.code, 2) << bad[1];
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("kestrilune: ")) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n') + (r.err.ends_with('\n') ? 0 : 1), 1) << r.err;
    }
}

// Each kind of month, a full and a new moon, the day of the month, both languages; the date
// comes first, then the day's lines.
TEST(Find, GivesTheGregorianDateOfAMyanmarDate) {
    const std::pair<const char*, const char*> found[] = {
        {"ME 1388 Thadingyut full moon", "2026-10-26"},
        {"ME 1388 Nadaw full moon", "2026-12-24"},
        {"me 1388  nadaw  FULL MOON", "2026-12-24"},
        {"ME 1388 First Waso waxing 1", "2026-06-15"},
        {"ME 1388 Second Waso full moon", "2026-07-29"},
        {"ME 1388 Waso full moon", "2026-07-29"},
        {"ME 1387 Late Tagu waxing 1", "2026-03-18"},
        {"ME 1387 Late Kason waxing 1", "2026-04-16"},
        {"ME 1387 Tagu waning 14", "2025-04-26"},
        {"ME 1387 Tagu new moon", "2025-04-26"},
        {"ME 1388 Nadaw day 20", "2026-12-29"},
        {"ME 1388 Tazaungmone full moon", "2026-11-24"},
        {"ME 1100 Pyatho waning 8", "1739-01-01"},
        {"ME 1762 Nadaw full moon", "2400-12-31"},
        {"မြန်မာနှစ် ၁၃၈၈ ခု၊ နတ်တော်လပြည့်နေ့", "2026-12-24"},
        {"၁၃၈၈ ခု၊ ပဝါဆိုလဆန်း ၁ ရက်", "2026-06-15"},
        {"၁၃၈၈ ခု၊ ဒုဝါဆိုလပြည့်နေ့", "2026-07-29"},
        {"၁၃၈၇ ခု၊ နှောင်းတန်ခူးလဆုတ် ၃ ရက်", "2026-04-04"},
        {"မြန်မာနှစ် ၁၃၈၇ ခု၊ တန်ခူးလကွယ်နေ့", "2025-04-26"},
        {"၁၃၈၈ ခု၊ နတ်တော်လ ၂၀ ရက်မြောက်နေ့", "2026-12-29"},
    };
    for (auto [text, date] : found) {
        const Outcome r = run({"find", text});
        EXPECT_EQ(r.code, 0) << text << ": " << r.err;
        const std::vector<std::string> lines = split_lines(r.out);
        ASSERT_GE(lines.size(), 3u) << text;
        EXPECT_EQ(lines[0], date) << text;
        EXPECT_EQ(r.out.substr(lines[0].size() + 1), run({"day", date}).out) << text;
        EXPECT_EQ(nlohmann::json::parse(run({"find", text, "--json"}).out), nlohmann::json::parse(run({"day", date, "--json"}).out));
    }
    // With the tables, a day they hold no lunar date for reads as the computed calendar has it.
    const Outcome tables = run({"find", "ME 1380 Nadaw full moon", "--calendar", "tables"});
    EXPECT_EQ(tables.code, 0);
    EXPECT_EQ(tables.out.find("No lunar data"), std::string::npos) << tables.out;
    EXPECT_NE(tables.out.find("\nME 1380 Nadaw full moon\n"), std::string::npos) << tables.out;
    // In Burmese the lines follow the language.
    const Outcome my = run({"find", "ME 1388 Nadaw full moon", "--lang", "my"});
    EXPECT_NE(my.out.find("2026-12-24\n၂၀၂၆ ခုနှစ်၊ ဒီဇင်ဘာလ ၂၄ ရက်"), std::string::npos) << my.out;
}

// A date that does not exist: exit 1 and one line that says why and names the day the
// arithmetic gives. What is not a Myanmar date, or lies outside the calendar: exit 2.
TEST(Find, RefusesDatesThatDoNotExist) {
    struct Missing {
        const char* text;
        const char* lang;
        std::vector<std::string> says;
    };
    const Missing missing[] = {
        {"ME 1387 Tagu 30", "en", {"Tagu has 29 days", "ME 1387 Kason waxing 1 (2025-04-27)"}},
        {"ME 1387 Tagu waning 15", "en", {"the waning days of Tagu run 1–14", "(2025-04-27)"}},
        {"ME 1387 Tagu waxing 16", "en", {"the waxing days of Tagu run 1–15", "ME 1386 Late Tagu waning 1 (2025-04-13)"}},
        {"ME 1386 First Waso new moon", "en", {"ME 1386 is a common year: it has no First Waso", "ME 1386 Waso new moon (2024-08-04)"}},
        {"ME 1387 Second Waso waxing 3", "en", {"it has no Second Waso", "ME 1387 Waso waxing 3 (2025-06-27)"}},
        {"ME 1388 Tagu 1", "en", {"before New Year Day of ME 1388: it is Late Tagu of ME 1387", "(2026-03-18)"}},
        {"ME 1387 Late Kason 2", "en", {"on or after New Year Day of ME 1388: it is Kason of ME 1388", "(2026-04-17)"}},
        {"၁၃၈၇ ခု၊ တန်ခူးလ ၃၀ ရက်မြောက်နေ့", "my", {"မရှိပါ", "တန်ခူးလတွင် ၂၉ ရက်သာ ရှိသည်", "(2025-04-27)"}},
        {"ME 1386 First Waso new moon", "my", {"ဝါမထပ်သည့်နှစ်", "(2024-08-04)"}},
    };
    for (const Missing& m : missing) {
        const Outcome r = run({"find", m.text, "--lang", m.lang});
        EXPECT_EQ(r.code, 1) << m.text;
        EXPECT_EQ(r.out, "") << m.text;
        EXPECT_TRUE(r.err.starts_with("kestrilune: ")) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        for (const std::string& s : m.says) EXPECT_NE(r.err.find(s), std::string::npos) << r.err << " lacks " << s;
    }
    for (const char* bad : {"", "ME 1388", "Nadaw full moon", "ME 1388 Nadaw", "ME 1388 Nadow full moon",
                            "ME 1388 Nadaw waxing", "ME 1388 Nadaw full moon 3", "ME 1099 Tagu 1", "ME 1763 Tagu 1",
                            "ME 99999999 Tagu 1"}) {
        const Outcome r = run({"find", bad});
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_EQ(r.out, "") << bad;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n') + (r.err.ends_with('\n') ? 0 : 1), 1) << r.err;
    }
}

// Every day of the computed calendar, its Myanmar date written as the card writes it and read
// back, is the same day again, in both languages.
TEST(Find, ReadsBackEveryDaysOwnDate) {
    const model::YearSpan span = model::years_of(CalendarSource::computed);
    const int first = model::julian_day(span.first, 1, 1), last = model::julian_day(span.last, 12, 31);
    std::vector<model::MyanmarDay> days(static_cast<std::size_t>(last - first + 1));
    model::myanmar_days(first, static_cast<int>(days.size()), days.data());
    for (Language lang : {Language::en, Language::my}) {
        int wrong = 0;
        for (const model::MyanmarDay& d : days) {
            const bool late = d.mm == model::kLateTagu || d.mm == model::kLateKason;
            const std::string text = images::myanmar_date_words(lang, d.my, d.month, late, d.phase, d.fortnight_day);
            const std::optional<model::WrittenMyanmarDate> w = parse_myanmar_date(text);
            const model::MyanmarDateLookup found = w ? model::look_up(*w) : model::MyanmarDateLookup{};
            if (!w || !found.exists() || found.jdn != d.jdn) {
                ADD_FAILURE() << text << " gives " << found.jdn << ", not " << d.jdn;
                if (++wrong > 5) break;
            }
        }
    }
}

// Without an argument the commands take the clock's month, day and year.
TEST(TerminalDefaults, TakeTheClocksMonthDayAndYear) {
    const Outcome month = run({"month"});
    EXPECT_EQ(month.code, 0) << month.err;
    EXPECT_EQ(split_lines(month.out).at(0).find("March 2026"), 33u) << month.out;
    const Outcome day = run({"day"});
    EXPECT_EQ(day.code, 0) << day.err;
    EXPECT_TRUE(day.out.starts_with("Monday, 2 March 2026\n")) << day.out;
    const Outcome ics = run({"ics"});
    EXPECT_EQ(ics.code, 0) << ics.err;
    EXPECT_NE(ics.out.find("X-WR-CALNAME:Kestrilune 2026\r\n"), std::string::npos);
    EXPECT_NE(ics.out.find("DTSTART;VALUE=DATE:20261231"), std::string::npos);
}

}  // namespace
}  // namespace kl::test

namespace kl::test {
namespace {

// The second list in the calendar file: one observance event each, in date order among the
// label and moon events; an entry that repeats the day's label is not a second event.
TEST(IcsObservances, AreEventsOfTheirOwn) {
    const Outcome r = run({"ics", "2026"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto event = [&](const std::string& uid) {
        const std::size_t at = r.out.find("UID:" + uid + "\r\n");
        return at == std::string::npos ? std::string() : r.out.substr(at, r.out.find("END:VEVENT", at) - at);
    };
    const std::string easter = event("20260405-easter@kestrilune");
    EXPECT_NE(easter.find("SUMMARY:Easter\r\n"), std::string::npos) << easter;
    EXPECT_NE(easter.find("CATEGORIES:Observance\r\n"), std::string::npos) << easter;
    EXPECT_NE(event("20261210-shannewyearsday@kestrilune"), "");
    EXPECT_NE(event("20261210-authorsday@kestrilune"), "");
    EXPECT_NE(event("20260102-mothersday@kestrilune"), "");
    EXPECT_NE(event("20261031-label62@kestrilune"), "");
    EXPECT_EQ(event("20261031-halloween@kestrilune"), "");
    std::string last;
    for (std::size_t at = r.out.find("DTSTART;VALUE=DATE:"); at != std::string::npos;
         at = r.out.find("DTSTART;VALUE=DATE:", at + 1)) {
        const std::string date = r.out.substr(at + 19, 8);
        EXPECT_LE(last, date);
        last = date;
    }
    EXPECT_EQ(last, "20261231");
}

}  // namespace
}  // namespace kl::test

// Which language the calendar speaks: --lang, else settings.json, else the locale, else
// English; a bad value is one line on stderr and counts as not given.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "app/dump.h"
#include "app/language_choice.h"
#include "app/options.h"
#include "state/folder_storage.h"
#include "support/harness.h"

namespace kl::test {
namespace {

using images::Language;

// The environment of one case; tests never see the machine's own locale.
std::map<std::string, std::string> g_env;
const char* fake_env(const char* name) {
    auto it = g_env.find(name);
    return it == g_env.end() ? nullptr : it->second.c_str();
}

TEST(Language, OptionThenSettingsThenLocaleThenEnglish) {
    struct Case {
        const char* what;
        std::string option;
        std::string settings;  // settings.json, "" for none
        std::map<std::string, std::string> env;
        Language expected;
        std::size_t reports;
    } cases[] = {
        {"nothing", "", "", {}, Language::en, 0},
        {"option", "my", R"({"language": "en"})", {{"LANG", "en_GB.UTF-8"}}, Language::my, 0},
        {"option over a Burmese locale", "en", "", {{"LANG", "my_MM.UTF-8"}}, Language::en, 0},
        {"settings over the locale", "", R"({"language": "my"})", {{"LANG", "C.UTF-8"}}, Language::my, 0},
        {"LANG", "", "", {{"LANG", "my_MM.UTF-8"}}, Language::my, 0},
        {"LC_MESSAGES over LANG", "", "", {{"LC_MESSAGES", "my_MM"}, {"LANG", "en_US.UTF-8"}}, Language::my, 0},
        {"LC_ALL over all", "", "", {{"LC_ALL", "C"}, {"LC_MESSAGES", "my_MM"}, {"LANG", "my"}}, Language::en, 0},
        {"empty LC_ALL does not count", "", "", {{"LC_ALL", ""}, {"LANG", "my"}}, Language::my, 0},
        {"another language beginning with my", "", "", {{"LANG", "myv_RU.UTF-8"}}, Language::en, 0},
        {"bad option falls to settings", "fr", R"({"language": "my"})", {}, Language::my, 1},
        {"bad setting falls to the locale", "", R"({"language": "Burmese"})", {{"LANG", "my_MM"}}, Language::my, 1},
        {"setting not a text", "", R"({"language": 1})", {}, Language::en, 1},
        {"damaged settings", "", "{", {{"LANG", "my_MM"}}, Language::my, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        if (!c.settings.empty()) std::ofstream(dir.path() / "settings.json") << c.settings;
        g_env = c.env;
        std::vector<std::string> reports;
        Reporter report = [&](const std::string& line) { reports.push_back(line); };
        FolderStorage storage(dir.path());
        EXPECT_EQ(choose_language(c.option, SettingsFile(storage, report), report, fake_env), c.expected);
        EXPECT_EQ(reports.size(), c.reports);
        for (const std::string& r : reports) EXPECT_EQ(r.find('\n'), std::string::npos) << r;
    }
}

// A bad language is worded once: the command line refuses it with the line the page's address
// and settings.json warn with, and the warning names the language taken in its place.
TEST(Language, OneWordingForABadValue) {
    const char* argv[] = {"kestrilune", "--lang", "fr"};
    Options options;
    std::string refused;
    ASSERT_EQ(parse_options(3, argv, options, refused), 2);
    EXPECT_EQ(refused, "kestrilune: --lang wants en or my, got \"fr\"");
    struct Case {
        std::string option, settings;
        std::map<std::string, std::string> env;
        std::vector<std::string> lines;
    } cases[] = {
        {"fr", R"({"language": "my"})", {}, {refused + "; using my"}},
        {"", R"({"language": "Burmese"})", {{"LANG", "my_MM"}},
         {"kestrilune: language in settings.json wants en or my, got \"Burmese\"; using my"}},
        {"fr", R"({"language": "Burmese"})", {},
         {refused + "; using en", "kestrilune: language in settings.json wants en or my, got \"Burmese\"; using en"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option + " " + c.settings);
        TempFolder dir;
        std::ofstream(dir.path() / "settings.json") << c.settings;
        g_env = c.env;
        std::vector<std::string> lines;
        Reporter report = [&](const std::string& line) { lines.push_back(line); };
        FolderStorage storage(dir.path());
        choose_language(c.option, SettingsFile(storage, report), report, fake_env);
        EXPECT_EQ(lines, c.lines);
    }
}

// A whole start-up: the locale alone makes the date line Burmese; the credit stays as it is.
TEST(Language, BurmeseLocaleStartsInBurmese) {
    TempFolder dir;
    g_env = {{"LANG", "my_MM.UTF-8"}};
    {
        CalendarRun run({2016, 5, 13}, dir.path(), "", "", fake_env);
        run.frames(1);
        const auto& texts = run.session().last_frame().texts;
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "၁၃-မေ-၂၀၁၆");
        EXPECT_EQ(texts[1].text, "Kestrilune");
        EXPECT_EQ(run.scene().settings.language, Language::my);
        EXPECT_EQ(run.session().last_frame().language, Language::my);  // the strips are painted in it
        // The dump says what the frames show, in the language they are painted in.
        const nlohmann::json dump = nlohmann::json::parse(
            dump_text(run.scene(), run.calendar(), run.session().last_frame(), run.session().opened()));
        std::map<std::string, nlohmann::json> shows;
        for (const nlohmann::json& e : dump["elements"]) shows[e["id"]] = e.value("shows", nlohmann::json());
        EXPECT_EQ(shows["M_EM"], "မေ");
        EXPECT_EQ(shows["M_EY"], "၂၀၁၆");
        EXPECT_EQ(shows["M_MM"], "တန်ခူး – ကဆုန်");
        EXPECT_EQ(shows["MH15"], "မိခင်များနေ့");
    }
    CalendarRun english({2016, 5, 13}, dir.path(), "", "en", fake_env);
    english.frames(1);
    EXPECT_EQ(english.session().last_frame().texts[0].text, "13-May-2016");
}

}  // namespace
}  // namespace kl::test

// The further day facts (Sasana year, year name, Mahabote, Nakhat, the ten astrological days,
// the second list of observances) and the way back from a Myanmar date to its day.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "images/catalogue.h"
#include "images/fact_texts.h"
#include "model/calendar_range.h"
#include "model/day_astrology.h"
#include "model/myanmar_calendar.h"
#include "model/myanmar_date_lookup.h"
#include "model/second_list.h"

namespace kl::model {
namespace {

// The language of the texts, unless a test says otherwise.
constexpr Language lang = Language::en;

std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, sep)) out.push_back(field);
    if (!line.empty() && line.back() == sep) out.emplace_back();
    return out;
}

std::string joined(const std::vector<std::string_view>& words) {
    std::string s;
    for (std::string_view w : words) s += (s.empty() ? "" : "|") + std::string(w);
    return s;
}

// Every row of dayfacts.tsv within the computed calendar's years: the Myanmar date as the day
// page names it and every further fact, in the library's English words.
TEST(DayFacts, AgreeWithEveryRowOfTheTable) {
    std::ifstream in(KL_DAYFACTS_FILE);
    ASSERT_TRUE(in) << KL_DAYFACTS_FILE;
    std::string line;
    std::getline(in, line);
    ASSERT_EQ(split(line, '\t').size(), 19u) << line;
    int rows = 0;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = split(line, '\t');
        ASSERT_EQ(f.size(), 19u) << line;
        const CivilDate date{std::stoi(f[0].substr(0, 4)), std::stoi(f[0].substr(5, 2)), std::stoi(f[0].substr(8, 2))};
        if (!kComputedYears.holds(date.year)) continue;
        const int jdn = julian_day(date.year, date.month, date.day);
        const MyanmarDay d = myanmar_day(jdn);
        const bool late = d.mm == kLateTagu || d.mm == kLateKason;
        std::vector<std::string_view> astro;
        const unsigned bits = astro_days(d);
        for (int a = 0; a < kAstroDays; ++a)
            if (bits & astro_bit(static_cast<AstroDay>(a))) astro.push_back(images::astro_day_word(lang, static_cast<AstroDay>(a)));
        std::vector<std::string_view> observances;
        const Observances list = second_list(date, d.my, d.mm, d.md);
        for (int i = 0; i < list.count; ++i) observances.push_back(images::observance_text(lang, list.items[static_cast<std::size_t>(i)]));
        const char* phases[] = {"waxing", "full moon", "waning", "new moon"};
        const std::vector<std::string> got{
            f[0],
            std::to_string(jdn),
            std::string(images::weekday_full_name(lang, d.weekday_sat0 == 0 ? 7 : d.weekday_sat0)),
            std::to_string(d.my),
            std::to_string(d.year_type),
            std::to_string(d.mm),
            std::to_string(d.md),
            std::to_string(d.fortnight_day),
            std::to_string(d.mml),
            std::string(late ? images::late_lunar_month_name(lang, d.month) : images::lunar_month_name(lang, d.month)),
            phases[d.phase],
            std::to_string(sasana_year(d.my, d.mm, d.md, 0)),
            std::to_string(sasana_year(d.my, d.mm, d.md, 1)),
            std::to_string(sasana_year(d.my, d.mm, d.md, 2)),
            std::string(images::year_name_word(lang, year_name(d.my))),
            std::string(images::mahabote_word(lang, mahabote(d.my, d.weekday_sat0))),
            std::string(images::nakhat_word(lang, nakhat(d.my))),
            joined(astro),
            joined(observances),
        };
        EXPECT_EQ(got, f) << line;
        ++rows;
    }
    EXPECT_GT(rows, 0);
}

// Easter Sunday by the Gregorian computus: the published check values, both ends of its span
// and the earliest and latest dates it can take.
TEST(DayFacts, EasterSundayByTheComputus) {
    const std::pair<int, CivilDate> easter[] = {
        {2024, {2024, 3, 31}}, {2025, {2025, 4, 20}}, {2026, {2026, 4, 5}},  {2100, {2100, 3, 28}},
        {1876, {1876, 4, 16}}, {2400, {2400, 4, 16}}, {2285, {2285, 3, 22}}, {1943, {1943, 4, 25}},
    };
    for (const auto& [year, date] : easter) EXPECT_EQ(easter_sunday(year), date) << year;
    // Good Friday two days before; neither before 1876.
    auto names = [](const CivilDate& d) { return second_list(d, 0, -1, 0); };
    EXPECT_EQ(names({2026, 4, 3}).items[0], Observance::good_friday);
    EXPECT_EQ(names({1875, 3, 28}).count, 0);  // Easter Sunday of 1875
}

}  // namespace
}  // namespace kl::model

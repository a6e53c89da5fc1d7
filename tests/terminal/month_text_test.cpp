// "kestrilune month": the printed month read back column by column, against the shown month
// and against dates worked out by hand.
#include <gtest/gtest.h>

#include <map>

#include "app/month_text.h"
#include "images/catalogue.h"
#include "model/calendar_model.h"
#include "images/texts.h"
#include "support/harness.h"
#include "support/public_holidays.h"
#include "terminal_support.h"

namespace kl::test {
namespace {

// The language of the texts, unless a test says otherwise.
constexpr Language lang = Language::en;

constexpr std::size_t kCell = 10;

std::string trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    std::size_t i = s.find_first_not_of(' ');
    return i == std::string::npos ? "" : s.substr(i);
}

// Columns [from, from + width) of a line of UTF-8 text; a combining mark belongs to the
// column of the letter it sits on.
std::string columns(const std::string& line, std::size_t from, std::size_t width) {
    std::string out;
    std::size_t col = 0;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t len = 1;
        while (i + len < line.size() && (static_cast<unsigned char>(line[i + len]) & 0xC0) == 0x80) ++len;
        const std::string piece = line.substr(i, len);
        const std::size_t w = display_width(piece);
        const std::size_t at = w == 0 && col > 0 ? col - 1 : col;
        if (at >= from && at < from + width) out += piece;
        col += w;
        i += len;
    }
    return trim(out);
}

bool starts_with_text(Language lang, const std::string& line, images::Text t) { return line.starts_with(images::text(lang, t)); }

// A number in ASCII or Myanmar digits.
int number_of(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i] - '0');
        if (i + 2 < s.size() && s.substr(i, 2) == "\xE1\x81" && static_cast<unsigned char>(s[i + 2]) >= 0x80 &&
            static_cast<unsigned char>(s[i + 2]) <= 0x89) {
            n = n * 10 + (static_cast<unsigned char>(s[i + 2]) - 0x80);
            i += 2;
        }
    }
    return n;
}

struct GridCell {
    int row = 0;
    int column = 0;  // 1 Sunday .. 7 Saturday
    std::string head;
    std::vector<std::string> lines;
};

// The grid between the weekday header and the first line after it that starts a key or the list.
std::map<int, GridCell> read_grid(const std::vector<std::string>& lines, Language lang = Language::en) {
    std::map<int, GridCell> grid;
    std::size_t i = 0;
    const std::string sunday = std::string(images::weekday_name(lang, 1)) + " ";
    while (i < lines.size() && !lines[i].starts_with(sunday)) ++i;
    int row = 0;
    std::vector<int> days(7, 0);
    for (++i; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        using images::Text;
        if (starts_with_text(lang, l, Text::month_lunar_months) || starts_with_text(lang, l, Text::month_lunar_key) ||
            starts_with_text(lang, l, Text::month_marks_key) || starts_with_text(lang, l, Text::month_no_marks) ||
            starts_with_text(lang, l, Text::month_holidays))
            break;
        if (l.empty()) {
            days.assign(7, 0);
            continue;
        }
        bool head = std::all_of(days.begin(), days.end(), [](int d) { return d == 0; });
        if (head) ++row;
        for (int c = 0; c < 7; ++c) {
            std::string text = columns(l, c * (kCell + 1), kCell);
            if (head) {
                if (text.empty()) continue;
                days[c] = std::stoi(text);
                grid[days[c]] = {row, c + 1, text, {}};
            } else if (days[c] && !text.empty()) {
                grid[days[c]].lines.push_back(text);
            }
        }
    }
    return grid;
}

struct ListEntry {
    int day;
    std::string label;
    bool holiday;
    friend bool operator==(const ListEntry&, const ListEntry&) = default;
};

std::vector<ListEntry> read_list(const std::vector<std::string>& lines, Language lang = Language::en) {
    std::vector<ListEntry> list;
    auto it = std::find(lines.begin(), lines.end(), images::text(lang, images::Text::month_holidays));
    const std::string tag = "  " + std::string(images::text(lang, images::Text::month_public_holiday));
    for (++it; it < lines.end(); ++it) {
        std::string l = *it;  // "  Tue 12  Thingyan Akyo  [public holiday]"
        bool holiday = l.ends_with(tag);
        if (holiday) l.resize(l.size() - tag.size());
        // The weekday, the day (padded to two places), two spaces, the label.
        const std::size_t day = l.find_first_not_of(' ', l.find(' ', l.find_first_not_of(' ')));
        const std::size_t label = day == std::string::npos ? day : l.find("  ", day);
        if (label == std::string::npos) break;
        list.push_back({number_of(l.substr(day, label - day)), l.substr(label + 2), holiday});
    }
    return list;
}

std::string head_of(const ShownDay& d, Language lang) {
    std::string head = std::to_string(d.day);
    if (d.lunar_frame) head += " " + lunar_day_text(lang, d.lunar_frame);
    return head;
}

struct Expect {
    int day;
    const char* lunar;  // "" in a month without lunar data
    const char* label;  // "" for none
};

struct MonthCase {
    int year, month;
    const char* title;
    const char* captions;
    const char* lunar_months;  // nullptr: no lunar data, no such line
    std::vector<Expect> days;
};

// Worked out by hand from the year table and the code tables.
const MonthCase kMonths[] = {
    {2016, 4, "April 2016", "Myanmar Era 1377–1378, Tabaung–Tagu", "Lunar months: Tabaung 1–7, Tagu 8–30.",
     {{1, "-9", "April Fools' Day"}, {7, "new", "World Health Day"}, {8, "+1", ""},
      {11, "+4", "Thingyan holiday"}, {16, "+9", "Thingyan Atat"}, {17, "+10", "Myanmar New Year"},
      {21, "+14", ""}, {22, "full", "Full Moon of Tagu"}}},
    {2012, 4, "April 2012", "Myanmar Era 1373–1374, Tagu–Kason", "Lunar months: Tagu 1–20, Kason 21–30.",
     {{6, "full", "Full Moon of Tagu"}, {11, "-5", ""}, {15, "-9", "Thingyan Akyat"}, {16, "-10", "Thingyan Akyat"},
      {17, "-11", "Thingyan Atat"}, {18, "-12", "Myanmar New Year"}, {21, "+1", "Thingyan holiday"}}},
    {2012, 7, "July 2012", "Myanmar Era 1374, First Waso–Second Waso",
     "Lunar months: First Waso 1–18, Second Waso 19–31.",
     {{3, "full", "Full Moon of First Waso"}, {18, "new", ""}, {19, "+1", "Martyrs' Day"}}},
    {2015, 7, "July 2015", "Myanmar Era 1377, First Waso–Second Waso",
     "Lunar months: First Waso 1–16, Second Waso 17–31.",
     {{1, "full", "Full Moon of First Waso"}, {16, "new", ""}, {17, "+1", ""},
      {31, "full", "Full Moon of Second Waso (Lent begins)"}}},
    // 1 May 2011 is a Sunday: cell 15 is 15 May, whose own label gives way to Mother's Day.
    {2011, 5, "May 2011", "Myanmar Era 1373, Tagu–Kason", "Lunar months: Tagu 1–2, Kason 3–31.",
     {{1, "-13", "Labour Day"}, {2, "new", ""}, {15, "+13", "Mother's Day"},
      {17, "full", "Full Moon of Kason (Buddha Day)"}}},
    // Three lunar months, the first and the last for one day each.
    {2016, 10, "October 2016", "Myanmar Era 1378, Tawthalin–Thadingyut–Tazaungmon",
     "Lunar months: Tawthalin 1, Thadingyut 2–30, Tazaungmon 31.",
     {{1, "new", ""}, {2, "+1", ""}, {16, "full", "Full Moon of Thadingyut (Lent ends)"}, {30, "new", "Deepavali"},
      {31, "+1", "Halloween"}}},
    {2018, 3, "March 2018", "(no lunar data for this month)", nullptr,
     {{2, "", "Peasants' Day"}, {8, "", "International Women's Day"}, {9, "", ""}, {27, "", "Armed Forces Day"}}},
};

// Every day once, in its weekday's column and its week's row, with its lunar day and its label
// as the cell wraps it; the list below the grid holds the labelled days in order.
void expect_reads_back(const ShownMonth& m, const std::string& text, Language lang = Language::en) {
    std::vector<std::string> lines = split_lines(text);
    EXPECT_EQ(text.find('\033'), std::string::npos);
    for (const std::string& l : lines) EXPECT_LE(display_width(l), 76u) << l;

    std::map<int, GridCell> grid = read_grid(lines, lang);
    ASSERT_EQ(grid.size(), m.days.size());
    int row = 1;
    for (const ShownDay& d : m.days) {
        const GridCell& g = grid.at(d.day);
        if (d.day > 1 && d.column == 1) ++row;
        EXPECT_EQ(g.row, row) << d.day;
        EXPECT_EQ(g.column, model::weekday(m.year, m.month, d.day) + 1) << d.day;
        EXPECT_EQ(g.head, head_of(d, lang)) << d.day;
        EXPECT_EQ(g.lines, wrap_label(images::label_text(lang, d.label))) << d.day;
    }
    std::vector<ListEntry> want;
    for (const ShownDay& d : m.days) {
        ASSERT_EQ(d.labels.empty() ? 0 : d.labels.front(), d.label) << d.day;
        for (int code : d.labels) want.push_back({d.day, std::string(images::label_text(lang, code)), public_holiday(code, m.year)});
    }
    EXPECT_EQ(read_list(lines, lang), want);
}

TEST(MonthText, EveryMonthReadsBackAsTheShownMonth) {
    for (int year = model::kFirstYear; year <= model::kLastYear; ++year)
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month));
            ShownMonth m = shown_month(year, month);
            expect_reads_back(m, month_text(lang, m, false, false));
        }
}

TEST(MonthText, EveryMonthReadsBackInBurmese) {
    const Language lang = images::Language::my;
    for (int year = model::kFirstYear; year <= model::kLastYear; ++year)
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month));
            ShownMonth m = shown_month(year, month);
            expect_reads_back(m, month_text(lang, m, false, false), lang);
        }
    const std::vector<std::string> april = split_lines(month_text(lang, shown_month(2016, 4), false, false));
    EXPECT_EQ(trim(april[0]), "ဧပြီ ၂၀၁၆");
    EXPECT_EQ(trim(april[1]), "မြန်မာသက္ကရာဇ် ၁၃၇၇–၁၃၇၈၊ တပေါင်း – တန်ခူး");
    EXPECT_NE(std::find(april.begin(), april.end(), "မြန်မာလများ – တပေါင်း ၁–၇၊ တန်ခူး ၈–၃၀။"), april.end());
    std::map<int, GridCell> grid = read_grid(april, lang);
    EXPECT_EQ(grid.at(7).head, "7 လကွယ်");
    EXPECT_EQ(grid.at(17).head, "17 လဆန်း ၁၀");
    EXPECT_EQ(grid.at(22).head, "22 လပြည့်");
}

// A Burmese word longer than a cell breaks where a syllable starts, never inside one, and
// loses nothing.
TEST(MonthText, BurmeseWordsBreakBetweenSyllables) {
    struct Case {
        const char* label;
        std::vector<std::string> lines;
    } cases[] = {
        {"ကမ္ဘာ့စာနယ်ဇင်းလွတ်လပ်ခွင့်နေ့", {"ကမ္ဘာ့စာနယ်", "ဇင်းလွတ်လပ်ခွင့်", "နေ့"}},
        {"အပြည်ပြည်ဆိုင်ရာ မီးသတ်သမားများနေ့", {"အပြည်ပြည်ဆိုင်", "ရာ", "မီးသတ်သမား", "များနေ့"}},
        {"ကမ္ဘာ့ကျန်းမာရေးနေ့", {"ကမ္ဘာ့ကျန်းမာ", "ရေးနေ့"}},
        {"သင်္ကြန် ရုံးပိတ်ရက်", {"သင်္ကြန်", "ရုံးပိတ်ရက်"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrap_label(c.label), c.lines) << c.label;
}

TEST(MonthText, TitlesLunarMonthsAndDaysWorkedOutByHand) {
    for (const MonthCase& c : kMonths) {
        SCOPED_TRACE(c.title);
        ShownMonth m = shown_month(c.year, c.month);
        std::string text = month_text(lang, m, false, false);
        std::vector<std::string> lines = split_lines(text);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(trim(lines[0]), c.title);
        EXPECT_EQ(trim(lines[1]), c.captions);
        auto months = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.starts_with("Lunar months:"); });
        if (c.lunar_months) {
            ASSERT_NE(months, lines.end());
            EXPECT_EQ(*months, c.lunar_months);
        } else {
            EXPECT_EQ(months, lines.end());
            EXPECT_EQ(text.find("Lunar day:"), std::string::npos);
        }
        std::map<int, GridCell> grid = read_grid(lines);
        for (const Expect& e : c.days) {
            const GridCell& g = grid.at(e.day);
            std::size_t space = g.head.find(' ');
            EXPECT_EQ(space == std::string::npos ? "" : trim(g.head.substr(space)), e.lunar) << e.day;
            EXPECT_EQ(g.lines, wrap_label(e.label)) << e.day;
        }
    }
}

TEST(MonthText, MarksAddOneLinePerDayWithLunarData) {
    ShownMonth july = shown_month(2012, 7);
    std::vector<std::string> lines = split_lines(month_text(lang, july, true, false));
    std::map<int, GridCell> grid = read_grid(lines);
    for (const ShownDay& d : july.days) {
        const GridCell& g = grid.at(d.day);
        ASSERT_FALSE(g.lines.empty()) << d.day;
        EXPECT_EQ(g.lines[0], marker_text(lang, d.marker)) << d.day;
        EXPECT_EQ(std::vector(g.lines.begin() + 1, g.lines.end()), wrap_label(images::label_text(lang, d.label))) << d.day;
    }
    // Second Waso has the markers of Waso: Sunday yatyaza, Wednesday yatyaza with pyathada.
    EXPECT_EQ(grid.at(22).lines[0], "N Yatyaza");
    EXPECT_EQ(grid.at(25).lines[0], "N Yat/Pya");
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.starts_with("Marks: naga head"); }),
              lines.end());

    std::string plain = month_text(lang, july, false, false);
    EXPECT_EQ(plain.find("Marks:"), std::string::npos);
    EXPECT_EQ(plain.find("Yatyaza"), std::string::npos);

    // Without lunar data there is nothing to mark: the grid is the one without --marks.
    ShownMonth may = shown_month(2018, 5);
    std::string marked = month_text(lang, may, true, false);
    EXPECT_NE(marked.find("Marks: none, the month has no lunar data."), std::string::npos);
    EXPECT_EQ(read_grid(split_lines(marked)).at(13).lines, read_grid(split_lines(month_text(lang, may, false, false))).at(13).lines);
}

// A day with two labels lists both, each marked by its own standing; the cell keeps the one
// the screen shows.
TEST(MonthText, ListsEveryLabelOfADay) {
    struct Case {
        CalendarSource source;
        int year, month, day;
        std::string cell;                 // the label the grid cell shows
        std::vector<ListEntry> entries;   // that day's lines of the list
    };
    const Case cases[] = {
        {CalendarSource::computed, 2025, 5, 11, "Mother's Day",
         {{11, "Mother's Day", false}, {11, "Full Moon of Kason (Buddha Day)", true}}},
        {CalendarSource::computed, 2026, 3, 2, "Full Moon of Tabaung",
         {{2, "Full Moon of Tabaung", true}, {2, "Peasants' Day", true}}},
        {CalendarSource::computed, 2026, 12, 24, "Full Moon of Nadaw",
         {{24, "Full Moon of Nadaw", false}, {24, "Christmas Eve", false}}},
        {CalendarSource::computed, 2024, 2, 10, "Chinese New Year", {{10, "Chinese New Year", false}}},
        {CalendarSource::computed, 2026, 2, 17, "Chinese New Year", {{17, "Chinese New Year", true}}},
        // The tables' fixed Mother's Day cell over the day's own observance.
        {CalendarSource::tables, 2016, 5, 15, "Mother's Day",
         {{15, "Mother's Day", false}, {15, "International Day of Families", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const std::vector<std::string> lines = split_lines(month_text(lang, shown_month(c.year, c.month, c.source), false, false));
        EXPECT_EQ(read_grid(lines).at(c.day).lines, wrap_label(c.cell));
        std::vector<ListEntry> day;
        for (const ListEntry& e : read_list(lines))
            if (e.day == c.day) day.push_back(e);
        EXPECT_EQ(day, c.entries);
    }
}

TEST(MonthText, ColoursNumeralsAsTheScreenAndKeepsTheLayout) {
    const std::string red = "\033[31m", blue = "\033[34m", reset = "\033[0m";
    ShownMonth april = shown_month(2016, 4);
    std::string coloured = month_text(lang, april, true, true);
    EXPECT_EQ(strip_escapes(coloured), month_text(lang, april, true, false));

    struct Case {
        std::string ink;
        const char* text;
        bool present;
    };
    const Case cases[] = {
        {red, " 3", true},     // Sunday
        {blue, " 2", true},    // Saturday
        {red, "11", true},     // Monday, Thingyan holiday
        {red, "16", true},     // Saturday, but a holiday: red wins
        {blue, "23", true},    // Saturday with an observance
        {red, "22", false},    // Friday, full moon of Tagu: the lunar label is no holiday
        {red, "full", true},   // sabbaths: full moon, 8th waxing
        {red, "+8", true},
        {red, " 4", false},    // a Monday without a holiday
        {red, "+7", false},
        {red, "new", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coloured.find(c.ink + c.text + reset) != std::string::npos, c.present) << c.text;
}

}  // namespace
}  // namespace kl::test

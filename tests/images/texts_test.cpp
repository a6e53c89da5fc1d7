// The catalogue's texts as a whole: every row speaks both languages, the Burmese is Unicode in
// its stored order (never Zawgyi), and the spelled-out numbers and lunar days read as Burmese
// calendars write them.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "images/catalogue.h"
#include "images/texts.h"
#include "support/harness.h"

namespace kl::test {
namespace {

// The language of the texts, unless a test says otherwise.
constexpr Language lang = Language::en;

using images::Language;

// Code points of UTF-8 text; an empty result for text that is not UTF-8.
std::vector<char32_t> code_points(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return {};
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return {};
            c = (c << 6) | (t & 0x3F);
        }
        out.push_back(c);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

bool is_myanmar(char32_t c) { return c >= 0x1000 && c <= 0x109F; }
bool is_consonant(char32_t c) { return (c >= 0x1000 && c <= 0x1021) || c == 0x103F; }
bool is_medial(char32_t c) { return c >= 0x103B && c <= 0x103E; }

// Unicode stores a syllable consonant first: the vowel sign E (U+1031) follows its consonant
// or the consonant's medials, the medial RA (U+103C) its consonant. Zawgyi types both first.
std::string zawgyi_order_fault(std::string_view s) {
    const std::vector<char32_t> cps = code_points(s);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t prev = i > 0 ? cps[i - 1] : 0;
        if (cps[i] == 0x1031 && !is_consonant(prev) && !is_medial(prev)) return "U+1031 at " + std::to_string(i);
        if (cps[i] == 0x103C && !is_consonant(prev)) return "U+103C at " + std::to_string(i);
    }
    return "";
}

TEST(Texts, EveryRowHasBothLanguagesInTheirScripts) {
    const std::vector<images::TextRow> rows = images::all_texts();
    ASSERT_GT(rows.size(), 150u);
    for (const images::TextRow& row : rows) {
        SCOPED_TRACE(std::string(row.table) + " " + std::to_string(row.index));
        const std::string_view en = (*row.words)[static_cast<std::size_t>(Language::en)];
        const std::string_view my = (*row.words)[static_cast<std::size_t>(Language::my)];
        // A blank frame is blank in every language.
        EXPECT_EQ(en.empty(), my.empty()) << en << " / " << my;
        if (my.empty()) continue;
        const std::vector<char32_t> en_cps = code_points(en), my_cps = code_points(my);
        ASSERT_FALSE(my_cps.empty()) << "not UTF-8: " << my;
        EXPECT_FALSE(en_cps.empty()) << "not UTF-8: " << en;
        for (char32_t c : en_cps) EXPECT_FALSE(is_myanmar(c)) << en;
        // Words are in Myanmar script; punctuation may be shared (the caption dash) or not (၊).
        bool words = false, burmese = false;
        for (char32_t c : en_cps) words = words || (c < 0x80 && std::isalpha(static_cast<int>(c)));
        for (char32_t c : my_cps) burmese = burmese || is_myanmar(c);
        if (words) {
            EXPECT_TRUE(burmese) << my;
        }
        EXPECT_EQ(zawgyi_order_fault(my), "") << my;
        if (words) {
            EXPECT_NE(my, en);
        }
    }
}

// The check itself must catch what it is for.
TEST(Texts, ZawgyiOrderIsCaught) {
    EXPECT_NE(zawgyi_order_fault("ေမ"), "");      // vowel sign E typed before မ
    EXPECT_NE(zawgyi_order_fault("ြပာ"), "");     // medial RA typed before ပ
    EXPECT_EQ(zawgyi_order_fault("မေ"), "");
    EXPECT_EQ(zawgyi_order_fault("ကြော"), "");  // E after the medial of its consonant
}

TEST(Texts, FramesAnswerInTheCurrentLanguage) {
    EXPECT_EQ(images::month_name(lang, 5), "May");
    EXPECT_EQ(images::label_text(lang, 16), "Myanmar New Year");
    const Language lang = Language::my;
    EXPECT_EQ(images::month_name(lang, 5), "မေ");
    EXPECT_EQ(images::weekday_name(lang, 1), "တနင်္ဂနွေ");
    EXPECT_EQ(images::lunar_caption(lang, 27), "တော်သလင်း – သီတင်းကျွတ် – တန်ဆောင်မုန်း");
    EXPECT_EQ(images::label_text(lang, 16), "နှစ်ဆန်းတစ်ရက်");
    EXPECT_EQ(images::marker_direction(lang, 12), "မြောက်");
    EXPECT_EQ(images::marker_day_kind(lang, 8), "ရက်ရာဇာ၊ မွန်းလွဲပြဿဒါး");
    // Outside every table: nothing, in any language.
    EXPECT_EQ(images::label_text(lang, 31), "");
    EXPECT_EQ(images::label_text(lang, 70), "");
    EXPECT_EQ(images::month_name(lang, 0), "");
    EXPECT_EQ(images::lunar_caption(lang, 16), "");
}

TEST(Texts, NumbersAndLunarDaysAreSpelledAsTheLanguageWritesThem) {
    struct Case {
        Language lang;
        int month, frame;
        const char* words;
    } cases[] = {
        {Language::en, 2, 7, "Kason waxing day 7"},  {Language::en, 2, 15, "Kason full moon"},
        {Language::en, 8, 23, "Tazaungmon waning day 8"}, {Language::en, 14, 30, "Second Waso new moon"},
        {Language::my, 2, 7, "ကဆုန်လဆန်း ၇ ရက်"},    {Language::my, 2, 15, "ကဆုန်လပြည့်နေ့"},
        {Language::my, 8, 25, "တန်ဆောင်မုန်းလဆုတ် ၁၀ ရက်"}, {Language::my, 1, 30, "တန်ခူးလကွယ်နေ့"},
        {Language::my, 2, 0, ""},
    };
    for (const Case& c : cases) {
        const Language lang = c.lang;
        EXPECT_EQ(images::lunar_date_words(lang, c.month, c.frame), c.words);
    }
    const Language lang = Language::my;
    EXPECT_EQ(images::numerals(lang, 1378), "၁၃၇၈");
    EXPECT_EQ(images::numerals(lang, 0), "၀");
    EXPECT_EQ(images::numerals(lang, 7, 2), "၀၇");
}

}  // namespace
}  // namespace kl::test

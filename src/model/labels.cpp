/*
 * Holds the one table of day labels: their words in two languages, the year they begin, the year
 * they become public holidays and the rule that places them. Checks made while compiling ensure
 * that a code is also its row's index and that no two rules claim the same date or lunar day. From
 * the checked rows, kLookups is filled, also while compiling, so that date_code and lunar_code are
 * single array reads. The other functions go through label_row, which gives the empty row 0 for an
 * unknown code. Rules that depend on the year, such as Thingyan or a Sunday, are only recorded
 * here and have to be worked out by the caller.
 */
#include "model/labels.h"

#include <cstddef>

namespace kl::model {

namespace {

// Place::none matches neither lookup, so a row with this rule is never found by date or lunar day.
constexpr LabelRule none() { return {Place::none, 0, 0}; }
constexpr LabelRule date(int month, int day) { return {Place::date, month, day}; }
// The second number is a lunar frame, not a day of the month: 15 is the full moon, and waning days
// start at 16, so National Day at 25 is the 10th waning day.
constexpr LabelRule lunar(int month, int frame) { return {Place::lunar, month, frame}; }
// Here the day field counts Sundays: sunday(5, 2) is the second Sunday of May, which sunday_of in
// computed_labels.cpp turns into a date.
constexpr LabelRule sunday(int month, int nth) { return {Place::sunday, month, nth}; }
constexpr LabelRule thingyan() { return {Place::thingyan, 0, 0}; }
constexpr LabelRule deepavali() { return {Place::deepavali, 0, 0}; }
constexpr LabelRule chinese_new_year() { return {Place::chinese_new_year, 0, 0}; }

// A label that falls on two days of the year gives the second as `also`. New Year uses it to cover
// both 1 January and 31 December with code 37.
constexpr LabelRow row(int code, LabelWords words, int holiday_from, int first_year, LabelRule rule,
                       LabelRule also = none()) {
    // The two years are independent: holiday_from says when the day becomes a public holiday,
    // first_year when the label first appears. Chinese New Year has 2025 and 0, so it is listed in
    // earlier years without being a holiday.
    return {code, words, holiday_from, first_year, rule, also};
}

// The tables' own Thingyan run and their changes of 2015-2017 live with the tables
// (calendar_model.cpp); everything else about a label is here.
constexpr std::array<LabelRow, kLabelCodes> kRows{{
    row(0, {"", ""}, kObservance, 0, none()),
    row(1, {"Full Moon of Tabaung", "တပေါင်းလပြည့်"}, kAlwaysHoliday, 0, lunar(12, 15)),
    row(2, {"Full Moon of Kason (Buddha Day)", "ကဆုန်လပြည့် (ဗုဒ္ဓနေ့)"}, kAlwaysHoliday, 0, lunar(2, 15)),
    row(3, {"Full Moon of Waso (Lent begins)", "ဝါဆိုလပြည့် (ဝါဝင်)"}, kAlwaysHoliday, 0, lunar(4, 15)),
    row(4, {"Full Moon of Second Waso (Lent begins)", "ဒုဝါဆိုလပြည့် (ဝါဝင်)"}, kAlwaysHoliday, 0, lunar(14, 15)),
    row(5, {"Full Moon of Thadingyut (Lent ends)", "သီတင်းကျွတ်လပြည့် (ဝါကျွတ်)"}, kAlwaysHoliday, 0, lunar(7, 15)),
    row(6, {"Full Moon of Tazaungmon", "တန်ဆောင်မုန်းလပြည့်"}, kAlwaysHoliday, 0, lunar(8, 15)),
    row(7, {"Independence Day", "လွတ်လပ်ရေးနေ့"}, kAlwaysHoliday, 1948, date(1, 4)),
    row(8, {"Union Day", "ပြည်ထောင်စုနေ့"}, kAlwaysHoliday, 1947, date(2, 12)),
    row(9, {"Peasants' Day", "တောင်သူလယ်သမားနေ့"}, kAlwaysHoliday, 1965, date(3, 2)),
    row(10, {"Armed Forces Day", "တပ်မတော်နေ့"}, kAlwaysHoliday, 1945, date(3, 27)),
    row(11, {"Thingyan holiday", "သင်္ကြန် ရုံးပိတ်ရက်"}, kAlwaysHoliday, 0, thingyan()),
    row(12, {"Thingyan Akyo", "သင်္ကြန်အကြို"}, kAlwaysHoliday, 0, thingyan()),
    row(13, {"Thingyan Akya", "သင်္ကြန်အကျ"}, kAlwaysHoliday, 0, thingyan()),
    row(14, {"Thingyan Akyat", "သင်္ကြန်အကြတ်"}, kAlwaysHoliday, 0, thingyan()),
    row(15, {"Thingyan Atat", "သင်္ကြန်အတက်"}, kAlwaysHoliday, 0, thingyan()),
    row(16, {"Myanmar New Year", "နှစ်ဆန်းတစ်ရက်"}, kAlwaysHoliday, 0, thingyan()),
    row(17, {"Labour Day", "အလုပ်သမားနေ့"}, kAlwaysHoliday, 1948, date(5, 1)),
    row(18, {"Martyrs' Day", "အာဇာနည်နေ့"}, kAlwaysHoliday, 1948, date(7, 19)),
    row(19, {"Christmas Day", "ခရစ္စမတ်နေ့"}, kAlwaysHoliday, 0, date(12, 25)),
    row(20, {"Karen New Year", "ကရင်နှစ်သစ်ကူးနေ့"}, kAlwaysHoliday, 1938, lunar(10, 1)),
    row(21, {"National Day", "အမျိုးသားနေ့"}, kAlwaysHoliday, 1920, lunar(8, 25)),
    row(22, {"Deepavali", "ဒီပါဝလီနေ့"}, kAlwaysHoliday, 0, deepavali()),
    row(23, {"Full Moon of First Waso", "ပဝါဆိုလပြည့်"}, kObservance, 0, lunar(13, 15)),
    row(24, {"Full Moon of Tagu", "တန်ခူးလပြည့်"}, kObservance, 0, lunar(1, 15)),
    row(25, {"Full Moon of Nayon", "နယုန်လပြည့်"}, kObservance, 0, lunar(3, 15)),
    row(26, {"Full Moon of Wagaung", "ဝါခေါင်လပြည့်"}, kObservance, 0, lunar(5, 15)),
    row(27, {"Full Moon of Tawthalin", "တော်သလင်းလပြည့်"}, kObservance, 0, lunar(6, 15)),
    row(28, {"Full Moon of Nadaw", "နတ်တော်လပြည့်"}, kObservance, 0, lunar(9, 15)),
    row(29, {"Full Moon of Pyatho", "ပြာသိုလပြည့်"}, kObservance, 0, lunar(10, 15)),
    row(30, {"Full Moon of Tabodwe", "တပို့တွဲလပြည့်"}, kObservance, 0, lunar(11, 15)),
    row(31, {"", ""}, kObservance, 0, none()),
    row(32, {"General Aung San's Birthday", "ဗိုလ်ချုပ်အောင်ဆန်း မွေးနေ့"}, kObservance, 1916, date(2, 13)),
    row(33, {"World Red Cross Day", "ကမ္ဘာ့ကြက်ခြေနီနေ့"}, kObservance, 1948, date(5, 8)),
    row(34, {"International Firefighters' Day", "အပြည်ပြည်ဆိုင်ရာ မီးသတ်သမားများနေ့"}, kObservance, 1999, date(5, 4)),
    row(35, {"World Teachers' Day", "ကမ္ဘာ့ဆရာများနေ့"}, kObservance, 1994, date(10, 5)),
    row(36, {"Chinese New Year", "တရုတ်နှစ်သစ်ကူးနေ့"}, 2025, 0, chinese_new_year()),
    row(37, {"New Year", "နှစ်သစ်ကူး"}, kObservance, 0, date(1, 1), date(12, 31)),
    row(38, {"World Cancer Day", "ကမ္ဘာ့ကင်ဆာနေ့"}, kObservance, 2000, date(2, 4)),
    row(39, {"Valentine's Day", "ချစ်သူများနေ့"}, kObservance, 0, date(2, 14)),
    row(40, {"International Women's Day", "အပြည်ပြည်ဆိုင်ရာ အမျိုးသမီးများနေ့"}, kObservance, 1911, date(3, 8)),
    row(41, {"International Day of Forests", "အပြည်ပြည်ဆိုင်ရာ သစ်တောများနေ့"}, kObservance, 2013, date(3, 21)),
    row(42, {"World Water Day", "ကမ္ဘာ့ရေနေ့"}, kObservance, 1993, date(3, 22)),
    row(43, {"April Fools' Day", "ဧပြီအရူးနေ့"}, kObservance, 0, date(4, 1)),
    row(44, {"World Health Day", "ကမ္ဘာ့ကျန်းမာရေးနေ့"}, kObservance, 1950, date(4, 7)),
    row(45, {"World Book Day", "ကမ္ဘာ့စာအုပ်နေ့"}, kObservance, 1995, date(4, 23)),
    row(46, {"Safety and Health at Work Day", "လုပ်ငန်းခွင် ဘေးကင်းရေးနှင့် ကျန်းမာရေးနေ့"}, kObservance, 2003, date(4, 28)),  // unsure
    row(47, {"World Press Freedom Day", "ကမ္ဘာ့စာနယ်ဇင်းလွတ်လပ်ခွင့်နေ့"}, kObservance, 1993, date(5, 3)),                  // unsure
    row(48, {"Mother's Day", "မိခင်များနေ့"}, kObservance, 1914, sunday(5, 2)),
    row(49, {"Father's Day", "ဖခင်များနေ့"}, kObservance, 1910, sunday(6, 3)),
    row(50, {"International Day of Families", "အပြည်ပြည်ဆိုင်ရာ မိသားစုများနေ့"}, kObservance, 1994, date(5, 15)),
    row(51, {"World Environment Day", "ကမ္ဘာ့ပတ်ဝန်းကျင်နေ့"}, kObservance, 1974, date(6, 5)),
    row(52, {"World Oceans Day", "ကမ္ဘာ့သမုဒ္ဒရာနေ့"}, kObservance, 2009, date(6, 8)),
    row(53, {"Day Against Child Labour", "ကလေးလုပ်သား ဆန့်ကျင်ရေးနေ့"}, kObservance, 2002, date(6, 12)),
    row(54, {"World Blood Donor Day", "ကမ္ဘာ့သွေးလှူရှင်များနေ့"}, kObservance, 2005, date(6, 14)),
    row(55, {"World Population Day", "ကမ္ဘာ့လူဦးရေနေ့"}, kObservance, 1990, date(7, 11)),
    row(56, {"International Youth Day", "အပြည်ပြည်ဆိုင်ရာ လူငယ်များနေ့"}, kObservance, 2000, date(8, 12)),
    row(57, {"International Day of Democracy", "အပြည်ပြည်ဆိုင်ရာ ဒီမိုကရေစီနေ့"}, kObservance, 2008, date(9, 15)),
    row(58, {"International Day of Peace", "အပြည်ပြည်ဆိုင်ရာ ငြိမ်းချမ်းရေးနေ့"}, kObservance, 1982, date(9, 21)),
    row(59, {"World Tourism Day", "ကမ္ဘာ့ခရီးသွားလုပ်ငန်းနေ့"}, kObservance, 1980, date(9, 27)),  // unsure
    row(60, {"World Food Day", "ကမ္ဘာ့စားနပ်ရိက္ခာနေ့"}, kObservance, 1981, date(10, 16)),
    row(61, {"United Nations Day", "ကုလသမဂ္ဂနေ့"}, kObservance, 1948, date(10, 24)),
    row(62, {"Halloween", "ဟယ်လိုဝင်း"}, kObservance, 0, date(10, 31)),
    row(63, {"International Men's Day", "အပြည်ပြည်ဆိုင်ရာ အမျိုးသားများနေ့"}, kObservance, 1999, date(11, 19)),
    row(64, {"World AIDS Day", "ကမ္ဘာ့ အေအိုင်ဒီအက်စ်နေ့"}, kObservance, 1988, date(12, 1)),  // unsure
    row(65, {"International Volunteer Day", "အပြည်ပြည်ဆိုင်ရာ စေတနာ့ဝန်ထမ်းများနေ့"}, kObservance, 1986, date(12, 5)),
    row(66, {"Human Rights Day", "အပြည်ပြည်ဆိုင်ရာ လူ့အခွင့်အရေးနေ့"}, kObservance, 1950, date(12, 10)),
    row(67, {"International Mountain Day", "အပြည်ပြည်ဆိုင်ရာ တောင်တန်းများနေ့"}, kObservance, 2003, date(12, 11)),  // unsure
    row(68, {"Christmas Eve", "ခရစ္စမတ်အကြိုနေ့"}, kObservance, 0, date(12, 24)),
    row(69, {"Year-end observance", "နှစ်ကုန် အထိမ်းအမှတ်နေ့"}, kObservance, 0, date(12, 30)),  // unsure
}};

// label_row uses the code as an index without searching, so a row inserted, left out or swapped
// would attach the wrong words and rule to a code. A row missing at the end is caught too, because
// the unfilled element would not carry its own index as code.
constexpr bool rows_in_code_order() {
    for (std::size_t i = 0; i < kRows.size(); ++i)
        if (kRows[i].code != static_cast<int>(i)) return false;
    return true;
}
static_assert(rows_in_code_order(), "row i holds code i");

// A date or lunar day holds one rule's label: a second would hide the first in the lookups.
constexpr bool rules_claim_distinct_days() {
    // Two places per row are enough, as a row has at most a rule and an `also`.
    std::array<LabelRule, 2 * kLabelCodes> claims{};
    std::size_t n = 0;
    // Only date and lunar rules are gathered. The others have no fixed month and day to compare,
    // and they may share a day with a fixed date; codes_of then lists both.
    for (const LabelRow& r : kRows)
        for (const LabelRule& rule : {r.rule, r.also})
            if (rule.place == Place::date || rule.place == Place::lunar) claims[n++] = rule;
    // Compares each pair once. The place is part of the comparison, so date(10, 5) and a lunar
    // rule with the same numbers would not clash.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (claims[i].place == claims[j].place && claims[i].month == claims[j].month && claims[i].day == claims[j].day)
                return false;
    return true;
}
static_assert(rules_claim_distinct_days(), "one label per date and per lunar day");

// The date and lunar rules as lookups, so that a month of cells reads each in one step.
struct Lookups {
    int date[13][32]{};
    int lunar[15][31]{};
};
// Evaluated while compiling, so a rule whose month or day lies outside the arrays stops the build
// instead of writing past them. An impossible date that still fits, such as 30 February, would be
// accepted.
constexpr Lookups kLookups = [] {
    Lookups l;
    for (const LabelRow& r : kRows) {
        for (const LabelRule& rule : {r.rule, r.also}) {
            // Both the rule and the `also` of a row store the same code: 37 ends up in date[1][1]
            // and in date[12][31].
            if (rule.place == Place::date) l.date[rule.month][rule.day] = r.code;
            if (rule.place == Place::lunar) l.lunar[rule.month][rule.day] = r.code;
        }
    }
    return l;
}();

}  // namespace

const std::array<LabelRow, kLabelCodes>& label_rows() { return kRows; }

const LabelRow& label_row(int code) {
    // A code below 0 or past the table gets row 0, with empty words and no place, so callers can
    // read the result without checking. The reference points into the constant table and stays
    // valid for the whole run.
    return code >= 0 && code < kLabelCodes ? kRows[static_cast<std::size_t>(code)] : kRows[0];
}

// Looks at holiday_from only: Chinese New Year is false for 2024 and true from 2025. Whether the
// label exists yet in that year is a separate question, answered by first_year, and codes_of asks
// it before keeping a code.
bool is_public_holiday(int code, int year) { return code != 0 && year >= label_row(code).holiday_from; }

// False for a label that became a holiday in a given year, such as Chinese New Year, even when
// asked about later years.
bool always_public_holiday(int code) { return code != 0 && label_row(code).holiday_from == kAlwaysHoliday; }

// 0 stands for no starting year, so a test of the form year < first_year(code) lets all years from
// 0 on through.
int first_year(int code) { return label_row(code).first_year; }

bool is_full_moon_label(int code) {
    // Decided by the rule and not by a list of codes, so a new full-moon row is recognised without
    // a change here. National Day is lunar too but has frame 25, so it is not one.
    const LabelRule& r = label_row(code).rule;
    return code != 0 && r.place == Place::lunar && r.day == 15;
}

int date_code(int month, int day) {
    // The bounds are checked before the array is read, and anything outside gives 0. Days placed
    // by other rules also give 0: 13 April has no entry, because Thingyan is not a date rule.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 ? kLookups.date[month][day] : 0;
}

int lunar_code(int month, int frame) {
    // Months 13 and 14 are First and Second Waso, with their own full-moon codes 23 and 4, while
    // month 4 gives 3. The frame goes up to 30 because the new moon has that number even in a
    // 29-day month.
    return month >= 1 && month <= 14 && frame >= 1 && frame <= 30 ? kLookups.lunar[month][frame] : 0;
}

}  // namespace kl::model

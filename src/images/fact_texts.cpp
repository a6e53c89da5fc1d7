/*
 * Turns the facts of a Myanmar day into words in English or Burmese. A fact arrives as an index or
 * enumerator that selects a row in a constant table, and the language selects the column. Whole
 * lines start from a template row whose numbered slots fill_in replaces, with numbers passed
 * through numerals first so that they carry the language's digits. Row order is therefore the
 * contract with the callers: moving a row changes what an index means. The same tables are handed
 * to the full list of texts through add_fact_rows.
 */
#include "images/fact_texts.h"

#include <array>
#include <span>

#include "images/catalogue.h"

namespace kl::images {

namespace {

// The names of the twelve-year cycle, the library's spelling; in Burmese their old spelling.
constexpr std::array<Words, 12> kYearNames{{
    {"Hpusha", "ပုဿ"},
    {"Magha", "မာခ"},
    {"Phalguni", "ဖ္လကိုန်"},
    {"Chitra", "စယ်"},
    {"Visakha", "ပိသျက်"},
    {"Jyeshtha", "စိဿ"},
    {"Ashadha", "အာသတ်"},
    {"Sravana", "သရဝန်"},
    {"Bhadrapaha", "ဘဒြ"},
    {"Asvini", "အာသိန်"},
    {"Krittika", "ကြတိုက်"},
    {"Mrigasiras", "မြိက္ကသိုဝ်"},
}};

// Indexed by house 0..6; the row's place is its meaning, and pick gives an empty word for another
// number.
constexpr std::array<Words, 7> kMahabote{{
    {"Binga", "ဘင်္ဂ"},
    {"Atun", "အထွန်း"},
    {"Yaza", "ရာဇ"},
    {"Adipati", "အဓိပတိ"},
    {"Marana", "မရဏ"},
    {"Thike", "သိုက်"},
    {"Puti", "ပုတိ"},
}};

constexpr std::array<Words, 3> kNakhat{{{"Ogre", "ဘီလူး"}, {"Elf", "နတ်"}, {"Human", "လူ"}}};

// In the order of model::AstroDay.
constexpr std::array<Words, model::kAstroDays> kAstroDays{{
    {"Thamanyo", "သမားညို"},
    {"Amyeittasote", "အမြိတ္တစုတ်"},  // unsure
    {"Warameittugyi", "ဝါရမိတ္တုကြီး"},
    {"Warameittunge", "ဝါရမိတ္တုငယ်"},
    {"Yatpote", "ရက်ပုပ်"},
    {"Thamaphyu", "သမားဖြူ"},
    {"Nagapor", "နဂါးပေါ်"},
    {"Yatyotema", "ရက်ယုတ်မာ"},
    {"Mahayatkyan", "မဟာရက်ကြမ်း"},
    {"Shanyat", "ရှမ်းရက်"},
}};

// In the order of model::Observance; the English labels are the library's, exactly. The
// entries that repeat a label code take that label's Burmese.
constexpr std::array<Words, model::kObservanceKinds> kObservances{{
    {"New Year's Day", "နှစ်သစ်ကူး"},
    {"G. Aung San BD", "ဗိုလ်ချုပ်အောင်ဆန်း မွေးနေ့"},
    {"Valentines Day", "ချစ်သူများနေ့"},
    {"April Fools' Day", "ဧပြီအရူးနေ့"},
    {"Earth Day", "ကမ္ဘာမြေနေ့"},
    {"Red Cross Day", "ကမ္ဘာ့ကြက်ခြေနီနေ့"},
    {"World Teachers' Day", "ကမ္ဘာ့ဆရာများနေ့"},
    {"United Nations Day", "ကုလသမဂ္ဂနေ့"},
    {"Halloween", "ဟယ်လိုဝင်း"},
    {"Easter", "အီစတာနေ့"},
    {"Good Friday", "သောကြာနေ့ကြီး"},
    {"'Mon' National Day", "မွန်အမျိုးသားနေ့"},
    {"Shan New Year's Day", "ရှမ်းနှစ်သစ်ကူးနေ့"},
    {"Authors' Day", "စာဆိုတော်နေ့"},
    {"Mahathamaya Day", "မဟာသမယနေ့"},
    {"Garudhamma Day", "ဂရုဓမ္မနေ့"},
    {"Mothers' Day", "မိခင်များနေ့ (ပြာသိုလပြည့်)"},  // unsure
    {"Fathers' Day", "ဖခင်များနေ့ (တပေါင်းလပြည့်)"},  // unsure
    {"Metta Day", "မေတ္တာနေ့"},
    {"Taungpyone Pwe", "တောင်ပြုန်းပွဲတော်"},
    {"Yadanagu Pwe", "ရတနာ့ဂူပွဲတော်"},
}};

// Row numbers of kLines, in the same order. A new enumerator goes before count, with its template
// at the same place below: a table with too few rows still compiles and leaves its last templates
// empty, while one row too many is an error.
enum class Line {
    sasana,
    year_name,
    mahabote,
    nakhat,
    day_of_month,  // {1} ME year, {2} month, {3} day of the month
    // {1} the date as written, {2} one of the reasons that follow
    does_not_exist,
    past_month_end,    // {1} month, {2} its length
    past_waxing_days,  // {1} month
    past_waning_days,  // {1} month, {2} its last waning day
    no_first_waso,     // {1} ME year
    // {1} ME year
    no_second_waso,
    before_new_year,   // {1} ME year, {2} the year before, {3} the late month
    after_new_year,    // {1} ME year, {2} the month
    nearest,           // {1} the day, {2} its Gregorian date
    // {1} the finished does_not_exist line, {2} the finished nearest line
    reason_then_nearest,
    count
};

// Slot numbers name the value, not its place in the sentence, so each language orders them as its
// grammar needs: before_new_year runs {1}, {3}, {2} in English and {1}, {2}, {3} in Burmese.
constexpr std::array<Words, static_cast<std::size_t>(Line::count)> kLines{{
    {"Sasana Year {1}", "သာသနာနှစ် {1}"},
    {"{1} Year", "{1}နှစ်"},
    {"Mahabote - {1} Born", "မဟာဘုတ် – {1}ဖွား"},
    {"{1} Nakhat", "{1}နက္ခတ်"},
    {"ME {1} {2} day {3}", "မြန်မာနှစ် {1} ခု၊ {2}လ {3} ရက်မြောက်နေ့"},
    {"{1} does not exist: {2}", "{1} မရှိပါ – {2}"},
    {"{1} has {2} days", "{1}လတွင် {2} ရက်သာ ရှိသည်"},
    {"the waxing days of {1} run 1–15", "{1}လတွင် လဆန်း ၁၅ ရက်အထိသာ ရှိသည်"},  // unsure
    {"the waning days of {1} run 1–{2}", "{1}လတွင် လဆုတ် {2} ရက်အထိသာ ရှိသည်"},
    {"ME {1} is a common year: it has no First Waso", "{1} ခုသည် ဝါမထပ်သည့်နှစ် ဖြစ်၍ ပဝါဆိုလ မရှိပါ"},
    {"ME {1} is a common year: it has no Second Waso", "{1} ခုသည် ဝါမထပ်သည့်နှစ် ဖြစ်၍ ဒုဝါဆိုလ မရှိပါ"},
    {"before New Year Day of ME {1}: it is {3} of ME {2}",
     "{1} ခု နှစ်ဆန်းတစ်ရက်နေ့ မတိုင်မီ ဖြစ်၍ {2} ခု {3}လ ဖြစ်သည်"},  // unsure
    {"on or after New Year Day of ME {1}: it is {2} of ME {1}",
     "{1} ခု နှစ်ဆန်းတစ်ရက်နေ့ ရောက်ပြီ ဖြစ်၍ {1} ခု {2}လ ဖြစ်သည်"},  // unsure
    {"nearest existing day: {1} ({2})", "တွက်ချက်မှုအရ ကျရောက်သည့်ရက် – {1} ({2})"},  // unsure
    {"{1}; {2}", "{1}။ {2}"},
}};

std::string_view line(Language lang, Line l) { return pick(lang, kLines, static_cast<int>(l)); }

}  // namespace

// In these five lookups an index outside the table gives an empty view, not an error. A view that
// is returned refers to a string literal, so it stays valid for the whole run.
std::string_view year_name_word(Language lang, int index) { return pick(lang, kYearNames, index); }
std::string_view mahabote_word(Language lang, int house) { return pick(lang, kMahabote, house); }
std::string_view nakhat_word(Language lang, int index) { return pick(lang, kNakhat, index); }
std::string_view astro_day_word(Language lang, model::AstroDay a) { return pick(lang, kAstroDays, static_cast<int>(a)); }
std::string_view observance_text(Language lang, model::Observance o) { return pick(lang, kObservances, static_cast<int>(o)); }

// The temporary string from numerals lives until the end of the full expression, and fill_in
// returns its own copy by then, so handing it over as a view holds.
std::string sasana_line(Language lang, int sasana_year) { return fill_in(line(lang, Line::sasana), {numerals(lang, sasana_year)}); }
std::string year_name_line(Language lang, int index) { return fill_in(line(lang, Line::year_name), {year_name_word(lang, index)}); }
std::string mahabote_line(Language lang, int house) { return fill_in(line(lang, Line::mahabote), {mahabote_word(lang, house)}); }
std::string nakhat_line(Language lang, int index) { return fill_in(line(lang, Line::nakhat), {nakhat_word(lang, index)}); }

// The phase chooses the template. Late names exist only for months 1 and 2; with `late` set,
// another month number leaves the name empty.
std::string myanmar_date_words(Language lang, int me_year, int lunar_month, bool late, int phase, int number) {
    const std::string year = numerals(lang, me_year);
    const std::string_view month = late ? late_lunar_month_name(lang, lunar_month) : lunar_month_name(lang, lunar_month);
    const std::string n = numerals(lang, number);
    switch (phase) {
        case model::kWaxing: return fill_in(text(lang, Text::card_waxing), {year, month, n});
        // The two moon days have no slot for a number, so `number` is ignored here and for the new
        // moon.
        case model::kFullMoon: return fill_in(text(lang, Text::card_full_moon), {year, month});
        case model::kWaning: return fill_in(text(lang, Text::card_waning), {year, month, n});
        case model::kNewMoon: return fill_in(text(lang, Text::card_new_moon), {year, month});
        // A phase outside the four means the day is counted through the month: year 1388, month 1
        // and number 20 give "ME 1388 Tagu day 20".
        default: return fill_in(line(lang, Line::day_of_month), {year, month, n});
    }
}

// Builds the line from the inside out: first the reason, then the sentence that the date does not
// exist, then the nearest day joined behind it. Which of `me_year`, `month` and `month_length` are
// read depends on the reason.
std::string missing_date_line(Language lang, const std::string& written, model::MissingReason reason, int me_year,
                              std::string_view month, int month_length, const std::string& nearest,
                              const std::string& gregorian) {
    using model::MissingReason;
    std::string why;
    switch (reason) {
        case MissingReason::past_month_end: why = fill_in(line(lang, Line::past_month_end), {month, numerals(lang, month_length)}); break;
        case MissingReason::past_waxing_days: why = fill_in(line(lang, Line::past_waxing_days), {month}); break;
        case MissingReason::past_waning_days:
            // The waxing half with the full moon takes 15 days, and the rest is the waning half: a
            // month of 29 days gives 14, one of 30 gives 15.
            why = fill_in(line(lang, Line::past_waning_days), {month, numerals(lang, month_length - 15)});
            break;
        case MissingReason::no_first_waso: why = fill_in(line(lang, Line::no_first_waso), {numerals(lang, me_year)}); break;
        case MissingReason::no_second_waso: why = fill_in(line(lang, Line::no_second_waso), {numerals(lang, me_year)}); break;
        case MissingReason::before_new_year:
            // The values follow the slot order, not the English word order. For 1388 and "Late
            // Tagu" the text is "before New Year Day of ME 1388: it is Late Tagu of ME 1387".
            why = fill_in(line(lang, Line::before_new_year), {numerals(lang, me_year), numerals(lang, me_year - 1), month});
            break;
        case MissingReason::after_new_year:
            // The New Year Day meant here is the one that ends `me_year`, so for 1388 both
            // mentions of the year read 1389.
            why = fill_in(line(lang, Line::after_new_year), {numerals(lang, me_year + 1), month});
            break;
        case MissingReason::none: break;
    }
    // The inner lines are temporaries that last until the outer fill_in returns. fill_in does not
    // scan inserted values again, so braces in `written` would stay as they are.
    return fill_in(line(lang, Line::reason_then_nearest), {fill_in(line(lang, Line::does_not_exist), {written, why}),
                                                      fill_in(line(lang, Line::nearest), {nearest, gregorian})});
}

void add_fact_rows(std::vector<TextRow>& rows) {
    // The tables differ in length and so in type; taking a span lets one lambda accept them all.
    auto add = [&rows](std::string_view table, std::span<const Words> words) { add_text_rows(rows, table, words); };
    add("year name", kYearNames);
    add("mahabote", kMahabote);
    add("nakhat", kNakhat);
    add("astrological day", kAstroDays);
    add("observance", kObservances);
    add("day fact line", kLines);
}

}  // namespace kl::images

/*
 * Answers what a number on the calendar is called in a given language, and writes dates, lunar
 * days and markers out in words. Most lookups go through pick, which returns an empty view outside
 * a table, so callers get blank text instead of an error. Templates come in two kinds: those with
 * numbered slots go through fill_in, those with {m} and {n} through the local replace. Lunar
 * captions beyond the fixed table are composed on first need and kept for the rest of the run.
 * all_texts gathers the rows of the tables, with the labels and the day facts, so that they can be
 * checked together.
 */
#include "images/texts.h"

#include <span>
#include <type_traits>

#include "images/catalogue.h"
#include "images/fact_texts.h"
#include "model/caption_frames.h"
#include "model/labels.h"

namespace kl::images {
namespace {


// Row 0 is blank so that the month number 1..12 is the index itself; the other tables that begin
// with a blank row and count from 1 work the same way.
constexpr std::array<Words, 13> kMonths{{
    {"", ""},
    {"January", "ဇန်နဝါရီ"},
    {"February", "ဖေဖော်ဝါရီ"},
    {"March", "မတ်"},
    {"April", "ဧပြီ"},
    {"May", "မေ"},
    {"June", "ဇွန်"},
    {"July", "ဇူလိုင်"},
    {"August", "ဩဂုတ်"},
    {"September", "စက်တင်ဘာ"},
    {"October", "အောက်တိုဘာ"},
    {"November", "နိုဝင်ဘာ"},
    {"December", "ဒီဇင်ဘာ"},
}};

// Burmese has no agreed short weekday names; the full ones fit a column.
constexpr std::array<Words, 8> kWeekdays{{
    {"", ""},
    {"Sun", "တနင်္ဂနွေ"},
    {"Mon", "တနင်္လာ"},
    {"Tue", "အင်္ဂါ"},
    {"Wed", "ဗုဒ္ဓဟူး"},
    {"Thu", "ကြာသပတေး"},
    {"Fri", "သောကြာ"},
    {"Sat", "စနေ"},
}};

// Rows 13 and 14 are the two Waso months of a year that has both; plain Waso keeps row 4.
constexpr std::array<Words, 15> kLunarMonths{{
    {"", ""},
    {"Tagu", "တန်ခူး"},
    {"Kason", "ကဆုန်"},
    {"Nayon", "နယုန်"},
    {"Waso", "ဝါဆို"},
    {"Wagaung", "ဝါခေါင်"},
    {"Tawthalin", "တော်သလင်း"},
    {"Thadingyut", "သီတင်းကျွတ်"},
    {"Tazaungmon", "တန်ဆောင်မုန်း"},
    {"Nadaw", "နတ်တော်"},
    {"Pyatho", "ပြာသို"},
    {"Tabodwe", "တပို့တွဲ"},
    {"Tabaung", "တပေါင်း"},
    {"First Waso", "ပဝါဆို"},
    {"Second Waso", "ဒုဝါဆို"},
}};

// Tagu and Kason of the next lunar year while the Myanmar year has not yet turned: a date
// that names its Myanmar year names them so.
constexpr std::array<Words, 3> kLateLunarMonths{{
    {"", ""},
    {"Late Tagu", "နှောင်းတန်ခူး"},
    {"Late Kason", "နှောင်းကဆုန်"},
}};

// The lunar month captions by frame; frames not listed are blank.
constexpr std::array<Words, 28> kLunarCaptions{{
    {"", ""},
    {"Nadaw–Pyatho", "နတ်တော် – ပြာသို"},
    {"Pyatho–Tabodwe", "ပြာသို – တပို့တွဲ"},
    {"Tabodwe–Tabaung", "တပို့တွဲ – တပေါင်း"},
    {"Tabaung–Tagu", "တပေါင်း – တန်ခူး"},
    {"Tagu–Kason", "တန်ခူး – ကဆုန်"},
    {"Kason–Nayon", "ကဆုန် – နယုန်"},
    {"Nayon–Waso", "နယုန် – ဝါဆို"},
    {"Waso–Wagaung", "ဝါဆို – ဝါခေါင်"},
    {"Wagaung–Tawthalin", "ဝါခေါင် – တော်သလင်း"},
    {"Tawthalin–Thadingyut", "တော်သလင်း – သီတင်းကျွတ်"},
    {"Thadingyut–Tazaungmon", "သီတင်းကျွတ် – တန်ဆောင်မုန်း"},
    {"Tazaungmon–Nadaw", "တန်ဆောင်မုန်း – နတ်တော်"},
    {"Nayon–First Waso", "နယုန် – ပဝါဆို"},
    {"First Waso–Second Waso", "ပဝါဆို – ဒုဝါဆို"},
    {"Second Waso–Wagaung", "ဒုဝါဆို – ဝါခေါင်"},
    {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""},
    {"Tawthalin–Thadingyut–Tazaungmon", "တော်သလင်း – သီတင်းကျွတ် – တန်ဆောင်မုန်း"},
}};

// Marker directions (East, West, South, North) and kinds of day.
constexpr std::array<Words, 4> kDirections{{
    {"East", "အရှေ့"},
    {"West", "အနောက်"},
    {"South", "တောင်"},
    {"North", "မြောက်"},
}};

// Row 0, the ordinary day, is blank on purpose: it has no word of its own in this table. The index
// is the one marker_day_kind_index returns, and kMarkersShort follows the same order.
constexpr std::array<Words, 4> kDayKinds{{
    {"", ""},
    {"Yatyaza", "ရက်ရာဇာ"},
    {"Pyathada", "ပြဿဒါး"},
    {"Yatyaza, afternoon Pyathada", "ရက်ရာဇာ၊ မွန်းလွဲပြဿဒါး"},
}};

// In the order of Text, which also sets the size. Leaving out a row shifts the later texts by one
// and leaves the last one empty without a compile error, so an enumerator and its row must be
// added at the same place.
constexpr std::array<Words, static_cast<std::size_t>(Text::count)> kTexts{{
    {"Today", "ယနေ့"},
    {"Markers", "အမှတ်အသားများ"},
    {"Lunar days", "မြန်မာရက်စွဲ"},
    {"Colours", "အရောင်များ"},
    {"Menu colour", "မီနူးအရောင်"},
    {"Text colour", "စာလုံးအရောင်"},
    {"OK", "အိုကေ"},
    {"Red", "အနီ"},
    {"Green", "အစိမ်း"},
    {"Blue", "အပြာ"},
    {"Drag a knob, or tap one of the colours above", "ခလုတ်ကို ဆွဲပါ၊ သို့မဟုတ် အပေါ်က အရောင်တစ်ခုကို တို့ပါ"},
    {"Too little contrast: the header text will be hard to read", "ခေါင်းစီးစာ ဖတ်ရခက်နိုင်သည်"},
    {"ME", "မြန်မာနှစ်"},
    {"Markers", "အမှတ်အသားများ"},
    {"The arrow points where the naga's head lies this season.",
     "မြှားသည် ယခုရာသီ နဂါးခေါင်းလှည့်ရာ အရပ်ကို ညွှန်ပြသည်။"},
    {"Ordinary day", "သာမန်နေ့"},
    {"Yatyaza, auspicious", "ရက်ရာဇာ (ရက်ကောင်း)"},
    {"Pyathada, inauspicious", "ပြဿဒါး (ရက်ဆိုး)"},
    {"Yatyaza, afternoon Pyathada", "ရက်ရာဇာ၊ မွန်းလွဲပြဿဒါး"},
    {" · pm Pyathada", " · မွန်းလွဲပြဿဒါး"},
    {"Yat.", "ရက်ရာဇာ"},
    {"Pya.", "ပြဿဒါး"},
    {"–", " – "},
    {"{1}, {2} {3} {4}", "{4} ခုနှစ်၊ {3}လ {2} ရက် ({1}နေ့)"},
    {"ME {1} {2} waxing {3}", "မြန်မာနှစ် {1} ခု၊ {2}လဆန်း {3} ရက်"},
    {"ME {1} {2} full moon", "မြန်မာနှစ် {1} ခု၊ {2}လပြည့်နေ့"},
    {"ME {1} {2} waning {3}", "မြန်မာနှစ် {1} ခု၊ {2}လဆုတ် {3} ရက်"},
    {"ME {1} {2} new moon", "မြန်မာနှစ် {1} ခု၊ {2}လကွယ်နေ့"},
    {"No lunar data", "မြန်မာရက်စွဲ မရှိ"},
    {"Sabbath", "ဥပုသ်နေ့"},
    {"Sabbath eve", "အဖိတ်နေ့"},
    {"Naga head: {1}", "နဂါးခေါင်း {1}သို့ လှည့်"},  // unsure
    {", ", "၊ "},
    {"{1}.", "{1}။"},
    {"Myanmar Era {1}, {2}", "မြန်မာသက္ကရာဇ် {1}၊ {2}"},
    {"(no lunar data for this month)", "(မြန်မာရက်စွဲ မရှိ)"},
    {"Lunar months:", "မြန်မာလများ –"},
    {"Lunar day: +n waxing, -n waning, full = full moon, new = new moon.",
     "လဆန်း ၅ = လဆန်း ၅ ရက်၊ လပြည့် = လပြည့်နေ့၊ လဆုတ် ၅ = လဆုတ် ၅ ရက်၊ လကွယ် = လကွယ်နေ့။"},
    {"Marks: naga head E, W, S or N; Yatyaza, Pyathada; Yat/Pya = yatyaza, afternoon pyathada.",
     "နဂါးခေါင်း – အရှေ့၊ အနောက်၊ တောင်၊ မြောက်။ ရက်ရာဇာ၊ ပြဿဒါး၊ မွန်းလွဲပြဿဒါး။"},
    {"Marks: none, the month has no lunar data.", "(မြန်မာရက်စွဲ မရှိ)"},
    {"Holidays and observances:", "ရုံးပိတ်ရက်နှင့် အထိမ်းအမှတ်နေ့များ –"},
    {"[public holiday]", "[အများပြည်သူ အလုပ်ပိတ်ရက်]"},
    {"none", "မရှိ"},
    {"Public holiday", "အများပြည်သူ အလုပ်ပိတ်ရက်"},
    {"Observance", "အထိမ်းအမှတ်နေ့"},
    {"Moon", "လ"},
    {"Full moon ({1})", "{1}လပြည့်"},
    {"New moon ({1})", "{1}လကွယ်"},
}};

// Full weekday names, for dates written out; Burmese names are full already.
constexpr std::array<Words, 8> kWeekdayNames{{
    {"", ""},
    {"Sunday", "တနင်္ဂနွေ"},
    {"Monday", "တနင်္လာ"},
    {"Tuesday", "အင်္ဂါ"},
    {"Wednesday", "ဗုဒ္ဓဟူး"},
    {"Thursday", "ကြာသပတေး"},
    {"Friday", "သောကြာ"},
    {"Saturday", "စနေ"},
}};

// A lunar day in a terminal grid cell: {n} is the day's number.
constexpr std::array<Words, 4> kLunarDaysShort{{
    {"+{n}", "လဆန်း {n}"},
    {"full", "လပြည့်"},
    {"-{n}", "လဆုတ် {n}"},
    {"new", "လကွယ်"},
}};

// A marker in the terminal: {1} the direction (short), then the kind of day.
// Burmese writes the direction whole.
constexpr std::array<Words, 4> kDirectionsShort{{{"E", kDirections[0][1]},
                                                 {"W", kDirections[1][1]},
                                                 {"S", kDirections[2][1]},
                                                 {"N", kDirections[3][1]}}};
// Same order as kDayKinds. Row 0 holds only the slot, so an ordinary day shows just its direction.
constexpr std::array<Words, 4> kMarkersShort{{
    {"{1}", "{1}"},
    {"{1} Yatyaza", "{1} ရက်ရာဇာ"},
    {"{1} Pyathada", "{1} ပြဿဒါး"},
    {"{1} Yat/Pya", "{1} ရက်ရာဇာ၊ မွန်းလွဲပြဿဒါး"},
}};

// How a lunar day is written: {m} is the month's name, {n} the day's number.
constexpr std::array<Words, 4> kLunarDates{{
    {"{m} waxing day {n}", "{m}လဆန်း {n} ရက်"},
    {"{m} full moon", "{m}လပြည့်နေ့"},
    {"{m} waning day {n}", "{m}လဆုတ် {n} ရက်"},
    {"{m} new moon", "{m}လကွယ်နေ့"},
}};

// Replaces the first occurrence only, and leaves the string alone when the key is absent. The
// callers rely on that: "{m} full moon" has no {n}, yet the day number is offered to it as well.
void replace(std::string& s, std::string_view key, std::string_view value) {
    if (std::size_t at = s.find(key); at != std::string::npos) s.replace(at, key.size(), value);
}

}  // namespace

// The enumerator is the column, so the values of Language must run from 0 in the order of the
// columns. There is no range check here, unlike for the row in pick.
std::string_view in_language(Language lang, const Words& words) { return words[static_cast<std::size_t>(lang)]; }

std::string_view text(Language lang, Text t) { return pick(lang, kTexts, static_cast<int>(t)); }

// Works in ASCII first and converts at the end. A negative number is written as 0.
std::string numerals(Language lang, int n, int min_digits) {
    std::string ascii = std::to_string(n < 0 ? 0 : n);
    // Padding has to come before the conversion, because here one digit is one byte, while a
    // Myanmar digit takes three and size() would count too many. With n 5 and min_digits 2 this
    // gives "05".
    if (static_cast<int>(ascii.size()) < min_digits) ascii.insert(0, static_cast<std::size_t>(min_digits) - ascii.size(), '0');
    if (lang != Language::my) return ascii;
    std::string out;
    // Myanmar digits U+1040..U+1049: E1 81 80..89 in UTF-8.
    for (char c : ascii) out += {static_cast<char>(0xE1), static_cast<char>(0x81), static_cast<char>(0x80 + (c - '0'))};
    return out;
}

// 0 waxing, 1 full moon, 2 waning, 3 new moon.
static std::size_t phase_of(int frame) { return frame < 15 ? 0 : frame == 15 ? 1 : frame < 30 ? 2 : 3; }

// The frame decides both the template, through phase_of, and the number: frame 22 lies between 15
// and 30, so it takes "{m} waning day {n}". An unknown month leaves its name blank but keeps the
// rest.
std::string lunar_date_words(Language lang, int lunar_month, int frame) {
    // phase_of would accept frames outside 1..30 too, calling 0 waxing and 31 a new moon, so they
    // are stopped here.
    if (frame < 1 || frame > 30) return {};
    std::string s(in_language(lang, kLunarDates[phase_of(frame)]));
    replace(s, "{m}", lunar_month_name(lang, lunar_month));
    replace(s, "{n}", numerals(lang, lunar_day_number(frame)));
    return s;
}

// Chooses its row as lunar_date_words does, but without the month, for a narrow grid cell.
std::string lunar_day_short(Language lang, int frame) {
    if (frame < 1 || frame > 30) return {};
    std::string s(in_language(lang, kLunarDaysShort[phase_of(frame)]));
    replace(s, "{n}", numerals(lang, lunar_day_number(frame)));
    return s;
}

// The kind of day supplies the template and the heading fills its slot: heading 3 with kind 3
// gives "N Yat/Pya" in English.
std::string marker_words(Language lang, int frame) {
    const int heading = marker_heading(frame);
    // A negative heading means that the frame carries no marker.
    if (heading < 0) return {};
    return fill_in(pick(lang, kMarkersShort, marker_day_kind_index(frame)), {pick(lang, kDirectionsShort, heading)});
}

std::string date_words(Language lang, int weekday, int day, int month, int year) {
    // The values stand in the fixed order weekday, day, month, year; the Burmese template starts
    // from {4}, so the order here must not be changed to suit one language.
    return fill_in(text(lang, Text::card_date), {weekday_full_name(lang, weekday), numerals(lang, day), month_name(lang, month), numerals(lang, year)});
}

// Copies the text in one pass and swaps slots as it meets them. Inserted values are never scanned,
// so a value containing "{1}" is not expanded. The views need to last only for the call.
std::string fill_in(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A slot is exactly three characters with a digit 1 to 9 in the middle, so "{n}" and
        // "{10}" are copied as plain text. The length test comes before the reads at i + 1 and i +
        // 2, which keeps a brace near the end from reading past it.
        const bool slot = text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '1' &&
                          text[i + 1] <= '9';
        if (!slot) {
            out += text[i];
            continue;
        }
        const auto n = static_cast<std::size_t>(text[i + 1] - '1');
        // A slot without a matching value disappears from the result.
        if (n < values.size()) out += *(values.begin() + n);
        // Together with the loop's own step this passes over all three characters of the slot.
        i += 2;
    }
    return out;
}

// Stores pointers to the words, not copies, so the table behind the span must outlive the rows.
// The constant tables at namespace scope do.
void add_text_rows(std::vector<TextRow>& rows, std::string_view table, std::span<const Words> words) {
    for (std::size_t i = 0; i < words.size(); ++i) rows.push_back({table, static_cast<int>(i), &words[i]});
}

// A new table shows up in the checks only when it is added here or, for the day facts, in
// add_fact_rows. The first argument is the name its rows are listed under.
std::vector<TextRow> all_texts() {
    std::vector<TextRow> rows;
    auto add = [&rows](std::string_view table, std::span<const Words> words) { add_text_rows(rows, table, words); };
    add("month", kMonths);
    add("weekday", kWeekdays);
    add("weekday name", kWeekdayNames);
    add("lunar month", kLunarMonths);
    add("late lunar month", kLateLunarMonths);
    add("lunar caption", kLunarCaptions);
    // The labels' words live in the label table, with the rest of what a label is.
    static_assert(std::is_same_v<model::LabelWords, Words>);
    // A label is listed under its code, not its position. The loop variable must stay a reference:
    // with a copy, the stored pointer would refer to a row that is gone after each turn.
    for (const model::LabelRow& r : model::label_rows()) rows.push_back({"label", r.code, &r.words});
    add("direction", kDirections);
    add("day kind", kDayKinds);
    add("text", kTexts);
    add("lunar date", kLunarDates);
    add("lunar day short", kLunarDaysShort);
    add("direction short", kDirectionsShort);
    add("marker short", kMarkersShort);
    add_fact_rows(rows);
    return rows;
}

// The catalogue's questions about what a frame says.

std::string_view month_name(Language lang, int month) { return month >= 1 ? pick(lang, kMonths, month) : std::string_view{}; }
std::string_view weekday_name(Language lang, int weekday) { return weekday >= 1 ? pick(lang, kWeekdays, weekday) : std::string_view{}; }
std::string_view lunar_month_name(Language lang, int number) { return number >= 1 ? pick(lang, kLunarMonths, number) : std::string_view{}; }
// Only months 1 and 2 have a late name; another number gives an empty view.
std::string_view late_lunar_month_name(Language lang, int number) {
    return number >= 1 ? pick(lang, kLateLunarMonths, number) : std::string_view{};
}
std::string_view lunar_caption(Language lang, int frame) {
    // Frames 1..27 come straight from the table, blank rows included, and return before the static
    // below is reached. Frames from 28 on, and those below 1, go further.
    if (frame >= 1 && frame < static_cast<int>(kLunarCaptions.size())) return pick(lang, kLunarCaptions, frame);
    // The runs the computed calendar adds are spelled from the month names, once (strips may
    // be painted on several threads).
    static const std::array<std::vector<std::string>, kLanguages> built = [] {
        std::array<std::vector<std::string>, kLanguages> all;
        for (std::size_t l = 0; l < all.size(); ++l) {
            const auto language = static_cast<Language>(l);
            std::vector<std::string>& captions = all[l];
            // Sized for every caption frame, so that the frame number stays the index; the entries
            // below 28 remain empty because the table has answered for them.
            captions.resize(static_cast<std::size_t>(model::caption_frames()));
            for (std::size_t f = kLunarCaptions.size(); f < captions.size(); ++f) {
                // Must not call lunar_caption, directly or through a helper: entering it again
                // while its static is being initialized is undefined behaviour. The month names
                // and the dash come from plain tables.
                const model::MonthRun run = model::months_of_caption(static_cast<int>(f));
                for (int i = 0; i < run.count; ++i) {
                    // The dash goes before each month but the first, so a run of months 1, 2 and 3
                    // reads "Tagu–Kason–Nayon".
                    if (i) captions[f] += text(language, Text::caption_dash);
                    captions[f] += lunar_month_name(language, run.months[static_cast<std::size_t>(i)]);
                }
            }
        }
        return all;
    }();
    const std::vector<std::string>& captions = built[static_cast<std::size_t>(lang)];
    // The view refers to a string inside the static, which is not changed after it is built, so it
    // stays valid after the return.
    return frame >= 1 && frame < static_cast<int>(captions.size()) ? captions[static_cast<std::size_t>(frame)]
                                                                    : std::string_view{};
}
std::string_view label_text(Language lang, int code) {
    // The range is tested before label_row is called, so only codes from 1 to kLabelCodes - 1
    // reach the label table.
    return code >= 1 && code < model::kLabelCodes ? in_language(lang, model::label_row(code).words) : std::string_view{};
}

// A frame without a marker has a negative heading, which pick turns into an empty view.
std::string_view marker_direction(Language lang, int frame) { return pick(lang, kDirections, marker_heading(frame)); }

std::string_view weekday_full_name(Language lang, int weekday) {
    return weekday >= 1 ? pick(lang, kWeekdayNames, weekday) : std::string_view{};
}

std::string_view naga_direction(Language lang, int nagahle) {
    // Uses the same East, West, South, North order as marker headings, so the day card and the
    // markers share one table.
    return pick(lang, kDirections, model::marker_heading_of_naga(nagahle));
}

std::string_view day_kind(Language lang, int index) { return pick(lang, kDayKinds, index); }

std::string_view marker_day_kind(Language lang, int frame) {
    // The heading is tested first, so the kind is looked up only for a frame that has a marker. An
    // ordinary day gives an empty view too, so an empty result alone does not show that the marker
    // is absent.
    return marker_heading(frame) < 0 ? std::string_view{} : pick(lang, kDayKinds, marker_day_kind_index(frame));
}

}  // namespace kl::images

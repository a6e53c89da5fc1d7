// Every word the calendar shows, in each language it speaks: one row per text, one column per
// language. A corrected string is one edit; a third language is one more column.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/language.h"

namespace kl::images {

using kl::Language;
using kl::kLanguages;
using kl::language_code;
using kl::parse_language;

// One text in every language, in the order of `Language`.
using Words = std::array<std::string_view, kLanguages>;

// Every text below is asked for in a language, decided once at start-up and handed down.
// `words` in that language.
std::string_view in_language(Language lang, const Words& words);

// Entry `i` of a text table in `lang`; empty outside the table.
template <std::size_t N>
std::string_view pick(Language lang, const std::array<Words, N>& table, int i) {
    return i >= 0 && i < static_cast<int>(N) ? in_language(lang, table[static_cast<std::size_t>(i)]) : std::string_view{};
}

// The single texts of the screen, the terminal and the iCalendar export.
enum class Text {
    today,              // Go_to_today
    show_markers,       // Btn_Main_good frame 0
    show_lunar_days,    // Btn_Main_good frame 1
    colours,            // menuText frame 1
    menu_colour,        // Choice_Color frame 0
    text_colour,        // Choice_Color frame 1
    ok,                 // OK_color
    red,                // chooser track names
    green,
    blue,
    chooser_hint,
    contrast_warning,   // on the chooser while the text and menu colours are too alike
    era_short,          // MM_YearText frame 1
    legend_title,
    legend_arrow,
    legend_ordinary,
    legend_yatyaza,
    legend_pyathada,
    legend_both,
    marker_pm_pyathada,  // after "Yatyaza" in a marker cell
    marker_short_yatyaza,   // "Yatyaza" in an upright cell too narrow for the word
    marker_short_pyathada,  // "Pyathada" likewise
    caption_dash,        // between the lunar months of a caption
    // The day card; templates take their values through fill_in.
    card_date,           // {1} weekday, {2} day, {3} month, {4} year
    card_waxing,         // {1} Myanmar Era year, {2} lunar month, {3} day of the fortnight
    card_full_moon,      // {1} Myanmar Era year, {2} lunar month
    card_waning,         // as card_waxing
    card_new_moon,       // as card_full_moon
    card_no_lunar_data,
    card_sabbath,
    card_sabbath_eve,
    card_naga_head,      // {1} direction
    // kestrilune month and kestrilune ics.
    list_comma,          // between the items of a list
    sentence,            // {1} as a sentence
    month_era,           // {1} the Myanmar Era year or years, {2} the lunar month caption
    month_no_lunar,
    month_lunar_months,  // before the runs of lunar months
    month_lunar_key,     // how the grid writes lunar days
    month_marks_key,
    month_no_marks,
    month_holidays,
    month_public_holiday,
    month_none,
    ics_public_holiday,  // categories
    ics_observance,
    ics_moon,
    ics_full_moon,       // {1} the lunar month
    ics_new_moon,
    count
};
std::string_view text(Language lang, Text t);

// A number in the language's digits ("2016", "၂၀၁၆"), padded with zeros to
// `min_digits`.
std::string numerals(Language lang, int n, int min_digits = 1);

// A lunar day spelled out as the language writes dates: "Kason waxing day 7",
// "ကဆုန်လဆန်း ၇ ရက်"; `lunar_month` 1..14, `frame` 1..30 as the lunar numerals number them.
std::string lunar_date_words(Language lang, int lunar_month, int frame);

// A date written out with its weekday: "Friday, 13 May 2016", "၂၀၁၆ ခုနှစ်၊ မေလ ၁၃ ရက် (သောကြာနေ့)";
// `weekday` 1 Sunday .. 7 Saturday.
std::string date_words(Language lang, int weekday, int day, int month, int year);

// A lunar day as a grid cell of the terminal writes it: "+7", "full", "-3", "new";
// "လဆန်း ၇", "လပြည့်", "လဆုတ် ၃", "လကွယ်". Empty for frame 0.
std::string lunar_day_short(Language lang, int frame);

// A marker frame as the terminal writes it: "E Yatyaza", "N Yat/Pya"; "အရှေ့ ရက်ရာဇာ".
std::string marker_words(Language lang, int frame);

// `text` with "{1}" .. "{9}" replaced by the values in that order; other braces stay.
std::string fill_in(std::string_view text, std::initializer_list<std::string_view> values);

// Every row of every text table, for checking the catalogue as a whole.
struct TextRow {
    std::string_view table;
    int index;
    const Words* words;
};
std::vector<TextRow> all_texts();
// Every row of one table, for all_texts().
void add_text_rows(std::vector<TextRow>& rows, std::string_view table, std::span<const Words> words);

}  // namespace kl::images

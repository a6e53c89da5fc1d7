/*
 * Puts a calendar cell, and a month's heading and caption, into words in the chosen language.
 * cell_name starts from the date and appends the neighbouring month, lunar day, marker and labels
 * in that order, each behind the language's list separator. month_caption extends month_heading
 * with the lunar years and months when the captions have them. No state is kept between calls.
 */
#include "screen/cell_names.h"

#include <array>

#include "images/catalogue.h"
#include "images/texts.h"
#include "model/labels.h"

namespace kl {

namespace {

using images::Text;
using images::Words;

// A lunar day without its year, as the grid shows it: {m} the month, {n} the day's number.
constexpr std::array<Words, 4> kLunarDays{{
    {"{m} waxing {n}", "{m}လဆန်း {n} ရက်"},
    {"{m} full moon", "{m}လပြည့်နေ့"},
    {"{m} waning {n}", "{m}လဆုတ် {n} ရက်"},
    {"{m} new moon", "{m}လကွယ်နေ့"},
}};
constexpr Words kPublicHoliday{"public holiday", "အများပြည်သူ အလုပ်ပိတ်ရက်"};
constexpr Words kPreviousMonth{"previous month", "ယခင်လ"};  // unsure
constexpr Words kNextMonth{"next month", "နောက်လ"};  // unsure

// Replaces the first occurrence only, and leaves the string alone when the key is absent, so
// lunar_day can fill {n} even in the full and new moon patterns, which have none.
void replace(std::string& s, std::string_view key, std::string_view value) {
    if (std::size_t at = s.find(key); at != std::string::npos) s.replace(at, key.size(), value);
}

std::string lunar_day(Language lang, const model::Cell& c) {
    const int f = c.lunar_frame;
    // Frames 1 to 14 wax, 15 is full, 16 to 29 wane and 30 is new: frame 20 gives index 2. The
    // caller keeps the frame within 1 to 30; a 0 would pass as waxing.
    const std::size_t phase = f < 15 ? 0 : f == 15 ? 1 : f < 30 ? 2 : 3;
    std::string s(images::in_language(lang, kLunarDays[phase]));
    replace(s, "{m}", images::lunar_month_name(lang, c.lunar_month));
    replace(s, "{n}", images::numerals(lang, images::lunar_day_number(f)));
    return s;
}

// The year decides before the month, so December 2023 comes before January 2024. The day is
// ignored.
bool before(const Date& d, const YearMonth& m) { return d.year < m.year || (d.year == m.year && d.month < m.month); }

}  // namespace

std::string cell_name(Language lang, const model::MonthCells& month, int k, bool marker_page) {
    const model::Cell& c = month.cell(k);
    const std::string_view sep = images::text(lang, Text::list_comma);
    std::string name = images::date_words(lang, c.column, c.date.day, c.date.month, c.date.year);
    auto add = [&](std::string_view part) {
        if (part.empty()) return;
        name += sep;
        name += part;
    };
    // A dimmed cell that is not before the shown month is taken to belong to the next one.
    if (c.dimmed) add(images::in_language(lang, before(c.date, month.shown) ? kPreviousMonth : kNextMonth));
    if (month.captions.has_lunar && c.lunar_frame >= 1 && c.lunar_frame <= 30) add(lunar_day(lang, c));
    if (marker_page && c.marker != 0) {
        add(images::fill_in(images::text(lang, Text::card_naga_head), {images::marker_direction(lang, c.marker)}));
        add(images::day_kind(lang, images::marker_day_kind_index(c.marker)));
    }
    // Every label of the day, as the month's list has them, each public holiday said so.
    for (int i = 0; i < c.labels.count; ++i) {
        const int code = c.labels.codes[i];
        add(images::label_text(lang, code));
        // Asked with the cell's own year, which in a dimmed cell can differ from the shown
        // month's.
        if (model::is_public_holiday(code, c.date.year)) add(images::in_language(lang, kPublicHoliday));
    }
    return name;
}

std::string month_heading(Language lang, const model::MonthCells& month) {
    const model::Captions& cap = month.captions;
    return images::frame_words(lang, images::obj_EMonth, cap.month_frame) + " " +
           images::frame_words(lang, images::obj_EYear, cap.year_frame);
}

std::string month_caption(Language lang, const model::MonthCells& month) {
    const model::Captions& cap = month.captions;
    std::string caption = month_heading(lang, month);
    if (!cap.has_lunar) return caption;
    const std::string_view sep = images::text(lang, Text::list_comma);
    caption += sep;
    caption += images::frame_words(lang, images::MM_YearText, 1) + " " + images::frame_words(lang, images::obj_M_MYear, cap.era_frame);
    // Zero means there is no second era year, so no dash is written.
    if (cap.era2_frame != 0) {
        caption += images::text(lang, Text::caption_dash);
        caption += images::frame_words(lang, images::obj_M_MYear, cap.era2_frame);
    }
    const std::string lunar = images::frame_words(lang, images::obj_M_MMonth, cap.lunar_frame);
    // Tested before the separator is added, so an empty lunar month leaves no trailing separator.
    if (!lunar.empty()) {
        caption += sep;
        caption += lunar;
    }
    return caption;
}

}  // namespace kl

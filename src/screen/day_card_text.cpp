#include "screen/day_card_text.h"

#include "images/catalogue.h"
#include "images/texts.h"
#include "model/myanmar_calendar.h"

namespace kl {

namespace {

using images::Text;

std::string myanmar_date(const model::DaySummary& d) {
    const std::string year = images::numerals(d.me_year);
    const std::string_view month =
        d.late ? images::late_lunar_month_name(d.lunar_month) : images::lunar_month_name(d.lunar_month);
    const int f = d.lunar_frame;
    if (f == 15) return images::fill_in(images::text(Text::card_full_moon), {year, month});
    if (f == 30) return images::fill_in(images::text(Text::card_new_moon), {year, month});
    const std::string day = images::numerals(images::lunar_day_number(f));
    return images::fill_in(images::text(f < 15 ? Text::card_waxing : Text::card_waning), {year, month, day});
}

}  // namespace

std::vector<std::string> day_card_lines(const model::DaySummary& d) {
    std::vector<std::string> lines;
    auto add = [&lines](std::string_view line) {
        if (!line.empty()) lines.emplace_back(line);
    };
    add(images::date_words(d.weekday, d.date.day, d.date.month, d.date.year));
    if (!d.has_lunar) {
        add(images::text(Text::card_no_lunar_data));
    } else {
        add(myanmar_date(d));
        if (d.sabbath == model::kSabbath) add(images::text(Text::card_sabbath));
        if (d.sabbath == model::kSabbathEve) add(images::text(Text::card_sabbath_eve));
        if (d.marker != 0) {
            add(images::marker_day_kind(d.marker));
            add(images::fill_in(images::text(Text::card_naga_head), {images::marker_direction(d.marker)}));
        } else if (d.nagahle >= 0) {
            add(images::day_kind(d.day_kind));
            add(images::fill_in(images::text(Text::card_naga_head), {images::naga_direction(d.nagahle)}));
        }
        if (d.has_astro) {
            if (d.thamanyo) add(images::text(Text::card_thamanyo));
            if (d.amyeittasote) add(images::text(Text::card_amyeittasote));
            if (d.warameittugyi) add(images::text(Text::card_warameittugyi));
        }
    }
    for (int i = 0; i < d.code_count; ++i) add(images::label_text(d.codes[static_cast<std::size_t>(i)]));
    return lines;
}

}  // namespace kl

/*
 * Turns one day's summary into the lines of its card, in reading order and in the language asked
 * for. day_card_text does the work in one pass: each fact goes through a small helper that stores
 * the line and its half-row mark together, and day_card_lines returns the same lines without the
 * marks. Facts that need lunar data sit in one branch, while labels and observances are added with
 * or without it.
 */
#include "screen/day_card_text.h"

#include "images/catalogue.h"
#include "images/fact_texts.h"
#include "images/texts.h"
#include "model/day_astrology.h"
#include "model/myanmar_calendar.h"

namespace kl {

namespace {

using images::Text;

std::string myanmar_date(Language lang, const model::DaySummary& d) {
    const int f = d.lunar_frame;
    // Frames below 15 are waxing, 15 is the full moon, 16 to 29 are waning and the rest, from 30
    // up, the new moon: frame 20 fails the first two tests and is waning.
    const int phase = f < 15 ? model::kWaxing : f == 15 ? model::kFullMoon : f < 30 ? model::kWaning : model::kNewMoon;
    return images::myanmar_date_words(lang, d.me_year, d.lunar_month, d.late, phase, images::lunar_day_number(f));
}

}  // namespace

DayCardText day_card_text(Language lang, const model::DaySummary& d) {
    DayCardText card;
    // An empty line is dropped together with its mark, so lines and half stay the same length;
    // DayCard::show_cell relies on that when it cuts the lines and their spots to one count.
    auto add = [&card](std::string_view line, bool half = false) {
        if (line.empty()) return;
        card.lines.emplace_back(line);
        card.half.push_back(half);
    };
    add(images::date_words(lang, d.weekday, d.date.day, d.date.month, d.date.year));
    if (!d.has_lunar) {
        add(images::text(lang, Text::card_no_lunar_data));
    } else {
        add(myanmar_date(lang, d));
        if (d.sabbath == model::kSabbath) add(images::text(lang, Text::card_sabbath));
        if (d.sabbath == model::kSabbathEve) add(images::text(lang, Text::card_sabbath_eve));
        // A marker takes precedence over nagahle, where 0 is a valid value and a negative one
        // leaves no line.
        if (d.marker != 0) {
            add(images::marker_day_kind(lang, d.marker));
            add(images::fill_in(images::text(lang, Text::card_naga_head), {images::marker_direction(lang, d.marker)}));
        } else if (d.nagahle >= 0) {
            add(images::day_kind(lang, d.day_kind));
            add(images::fill_in(images::text(lang, Text::card_naga_head), {images::naga_direction(lang, d.nagahle)}));
        }
        add(images::mahabote_line(lang, model::mahabote(d.me_year, model::weekday_sat0(d))));
        add(images::sasana_line(lang, model::sasana_year(d)), true);
        add(images::year_name_line(lang, model::year_name(d.me_year)), true);
        add(images::nakhat_line(lang, model::nakhat(d.me_year)), true);
        if (d.has_astro)
            for (int a = 0; a < model::kAstroDays; ++a)
                if (d.astro & model::astro_bit(static_cast<model::AstroDay>(a)))
                    add(images::astro_day_word(lang, static_cast<model::AstroDay>(a)), true);
    }
    for (int i = 0; i < d.code_count; ++i) add(images::label_text(lang, d.codes[static_cast<std::size_t>(i)]));
    for (int i = 0; i < d.observances.count; ++i)
        add(images::observance_text(lang, d.observances.items[static_cast<std::size_t>(i)]));
    return card;
}

std::vector<std::string> day_card_lines(Language lang, const model::DaySummary& d) { return day_card_text(lang, d).lines; }

}  // namespace kl

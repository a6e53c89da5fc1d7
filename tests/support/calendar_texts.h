// The texts the calendar can show in one language: the catalogue's rows, and the texts built
// from them (numbers, dates, lunar days, a year of day cards in both calendars).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "images/catalogue.h"
#include "images/texts.h"
#include "model/calendar_model.h"
#include "model/day_summary.h"
#include "screen/day_card_text.h"
#include "screen/gen_calendar.h"

namespace kl::test {

inline std::vector<std::string> calendar_texts(Language lang) {
    std::vector<std::string> out;
    for (const images::TextRow& row : images::all_texts()) {
        std::string_view t = (*row.words)[static_cast<std::size_t>(lang)];
        if (!t.empty()) out.emplace_back(t);
    }
    for (int month = 1; month <= 14; ++month)
        for (int frame = 1; frame <= 30; ++frame) out.push_back(images::lunar_date_words(lang, month, frame));
    out.push_back(date_line_text(lang, {2016, 5, 13}));
    for (CalendarSource source : {CalendarSource::tables, CalendarSource::computed})
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= model::days_in_month(2016, month); ++day)
                if (auto summary = model::day_summary(source, {2016, month, day}))
                    for (const std::string& line : day_card_lines(lang, *summary)) out.push_back(line);
    out.push_back(images::numerals(lang, 1234567890));
    return out;
}

}  // namespace kl::test

/*
 * Builds the events for one year's observances in a list of its own, then merges that list into
 * the caller's. The merge relies on both lists being in date order already, so events passed in
 * out of order stay out of order. Date, category and description are worked out once per day and
 * shared by that day's observances, which differ in uid and summary.
 */
#include "app/ics_observances.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "images/fact_texts.h"
#include "images/texts.h"
#include "model/day_summary.h"

namespace kl {

namespace {

// "Shan New Year's Day" -> "shannewyearsday": the same in every language and every release.
std::string slug(model::Observance o) {
    std::string out;
    // Taken from the English text whatever `lang` is, so an event keeps its uid when the user
    // changes language; rewording the English name would change the uid. The casts keep isalnum
    // and tolower defined for bytes above 0x7F.
    for (char c : images::observance_text(Language::en, o))
        if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

void add_observance_events(Language lang, int year, CalendarSource source, std::vector<IcsEvent>& events) {
    using images::Text;
    std::vector<IcsEvent> added;
    model::each_day_summary(source, {year, 1, 1}, {year, 12, 31}, [&](const model::DaySummary& d) {
        if (d.observances.count == 0) return;
        char ymd[16];
        std::snprintf(ymd, sizeof ymd, "%04d%02d%02d", d.date.year, d.date.month, d.date.day);
        std::string when = images::date_words(lang, d.weekday, d.date.day, d.date.month, d.date.year);
        if (d.has_lunar)
            when += std::string(images::text(lang, Text::list_comma)) + images::lunar_date_words(lang, d.lunar_month, d.lunar_frame);
        const std::string_view category = images::text(lang, Text::ics_observance);
        const std::string description = images::fill_in(images::text(lang, Text::sentence), {when}) + " " +
                                        images::fill_in(images::text(lang, Text::sentence), {category});
        for (int i = 0; i < d.observances.count; ++i) {
            const model::Observance o = d.observances.items[static_cast<std::size_t>(i)];
            added.push_back({d.date, std::string(ymd) + "-" + slug(o) + "@kestrilune", std::string(images::observance_text(lang, o)),
                             {std::string(category)}, description});
        }
    });
    // Packs a date into an integer that sorts as the date does: 4 January 2025 gives (2025 * 100 +
    // 1) * 100 + 4 = 20250104.
    const auto key = [](const Date& d) { return (d.year * 100 + d.month) * 100 + d.day; };
    std::vector<IcsEvent> merged;
    merged.reserve(events.size() + added.size());
    // On equal dates std::merge takes from its first range, which puts the events already present
    // ahead of the day's observances.
    std::merge(std::make_move_iterator(events.begin()), std::make_move_iterator(events.end()),
               std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()), std::back_inserter(merged),
               [&](const IcsEvent& a, const IcsEvent& b) { return key(a.date) < key(b.date); });
    events = std::move(merged);
}

}  // namespace kl

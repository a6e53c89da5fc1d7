/*
 * Turns a calendar year into events and then into iCalendar text. year_events walks the months day
 * by day, making an event for each label and for moon days, and then lets the observances be added
 * to the same list. year_ics writes each event through one helper that folds the line and ends it
 * with CRLF; free text is escaped before it gets there, since folding must work on the final
 * bytes.
 */
#include "app/ics.h"

#include <cstdio>

#include "app/ics_observances.h"
#include "app/month_text.h"
#include "images/catalogue.h"
#include "images/texts.h"
#include "core/civil.h"
#include "model/calendar_model.h"
#include "model/labels.h"

namespace kl {

namespace {

std::string ymd(const Date& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
    return buf;
}

}  // namespace

using images::Text;

std::vector<IcsEvent> year_events(Language lang, int year, CalendarSource source) {
    std::vector<IcsEvent> events;
    const std::string moon(images::text(lang, Text::ics_moon));
    for (int month = 1; month <= 12; ++month) {
        ShownMonth m = shown_month(year, month, source);
        for (const ShownDay& d : m.days) {
            Date date{year, month, d.day};
            std::string when = images::date_words(lang, d.column, d.day, month, year);
            if (m.has_lunar)
                when += std::string(images::text(lang, Text::list_comma)) + images::lunar_date_words(lang, d.lunar_month, d.lunar_frame);
            const std::string sentence = images::fill_in(images::text(lang, Text::sentence), {when});
            const bool full = model::is_full_moon(d.lunar_frame);
            // Set once a label has taken over the full moon, so that a day with two full-moon
            // labels puts the moon category on the first only and gets no separate full-moon
            // event.
            bool moon_told = false;
            for (int code : d.labels) {
                const std::string category(
                    images::text(lang, model::is_public_holiday(code, year) ? Text::ics_public_holiday : Text::ics_observance));
                // The UID is built from the date and the label code, not from the text, so it
                // stays the same in either language: code 5 on 13 April 2016 gives
                // 20160413-label5@kestrilune.
                IcsEvent e{date, ymd(date) + "-label" + std::to_string(code) + "@kestrilune",
                           std::string(images::label_text(lang, code)), {category},
                           sentence + " " + images::fill_in(images::text(lang, Text::sentence), {category})};
                // The full moon's own label is the day's moon event as well: one event, under
                // the label's UID, that earlier files already held.
                if (full && !moon_told && model::is_full_moon_label(code)) {
                    e.categories.push_back(moon);
                    moon_told = true;
                }
                events.push_back(std::move(e));
            }
            // A full moon gets its own event only if no label stood for it; a new moon gets one
            // whatever labels the day has.
            if ((full && !moon_told) || model::is_new_moon(d.lunar_frame)) {
                events.push_back({date, ymd(date) + (full ? "-fullmoon" : "-newmoon") + "@kestrilune",
                                  images::fill_in(images::text(lang, full ? Text::ics_full_moon : Text::ics_new_moon),
                                                  {images::lunar_month_name(lang, d.lunar_month)}),
                                  {moon}, sentence});
            }
        }
    }
    add_observance_events(lang, year, source, events);
    return events;
}

// For single text values only: "a,b;c" becomes "a\,b\;c". A list of values must be escaped item by
// item, or its separating commas would be escaped too.
std::string ics_escape_text(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case ';': out += "\\;"; break;
            case ',': out += "\\,"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out;
}

std::string ics_content_line(std::string_view line) {
    std::string out;
    // Limits count octets without the line end, so 200 ASCII characters are split into 75, 74 and
    // 51.
    std::size_t limit = 75;  // the first line; a continuation line gives one octet to its space
    while (line.size() > limit) {
        // Steps back while the next piece would begin with a UTF-8 continuation byte. A three-byte
        // character at octets 74 to 76 moves the cut from 75 to 74 and goes whole to the next
        // line. line[cut] exists because the line is longer than the limit.
        std::size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        // Without this a cut of 0 would remove nothing and the loop would never end.
        if (cut == 0) cut = limit;  // not UTF-8 at all: cut by octets
        out.append(line.substr(0, cut));
        out += "\r\n ";
        line.remove_prefix(cut);
        limit = 74;
    }
    out.append(line);
    out += "\r\n";
    return out;
}

std::string year_ics(Language lang, int year, CalendarSource source) {
    std::string out;
    auto put = [&](std::string_view l) { out += ics_content_line(l); };
    put("BEGIN:VCALENDAR");
    put("VERSION:2.0");
    put("PRODID:-//Kestrilune//" + std::string(images::app_title()) + "//EN");
    put("CALSCALE:GREGORIAN");
    put("METHOD:PUBLISH");
    put("X-WR-CALNAME:" + ics_escape_text("Kestrilune " + std::to_string(year)));
    // The texts' language, so that a calendar program may show or pick it; English is the default.
    const std::string language =
        lang == Language::en ? ":" : ";LANGUAGE=" + std::string(language_code(lang)) + ":";
    for (const IcsEvent& e : year_events(lang, year, source)) {
        put("BEGIN:VEVENT");
        put("UID:" + e.uid);
        // Taken from the date, not the clock, so that every run writes the same bytes.
        put("DTSTAMP:" + ymd(e.date) + "T000000Z");
        put("DTSTART;VALUE=DATE:" + ymd(e.date));
        // The end date is exclusive, so an all-day event on 20160413 ends on 20160414.
        put("DTEND;VALUE=DATE:" + ymd(next_day(e.date)));
        put("SUMMARY" + language + ics_escape_text(e.summary));
        put("DESCRIPTION" + language + ics_escape_text(e.description));
        std::string categories;
        // The commas added here separate categories and stay unescaped, while a comma inside a
        // category is escaped.
        for (const std::string& c : e.categories) categories += (categories.empty() ? "" : ",") + ics_escape_text(c);
        put("CATEGORIES" + language + categories);
        put("TRANSP:TRANSPARENT");
        put("END:VEVENT");
    }
    put("END:VCALENDAR");
    return out;
}

}  // namespace kl

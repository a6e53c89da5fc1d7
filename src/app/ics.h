// iCalendar (RFC 5545) of one year, as "kestrilune ics" writes it: an all-day event for each
// label of each day of the year, and one for each full-moon and new-moon day (a full moon's own
// label is that event: one event per moon).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/calendar_source.h"
#include "core/date.h"
#include "core/language.h"

namespace kl {

struct IcsEvent {
    Date date;
    std::string uid;       // "<YYYYMMDD>-label<code>" or "-newmoon" (or "-fullmoon" for a full moon
                           // without its label), then "@kestrilune"
    std::string summary;
    // "Public holiday", "Observance" or "Moon"; a full moon's label is its label's and "Moon".
    std::vector<std::string> categories;
    std::string description;
};

// `year` within the source's years; in date order.
std::vector<IcsEvent> year_events(Language lang, int year, CalendarSource source = CalendarSource::tables);

// TEXT value escaping: backslash, semicolon, comma and newline.
std::string ics_escape_text(std::string_view text);
// One content line folded at 75 octets, never inside a UTF-8 character, with CRLF line ends.
std::string ics_content_line(std::string_view line);

// The whole VCALENDAR; the same bytes on every run.
std::string year_ics(Language lang, int year, CalendarSource source = CalendarSource::tables);

}  // namespace kl

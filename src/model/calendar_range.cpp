/*
 * Reads the calendar setting by exact, case-sensitive match, with no value for other text, and
 * gives the name of a calendar source.
 */
#include "model/calendar_range.h"

namespace kl::model {

std::optional<CalendarChoice> parse_calendar_choice(std::string_view text) {
    if (text == "auto") return CalendarChoice::automatic;
    if (text == "tables") return CalendarChoice::tables;
    if (text == "computed") return CalendarChoice::computed;
    return std::nullopt;
}

std::string_view source_name(CalendarSource s) { return s == CalendarSource::tables ? "tables" : "computed"; }

}  // namespace kl::model

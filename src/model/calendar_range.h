// The months a calendar source can show, which source serves a clock, and the month to show
// for "now".
#pragma once

#include <optional>
#include <string_view>

#include "core/calendar_source.h"
#include "core/date.h"
#include "model/calendar_model.h"
#include "model/myanmar_calendar.h"

namespace kl {

namespace model {

// The tables hold 2011-2020; the computed calendar 1739-2400. Both run January to December.
struct YearSpan {
    int first;
    int last;
    constexpr bool holds(int year) const { return year >= first && year <= last; }
};

inline constexpr YearSpan kTableYears{kFirstYear, kLastYear};
inline constexpr YearSpan kComputedYears{kComputedFirstYear, kComputedLastYear};

constexpr YearSpan years_of(CalendarSource s) {
    return s == CalendarSource::tables ? kTableYears : kComputedYears;
}

// The setting: "auto" takes the tables for a clock within their years, the computed calendar
// for any other.
enum class CalendarChoice { automatic, tables, computed };
std::optional<CalendarChoice> parse_calendar_choice(std::string_view text);  // "auto", "tables", "computed"
std::string_view source_name(CalendarSource s);                               // "tables", "computed"

constexpr CalendarSource resolve(CalendarChoice choice, const Date& today) {
    switch (choice) {
        case CalendarChoice::tables: return CalendarSource::tables;
        case CalendarChoice::computed: return CalendarSource::computed;
        default: return kTableYears.holds(today.year) ? CalendarSource::tables : CalendarSource::computed;
    }
}

// A month held to the source's years: before the first year gives its January, after the
// last its December.
constexpr YearMonth held_to(CalendarSource s, YearMonth ym) {
    const YearSpan span = years_of(s);
    if (ym.year < span.first) return {span.first, 1};
    if (ym.year > span.last) return {span.last, 12};
    return ym;
}

// The month to show for "now": the clock's month, held to the source's years.
constexpr YearMonth current_month(CalendarSource s, const Date& today) {
    return held_to(s, {today.year, today.month});
}

}  // namespace model
}  // namespace kl

#include "app/terminal.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "app/ics.h"
#include "app/month_text.h"
#include "app/session.h"
#include "app/system_clock.h"
#include "engine/one_line.h"
#include "model/calendar_model.h"
#include "model/calendar_range.h"
#include "model/day_summary.h"
#include "screen/day_card_text.h"

namespace kl {

namespace {

// The source the window would use on this clock and these settings.
CalendarSource source_of(const Options& o, const SettingsFile* settings, std::ostream& err) {
    const Date today = o.today ? *o.today : SystemClock().today();
    return calendar_setting(o.calendar, settings, today, [&err](const std::string& line) { err << line << '\n'; });
}

std::string source_words(CalendarSource s) {
    const model::YearSpan span = model::years_of(s);
    return std::string(s == CalendarSource::tables ? "the calendar's tables, which hold "
                                                   : "the computed calendar, which holds ") +
           std::to_string(span.first) + "-01 to " + std::to_string(span.last) + "-12";
}

int print_month(const Options& o, const SettingsFile* settings, std::ostream& out, std::ostream& err, bool colour) {
    std::optional<YearMonth> ym = parse_year_month(o.command_arg);
    if (!ym) {
        err << "kestrilune: month wants YYYY-MM, e.g. 2016-04, got \"" << one_line(o.command_arg) << "\"\n";
        return 2;
    }
    const CalendarSource source = source_of(o, settings, err);
    if (!model::years_of(source).holds(ym->year)) {
        err << "kestrilune: " << one_line(o.command_arg) << " is outside " << source_words(source) << "\n";
        return 2;
    }
    out << month_text(shown_month(ym->year, ym->month, source), o.marks, colour);
    return 0;
}

int write_ics(const Options& o, const SettingsFile* settings, std::ostream& out, std::ostream& err) {
    const std::string& t = o.command_arg;
    bool digits = t.size() == 4 && t.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) {
        err << "kestrilune: ics wants a year YYYY, e.g. 2016, got \"" << one_line(t) << "\"\n";
        return 2;
    }
    int year = std::stoi(t);
    const CalendarSource source = source_of(o, settings, err);
    if (!model::years_of(source).holds(year)) {
        err << "kestrilune: " << one_line(t) << " is outside " << source_words(source) << "\n";
        return 2;
    }
    out << year_ics(year, source);
    return 0;
}

int print_day(const Options& o, const SettingsFile* settings, std::ostream& out, std::ostream& err) {
    std::optional<Date> date = parse_date(o.command_arg);
    if (!date) {
        err << "kestrilune: day wants a date YYYY-MM-DD, e.g. 2016-05-21, got \"" << one_line(o.command_arg) << "\"\n";
        return 2;
    }
    const CalendarSource source = source_of(o, settings, err);
    std::optional<model::DaySummary> day = model::day_summary(source, *date);
    if (!day) {
        err << "kestrilune: " << one_line(o.command_arg) << " is outside " << source_words(source) << "\n";
        return 2;
    }
    for (const std::string& line : day_card_lines(*day)) out << line << '\n';
    return 0;
}

}  // namespace

bool wants_colour(bool is_terminal, const char* no_color) { return is_terminal && no_color == nullptr; }

int run_terminal_command(const Options& options, const SettingsFile* settings, std::ostream& out, std::ostream& err,
                         bool colour) {
    if (options.command == "month") return print_month(options, settings, out, err, colour);
    if (options.command == "ics") return write_ics(options, settings, out, err);
    if (options.command == "day") return print_day(options, settings, out, err);
    err << "kestrilune: unknown command \"" << one_line(options.command) << "\"\n";
    return 2;
}

int run_terminal_command(const Options& options, const SettingsFile* settings, std::ostream& out, std::ostream& err) {
    bool terminal = &out == &std::cout && isatty(STDOUT_FILENO);
    return run_terminal_command(options, settings, out, err, wants_colour(terminal, std::getenv("NO_COLOR")));
}

int run_terminal_command(const Options& options, std::ostream& out, std::ostream& err) {
    return run_terminal_command(options, nullptr, out, err);
}

int run_terminal_command(const Options& options, std::ostream& out, std::ostream& err, bool colour) {
    return run_terminal_command(options, nullptr, out, err, colour);
}

}  // namespace kl

#include "app/terminal.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "app/ics.h"
#include "app/month_text.h"
#include "app/system_clock.h"
#include "model/calendar_model.h"
#include "model/calendar_range.h"
#include "model/day_summary.h"
#include "screen/day_card_text.h"

namespace kl {

namespace {

bool in_range(int year) { return year >= model::kFirstYear && year <= model::kLastYear; }

int print_month(const Options& o, std::ostream& out, std::ostream& err, bool colour) {
    std::optional<YearMonth> ym = parse_year_month(o.command_arg);
    if (!ym) {
        err << "kestrilune: month wants YYYY-MM, e.g. 2016-04, got \"" << o.command_arg << "\"\n";
        return 2;
    }
    if (!in_range(ym->year)) {
        err << "kestrilune: " << o.command_arg << " is outside the calendar, which holds 2011-01 to 2020-12\n";
        return 2;
    }
    out << month_text(shown_month(ym->year, ym->month), o.marks, colour);
    return 0;
}

int write_ics(const Options& o, std::ostream& out, std::ostream& err) {
    const std::string& t = o.command_arg;
    bool digits = t.size() == 4 && t.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) {
        err << "kestrilune: ics wants a year YYYY, e.g. 2016, got \"" << t << "\"\n";
        return 2;
    }
    int year = std::stoi(t);
    if (!in_range(year)) {
        err << "kestrilune: " << t << " is outside the calendar, which holds 2011 to 2020\n";
        return 2;
    }
    out << year_ics(year);
    return 0;
}

// The calendar that serves the clock's year, as the screen picks it.
CalendarSource terminal_source(const Options& o) {
    SystemClock clock;
    if (o.today) clock.set(*o.today);
    return model::resolve(model::CalendarChoice::automatic, clock.today());
}

int print_day(const Options& o, std::ostream& out, std::ostream& err) {
    std::optional<Date> date = parse_date(o.command_arg);
    if (!date) {
        err << "kestrilune: day wants a date YYYY-MM-DD, e.g. 2016-05-21, got \"" << o.command_arg << "\"\n";
        return 2;
    }
    const CalendarSource source = terminal_source(o);
    std::optional<model::DaySummary> day = model::day_summary(source, *date);
    if (!day) {
        const model::YearSpan years = model::years_of(source);
        err << "kestrilune: " << o.command_arg << " is outside the " << model::source_name(source)
            << " calendar, which holds " << years.first << "-01-01 to " << years.last << "-12-31\n";
        return 2;
    }
    for (const std::string& line : day_card_lines(*day)) out << line << '\n';
    return 0;
}

}  // namespace

bool wants_colour(bool is_terminal, const char* no_color) { return is_terminal && no_color == nullptr; }

int run_terminal_command(const Options& options, std::ostream& out, std::ostream& err) {
    bool terminal = &out == &std::cout && isatty(STDOUT_FILENO);
    return run_terminal_command(options, out, err, wants_colour(terminal, std::getenv("NO_COLOR")));
}

int run_terminal_command(const Options& options, std::ostream& out, std::ostream& err, bool colour) {
    if (options.command == "month") return print_month(options, out, err, colour);
    if (options.command == "ics") return write_ics(options, out, err);
    if (options.command == "day") return print_day(options, out, err);
    err << "kestrilune: unknown command \"" << options.command << "\"\n";
    return 2;
}

}  // namespace kl

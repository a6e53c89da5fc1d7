/*
 * Serves one command named in the options and writes its result to a stream. The shorter
 * run_terminal_command overloads fill in the language, settings or colour and end in one
 * dispatcher, which picks a handler by the command's name. A handler first parses its argument,
 * then settles the calendar source and checks that the years asked for are held, and only then
 * writes. Results go to `out` and complaints to `report`. The returned number is 0 on success, 2
 * for a request that cannot be served, and 1 for a Myanmar date that parses but does not exist.
 */
#include "app/terminal.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "app/day_json.h"
#include "app/ics.h"
#include "app/month_text.h"
#include "app/myanmar_date_text.h"
#include "app/session.h"
#include "app/system_clock.h"
#include "engine/one_line.h"
#include "engine/report.h"
#include "images/catalogue.h"
#include "images/fact_texts.h"
#include "model/calendar_model.h"
#include "model/calendar_range.h"
#include "model/day_summary.h"
#include "screen/day_card_text.h"

namespace kl {

namespace {

// A day given in the options wins over the clock, so every default below can be pinned to a fixed
// day.
Date today_of(const Options& o) { return o.today ? *o.today : SystemClock().today(); }

// The source the window would use on this clock and these settings.
CalendarSource source_of(const Options& o, const SettingsFile* settings, const Reporter& report) {
    // Handlers come here only after their argument has parsed, so a malformed argument is refused
    // before the calendar setting is looked at.
    return calendar_setting(o.calendar, settings, today_of(o), report);
}

// Pads to two digits: 4 becomes "04" and 12 stays "12", as the YYYY-MM form needs.
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The argument, or what the clock says when none was given.
std::string month_arg(const Options& o) {
    // An empty argument counts as none given. Typed text is returned unparsed, so the caller puts
    // it and the clock's month through the same parser and the same range check.
    if (!o.command_arg.empty()) return o.command_arg;
    const Date t = today_of(o);
    return std::to_string(t.year) + "-" + two(t.month);
}
std::string year_arg(const Options& o) { return o.command_arg.empty() ? std::to_string(today_of(o).year) : o.command_arg; }
std::string day_arg(const Options& o) { return o.command_arg.empty() ? iso_date(today_of(o)) : o.command_arg; }

// print_days lays out its days the same way in its own block, so a change of layout here has to be
// made there too.
void print_summary(Language lang, const model::DaySummary& day, bool json, std::ostream& out) {
    if (json) {
        out << day_json(lang, day) << '\n';
        return;
    }
    for (const std::string& line : day_card_lines(lang, day)) out << line << '\n';
}

// A span is made of whole years, so the months are fixed: years 2011 to 2020 read "2011-01 to
// 2020-12".
std::string source_words(CalendarSource s) {
    const model::YearSpan span = model::years_of(s);
    return std::string(s == CalendarSource::tables ? "the calendar's tables, which hold "
                                                   : "the computed calendar, which holds ") +
           std::to_string(span.first) + "-01 to " + std::to_string(span.last) + "-12";
}

// The one line of what was asked for beyond the calendar in use.
void report_outside(const Reporter& report, const std::string& asked, CalendarSource source) {
    report(report_line(one_line(asked) + " is outside " + source_words(source)));
}

// Whether `source` holds `year`; when not, that line of `asked`.
bool holds(CalendarSource source, int year, const std::string& asked, const Reporter& report) {
    // The year alone decides, because a source holds whole years.
    if (model::years_of(source).holds(year)) return true;
    report_outside(report, asked, source);
    return false;
}

// The one line of an argument that is not what `wants` says.
int refuse(const Reporter& report, const std::string& wants, const std::string& got) {
    // Returns the exit status, so that a handler can report and leave in one statement.
    report(report_line(wants + ", got \"" + one_line(got) + "\""));
    return 2;
}

int print_month(const Options& o, const SettingsFile* settings, Language lang, std::ostream& out, const Reporter& report,
                bool colour) {
    const std::string arg = month_arg(o);
    std::optional<YearMonth> ym = parse_year_month(arg);
    if (!ym) return refuse(report, "month wants YYYY-MM, e.g. 2016-04", arg);
    const CalendarSource source = source_of(o, settings, report);
    // The clock's month is checked as well, so the command can end with 2 even when no argument
    // was typed.
    if (!holds(source, ym->year, arg, report)) return 2;
    out << month_text(lang, shown_month(ym->year, ym->month, source), o.marks, colour);
    return 0;
}

int write_ics(const Options& o, const SettingsFile* settings, Language lang, std::ostream& out, const Reporter& report) {
    const std::string t = year_arg(o);
    // Exactly four digits, so "+201" and "2016x" are refused and std::stoi below can neither throw
    // nor overflow: the largest value it sees is 9999.
    bool digits = t.size() == 4 && t.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) return refuse(report, "ics wants a year YYYY, e.g. 2016", t);
    int year = std::stoi(t);
    const CalendarSource source = source_of(o, settings, report);
    if (!holds(source, year, t, report)) return 2;
    out << year_ics(lang, year, source);
    return 0;
}

int print_day(const Options& o, const SettingsFile* settings, Language lang, std::ostream& out, const Reporter& report) {
    const std::string arg = day_arg(o);
    std::optional<Date> date = parse_date(arg);
    if (!date) return refuse(report, "day wants a date YYYY-MM-DD, e.g. 2016-05-21", arg);
    const CalendarSource source = source_of(o, settings, report);
    // No separate year check is needed here: an empty summary means that the source does not hold
    // the day.
    std::optional<model::DaySummary> day = model::day_summary(source, *date);
    if (!day) {
        report_outside(report, arg, source);
        return 2;
    }
    print_summary(lang, *day, o.json, out);
    return 0;
}

// Every check comes before the first output, so a refused range writes nothing to `out`. Unlike
// print_day, it has no fallback on the clock.
int print_days(const Options& o, const SettingsFile* settings, Language lang, std::ostream& out, const Reporter& report) {
    const std::optional<Date> first = parse_date(o.command_arg), last = parse_date(o.command_arg2);
    // Each date travels with its own text, so the message quotes the argument that failed, START
    // before END.
    for (const auto& [date, text] : {std::pair{first, o.command_arg}, std::pair{last, o.command_arg2}})
        if (!date) return refuse(report, "days wants START and END as YYYY-MM-DD", text);
    const CalendarSource source = source_of(o, settings, report);
    // Checking both ends is enough, since the years between them lie in the same span. The dates
    // can be dereferenced because the loop above returned on an empty one.
    for (const auto& [date, text] : {std::pair{first, o.command_arg}, std::pair{last, o.command_arg2}})
        if (!holds(source, date->year, text, report)) return 2;
    // Packs a date into one number that sorts by time: 2016-05-21 gives 20160521. Equal keys pass
    // the test below, so START may be the same day as END.
    const auto key = [](const Date& d) { return (d.year * 100 + d.month) * 100 + d.day; };
    if (key(*first) > key(*last)) {
        report(report_line("days wants START on or before END, got " + one_line(o.command_arg) + " after " +
                           one_line(o.command_arg2)));
        return 2;
    }
    // Whole days go out in blocks: a day's lines never mix with another's.
    std::string block;
    // Kept apart from the block, which is also empty after a flush and so cannot tell whether a
    // day came before.
    bool first_day = true;
    model::each_day_summary(source, *first, *last, [&](const model::DaySummary& day) {
        if (o.json) {
            block += day_json(lang, day);
            block += '\n';
        } else {
            // A blank line parts two cards; JSON days simply follow one another, a newline after
            // each.
            if (!first_day) block += '\n';
            for (const std::string& line : day_card_lines(lang, day)) block += line + '\n';
        }
        first_day = false;
        // Tested only after a whole day was added, so a block may run past 65536 bytes by part of
        // a day but never ends inside one.
        if (block.size() > (1u << 16)) {
            out << block;
            block.clear();
        }
    });
    // Writes what was gathered since the last flush.
    out << block;
    return 0;
}

// The Gregorian date of a Myanmar date by the computed calendar, then the day's lines as the
// calendar in use writes them (the computed calendar's where the tables hold no lunar date).
int find_day(const Options& o, const SettingsFile* settings, Language lang, std::ostream& out, const Reporter& report) {
    const std::optional<model::WrittenMyanmarDate> written = parse_myanmar_date(o.command_arg);
    if (!written)
        return refuse(report,
                      "find wants a Myanmar date such as \"ME 1388 Nadaw full moon\", \"ME 1387 Late Tagu waxing 1\" or "
                      "\"ME 1388 Tagu day 20\"",
                      o.command_arg);
    const model::YearSpan span = model::years_of(CalendarSource::computed);
    // First and last day of the computed span as day numbers, both inclusive.
    const int first_jdn = model::julian_day(span.first, 1, 1), last_jdn = model::julian_day(span.last, 12, 31);
    const model::MyanmarDateLookup found = model::look_up(*written);
    const std::string date_words = written_myanmar_date(lang, *written);
    // The day number is read before exists() is asked: for a date that does not exist it is the
    // nearest day, named in the message below. Testing the range first keeps both paths within the
    // computed span.
    if (found.jdn < first_jdn || found.jdn > last_jdn) {
        report_outside(report, date_words, CalendarSource::computed);
        return 2;
    }
    const model::CivilDate c = model::from_julian_day(found.jdn);
    const Date date{c.year, c.month, c.day};
    if (!found.exists()) {
        const model::MyanmarDay d = model::myanmar_day(found.jdn);
        // The late months are told apart by `mm`; the name functions take `d.month` and need this
        // flag to pick the late name.
        const bool late = d.mm == model::kLateTagu || d.mm == model::kLateKason;
        const std::string nearest = images::myanmar_date_words(lang, d.my, d.month, late, d.phase, d.fortnight_day);
        // The reason names the month as the day really is, or as it was written.
        std::string month = written_month(lang, *written);
        // For these two reasons the month is named after the nearest day found; for the others the
        // written month stands.
        if (found.reason == model::MissingReason::before_new_year || found.reason == model::MissingReason::after_new_year)
            month = std::string(late ? images::late_lunar_month_name(lang, d.month) : images::lunar_month_name(lang, d.month));
        // Built from the parsed values only: nothing of the input is quoted.
        report(report_line(images::missing_date_line(lang, date_words, found.reason, written->my, month,
                                                     found.month_length, nearest, iso_date(date))));
        return 1;
    }
    // The calendar in use, unless it does not hold the day or knows no lunar date for it.
    std::optional<model::DaySummary> day = model::day_summary(source_of(o, settings, report), date);
    if (!day || !day->has_lunar) day = model::day_summary(CalendarSource::computed, date);
    if (!day) return 2;  // the computed calendar holds every day in its span
    // The question was a Myanmar date, so the text answer opens with its Gregorian date. JSON gets
    // no such line, which would break its format.
    if (!o.json) out << iso_date(date) << '\n';
    print_summary(lang, *day, o.json, out);
    return 0;
}

}  // namespace

// Only null counts as unset, so an empty NO_COLOR turns colour off too.
bool wants_colour(bool is_terminal, const char* no_color) { return is_terminal && no_color == nullptr; }

// Names are matched exactly, case included. Colour matters to "month" alone.
int run_terminal_command(const Options& options, const SettingsFile* settings, Language lang, std::ostream& out,
                         const Reporter& report, bool colour) {
    if (options.command == "month") return print_month(options, settings, lang, out, report, colour);
    if (options.command == "ics") return write_ics(options, settings, lang, out, report);
    if (options.command == "day") return print_day(options, settings, lang, out, report);
    if (options.command == "days") return print_days(options, settings, lang, out, report);
    if (options.command == "find") return find_day(options, settings, lang, out, report);
    report(report_line("unknown command \"" + one_line(options.command) + "\""));
    return 2;
}

int run_terminal_command(const Options& options, const SettingsFile* settings, Language lang, std::ostream& out,
                         const Reporter& report) {
    // The stream is compared first because isatty asks about the process's standard output, which
    // says nothing about a string or file stream passed as `out`.
    bool terminal = &out == &std::cout && isatty(STDOUT_FILENO);
    return run_terminal_command(options, settings, lang, out, report, wants_colour(terminal, std::getenv("NO_COLOR")));
}

// Null settings mean that no settings file takes part. A language code other than "en" or "my"
// falls back to English without a report.
int run_terminal_command(const Options& options, std::ostream& out, const Reporter& report) {
    return run_terminal_command(options, nullptr, parse_language(options.lang).value_or(Language::en), out, report);
}

// The caller decides on colour here; neither the terminal nor NO_COLOR is consulted.
int run_terminal_command(const Options& options, std::ostream& out, const Reporter& report, bool colour) {
    return run_terminal_command(options, nullptr, parse_language(options.lang).value_or(Language::en), out, report, colour);
}

}  // namespace kl

/*
 * Turns the command line into an Options record and provides the strict date and size readers it
 * relies on; scenario scripts read their dates with the same parse_date. CLI11 writes some fields
 * of the record directly, while others pass through local strings that are copied, parsed or
 * refused after the parse has succeeded. Calendar and language choices are only checked here, so
 * the record still carries them as typed and the session resolves them later.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include "version.h"
#include "app/choices.h"
#include "engine/one_line.h"
#include "engine/report.h"
#include "model/calendar_model.h"
#include "model/calendar_range.h"

namespace kl {

// The tests build on each other: length and dashes first, then digits, then the calendar. Checking
// the digits beforehand matters because std::stoi would accept a sign or a leading blank and would
// throw on letters. "2026-02-29" has the right shape but is refused, since that February has 28
// days.
std::optional<Date> parse_date(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    Date d{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
    // The month is tested before days_in_month is called, so that function is not asked about
    // month 0 or 13. Year 0000 passes the digit test and is refused here.
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > model::days_in_month(d.year, d.month))
        return std::nullopt;
    return d;
}

// For "1260x720" the separator is at index 4, giving 1260 and 720. A second x, as in "800x600x2",
// is refused by the digit loop, which skips only the first one.
std::optional<std::pair<int, int>> parse_size(const std::string& text) {
    const std::size_t x = text.find_first_of("xX");
    // Both sides need at least one digit and at most five, so the largest value std::stoi can meet
    // is 99999 and it cannot overflow.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size() || x > 5 || text.size() - x - 1 > 5) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != x && (text[i] < '0' || text[i] > '9')) return std::nullopt;
    const int w = std::stoi(text.substr(0, x)), h = std::stoi(text.substr(x + 1));
    // Below 200 nothing reads; beyond 8192 no renderer makes the surface.
    if (w < 200 || h < 200 || w > 8192 || h > 8192) return std::nullopt;
    return std::pair{w, h};
}

namespace {

// An option given an empty value ("--storage ''") is a mistake, never a request for the default.
void refuse_empty_values(CLI::App& app) {
    // A CLI11 validator returns an empty string to accept a value and an error text to refuse it.
    const CLI::Validator non_empty([](std::string& v) { return v.empty() ? std::string("an empty value") : std::string(); },
                                   "", "NONEMPTY");
    for (CLI::Option* opt : app.get_options())
        if (opt->get_type_size_max() > 0) opt->check(non_empty);
    // The empty filter selects every declared subcommand. Calling get_subcommands without an
    // argument would give only those already parsed, which is none at this point.
    for (CLI::App* sub : app.get_subcommands({})) refuse_empty_values(*sub);
}

}  // namespace

// Runs in three stages: declare the options, let CLI11 parse, then check what it cannot. On a
// return of 2 the record may already be partly filled, so the caller should not go on with it.
int parse_options(int argc, const char* const* argv, Options& o, std::string& message) {
    // The years come from the model's constants, so the help text follows when that range changes.
    const std::string computed_years =
        std::to_string(model::kComputedYears.first) + "-" + std::to_string(model::kComputedYears.last);
    // The name and version are joined by literal concatenation, so both macros must stay string
    // literals.
    CLI::App app{KL_APP_NAME " " KL_VERSION " - a month-view Burmese lunisolar calendar for " + computed_years,
                 "kestrilune"};
    app.set_version_flag("--version", KL_APP_NAME " " KL_VERSION);
    app.footer(
        "Keys: Left/Right previous/next month, Page Up/Page Down previous/next year, Home today,\n"
        "      Space switch page, Backspace or Escape save and quit.\n"
        "Terminal: kestrilune month [YYYY-MM] [--marks]   kestrilune ics [YYYY] > year.ics\n"
        "          kestrilune day [YYYY-MM-DD] [--json]   kestrilune days START END [--json]\n"
        "          kestrilune find \"ME 1388 Nadaw full moon\" [--json]\n"
        "          Without a month, year or day: the clock's.");
    // An empty local means the option was not given, and its optional field then stays unset. That
    // reading holds because refuse_empty_values turns away an explicit empty value.
    std::string storage, today, link, script, dump, shot, size;
    app.add_option("--storage", storage, "Folder that holds Calendar.dat");
    app.add_option("--today", today, "Fix the clock's date (YYYY-MM-DD)");
    app.add_option("--link-url", link, "Address the link button opens (http or https)");
    app.add_option("--calendar", o.calendar, "auto (the default), tables (2011-2020) or computed (" + computed_years + ")");
    app.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    app.add_option("--size", size, "Logical size of the window or headless canvas, WxH (taller than wide: upright)");
    app.add_flag("--headless", o.headless, "Draw off-screen, without a display");
    app.add_option("--script", script, "Run a scenario file (implies --headless)");
    app.add_option("--frames", o.frames, "Frames to run after the scenario (default 1)")->check(CLI::Range(0, 10000000));
    app.add_option("--dump", dump, "Write the state as JSON at the end");
    app.add_option("--screenshot", shot, "Write the last frame as PNG at the end");
    app.add_option("--lang", o.lang, "Language: en (English) or my (Burmese); default from settings or locale");
    // This must precede the add_subcommand calls, because a CLI11 subcommand takes over its
    // parent's fallthrough setting when it is created.
    app.fallthrough();  // "month 2026-12 --calendar computed" as well as the options first
    // The subcommands share command_arg and json, which works because require_subcommand lets at
    // most one of them run. Their arguments are stored as typed; this function does not check them
    // as months, years or dates.
    auto* month = app.add_subcommand("month", "Print a month like cal, with its lunar days and holidays");
    month->add_option("month", o.command_arg, "YYYY-MM (default: the clock's month)");
    month->add_flag("--marks", o.marks, "Also print each day's marker");
    auto* ics = app.add_subcommand("ics", "Write a year's holidays and moon days as iCalendar");
    ics->add_option("year", o.command_arg, "YYYY (default: the clock's year)");
    auto* day = app.add_subcommand("day", "Print everything the calendar knows about one day");
    day->add_option("date", o.command_arg, "YYYY-MM-DD (default: today)");
    day->add_flag("--json", o.json, "Print one JSON object");
    auto* days = app.add_subcommand("days", "Print every day from START to END");
    days->add_option("start", o.command_arg, "YYYY-MM-DD")->required();
    days->add_option("end", o.command_arg2, "YYYY-MM-DD")->required();
    days->add_flag("--json", o.json, "One JSON object a line (JSON Lines)");
    auto* find = app.add_subcommand("find", "The Gregorian date of a Myanmar date, then the day's lines");
    find->add_option("myanmar-date", o.command_arg, "\"ME 1388 Nadaw full moon\", \"ME 1388 Tagu day 20\"")->required();
    find->add_flag("--json", o.json, "Print one JSON object");
    app.require_subcommand(0, 1);
    // This walks the options that exist at the time of the call, so it has to come after the last
    // declaration and before the parse.
    refuse_empty_values(app);

    // CLI11 reports help and version requests as exceptions derived from ParseError. Their
    // handlers must therefore stand before the general one, or --help would end with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        message = app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        message = KL_APP_NAME " " KL_VERSION;
        return 0;
    } catch (const CLI::ParseError& e) {
        message = report_line(one_line(e.what()) + " (see --help)");
        return 2;
    }
    if (month->parsed()) o.command = "month";
    if (ics->parsed()) o.command = "ics";
    if (day->parsed()) o.command = "day";
    if (days->parsed()) o.command = "days";
    if (find->parsed()) o.command = "find";
    if (!storage.empty()) o.storage = storage;
    if (!today.empty()) {
        o.today = parse_date(today);
        if (!o.today) {
            message = report_line("--today wants a date as YYYY-MM-DD, got \"") + one_line(today) + "\"";
            return 2;
        }
    }
    // A mistyped choice on the command line is refused; settings.json only warns (its default stands).
    if (std::string complaint; !o.calendar.empty() && !read_calendar_choice(o.calendar, "--calendar", complaint)) {
        message = report_line(complaint);
        return 2;
    }
    // Only success or failure matters here and the choice itself is dropped; the session reads
    // o.lang again when it picks the language.
    if (std::string complaint; !o.lang.empty() && !read_language_choice(o.lang, "--lang", complaint)) {
        message = report_line(complaint);
        return 2;
    }
    if (!size.empty()) {
        o.size = parse_size(size);
        if (!o.size) {
            message = report_line("--size wants WxH with each side 200 to 8192, got \"") + one_line(size) + "\"";
            return 2;
        }
    }
    if (!link.empty()) o.link_url = link;
    if (!script.empty()) {
        o.script = script;
        o.headless = true;
    }
    if (!dump.empty()) o.dump = dump;
    if (!shot.empty()) o.screenshot = shot;
    return -1;
}

}  // namespace kl

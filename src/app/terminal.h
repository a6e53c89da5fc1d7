// Terminal commands: "month YYYY-MM" prints a month like cal; "ics YYYY" writes iCalendar.
#pragma once

#include <ostream>

#include "app/options.h"
#include "core/language.h"
#include "app/settings_file.h"
#include "engine/report.h"

namespace kl {

// Colours `out` only when it is standard output on a terminal and NO_COLOR is not set. The
// calendar source is the window's: --calendar, else "calendar" of the settings, else auto.
// Every text is written in `lang`; what goes wrong is told to `report`, a line each.
int run_terminal_command(const Options& options, const SettingsFile* settings, Language lang, std::ostream& out,
                         const Reporter& report);
int run_terminal_command(const Options& options, const SettingsFile* settings, Language lang, std::ostream& out,
                         const Reporter& report, bool colour);
// Without settings: the language of --lang, else English.
int run_terminal_command(const Options& options, std::ostream& out, const Reporter& report);
int run_terminal_command(const Options& options, std::ostream& out, const Reporter& report, bool colour);

// `no_color` is the value of NO_COLOR, or null when it is not set.
bool wants_colour(bool is_terminal, const char* no_color);

}  // namespace kl

// Terminal commands: "month YYYY-MM" prints a month like cal; "ics YYYY" writes iCalendar.
#pragma once

#include <ostream>

#include "app/options.h"

namespace kl {

int run_terminal_command(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace kl

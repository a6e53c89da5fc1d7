#include "app/terminal.h"

namespace kl {

// FIXME: the month and ics printers are not written yet.
int run_terminal_command(const Options& options, std::ostream&, std::ostream& err) {
    err << "kestrilune: " << options.command << " is not available yet\n";
    return 2;
}

}  // namespace kl

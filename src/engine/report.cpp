/*
 * Joins line and newline first, so one fwrite call hands over both.
 */
#include "engine/report.h"

#include <cstdio>

namespace kl {

void report_to_stderr(const std::string& line) {
    const std::string whole = line + '\n';
    std::fwrite(whole.data(), 1, whole.size(), stderr);
}

}  // namespace kl

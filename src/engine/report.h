// Every line the calendar reports, to standard error or to whoever listens, begins with the
// one prefix that says whose line it is.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kl {

inline const std::string kReportPrefix = "kestrilune: ";

// `what` as a line of the calendar's report ("kestrilune: " + what).
inline std::string report_line(std::string_view what) { return kReportPrefix + std::string(what); }

// Whoever listens to the report: takes one whole line (with the prefix, without the newline).
using Reporter = std::function<void(const std::string&)>;

// Writes one line of the report, whole, to standard error: the desktop program's reporter,
// and the one of whoever was handed no other.
void report_to_stderr(const std::string& line);

}  // namespace kl

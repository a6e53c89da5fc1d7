// Every line the calendar reports, to standard error or to whoever listens, begins with the
// one prefix that says whose line it is.
#pragma once

#include <string>
#include <string_view>

namespace kl {

inline const std::string kReportPrefix = "kestrilune: ";

// `what` as a line of the calendar's report ("kestrilune: " + what).
inline std::string report_line(std::string_view what) { return kReportPrefix + std::string(what); }

// Writes one line of the report, whole, to standard error: the reporter of whoever was handed
// no other (the desktop program, its platform, a scene without a listener).
void report_to_stderr(const std::string& line);

}  // namespace kl

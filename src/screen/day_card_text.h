// The day card's lines in the current language, from what a calendar source knows about the
// date. The screen's card and "kestrilune day" print the same lines.
#pragma once

#include <string>
#include <vector>

#include "model/day_summary.h"

namespace kl {

// The Gregorian date with its weekday first; then the Myanmar date (or "No lunar data"), the
// sabbath, the kind of day, the naga's head, the Sasana year, the year's name, Mahabote,
// Nakhat, the astrological days, every label of the day and the observances of the second
// list. Facts that do not apply leave no line.
std::vector<std::string> day_card_lines(const model::DaySummary& day);

}  // namespace kl

// The day card's lines in a language, from what a calendar source knows about the
// date. The screen's card and "kestrilune day" print the same lines.
#pragma once

#include <string>
#include <vector>

#include "core/language.h"
#include "model/day_summary.h"

namespace kl {

// The Gregorian date with its weekday first; then the Myanmar date (or "No lunar data"), the
// sabbath, the kind of day, the naga's head, Mahabote, the Sasana year, the year's name,
// Nakhat, the astrological days, every label of the day and the observances of the second
// list. Facts that do not apply leave no line.
std::vector<std::string> day_card_lines(Language lang, const model::DaySummary& day);

// The same lines, each marked when it is short enough to share a row of the card with the
// next short one (the Sasana year, the year's name, Nakhat, the astrological days).
struct DayCardText {
    std::vector<std::string> lines;
    std::vector<bool> half;
};
DayCardText day_card_text(Language lang, const model::DaySummary& day);

}  // namespace kl

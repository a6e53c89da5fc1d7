// What a screen reader says for the month on the screen: each day cell named in full, the
// month's caption and its heading, in the current language, from the same cells and caption
// frames that the grid paints (so the words cannot disagree with the picture).
#pragma once

#include <string>

#include "core/language.h"
#include "model/month_cells.h"

namespace kl {

// Cell k (1..37): "Friday, 25 December 2026, Nadaw waning 1, Christmas Day, public holiday".
// A neighbouring month's day says so; on the marker page the naga's head and the kind of day
// follow the lunar day. Today is not in the words (the page marks it as the current date).
std::string cell_name(Language lang, const model::MonthCells& month, int k, bool marker_page);

// "December 2026": the Gregorian captions.
std::string month_heading(Language lang, const model::MonthCells& month);

// "December 2026, ME 1388, Tazaungmon–Nadaw": every caption the header shows.
std::string month_caption(Language lang, const model::MonthCells& month);

}  // namespace kl

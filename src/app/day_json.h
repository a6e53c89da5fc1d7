// A day as one JSON object, for scripts ("kestrilune day --json", "days --json", "find
// --json"). Names are English whatever the language; the texts of `labels` and
// `observances` are in `lang`.
#pragma once

#include <string>

#include "core/language.h"
#include "model/day_summary.h"

namespace kl {

// One line, without its newline. Keys: date, weekday, myanmar {year, month, phase,
// fortnight_day, day, month_length}, sasana_year, year_name, mahabote, nakhat, sabbath,
// yatyaza, pyathada, naga, astro, labels [{text, public_holiday}], observances. A value the
// source does not know is null (a day without lunar data has no Myanmar date).
std::string day_json(Language lang, const model::DaySummary& day);

// "YYYY-MM-DD".
std::string iso_date(const Date& d);

}  // namespace kl

// The calendar and language settings as the command line, settings.json and the page give
// them: one reading and one wording for a bad value, wherever it came from. The command line
// refuses it; the others warn and take the next choice.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/language.h"
#include "model/calendar_range.h"

namespace kl {

// "auto", "tables" or "computed"; otherwise nothing, with `complaint` saying so for `where`
// ("--calendar", "calendar in settings.json").
std::optional<model::CalendarChoice> read_calendar_choice(std::string_view text, std::string_view where,
                                                          std::string& complaint);

// "en" or "my"; otherwise nothing, with `complaint` saying so for `where` ("--lang",
// "language in settings.json").
std::optional<Language> read_language_choice(std::string_view text, std::string_view where, std::string& complaint);

}  // namespace kl

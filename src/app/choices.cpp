/*
 * Hands each setting's text to its parser and, when the parser refuses it, builds the complaint
 * from the caller's name for the place and the refused text; after a successful parse `complaint`
 * keeps whatever it held before.
 */
#include "app/choices.h"

#include "engine/one_line.h"

namespace kl {

std::optional<model::CalendarChoice> read_calendar_choice(std::string_view text, std::string_view where,
                                                          std::string& complaint) {
    std::optional<model::CalendarChoice> choice = model::parse_calendar_choice(text);
    if (!choice)
        complaint = std::string(where) + " wants auto, tables or computed, got \"" + one_line(text) + "\"";
    return choice;
}

std::optional<Language> read_language_choice(std::string_view text, std::string_view where, std::string& complaint) {
    std::optional<Language> language = parse_language(text);
    if (!language) complaint = std::string(where) + " wants en or my, got \"" + one_line(text) + "\"";
    return language;
}

}  // namespace kl

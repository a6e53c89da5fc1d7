// Reading a JSON document that the calendar keeps (Calendar.dat, settings.json) strictly: one
// value and nothing after it, no NUL, no object with a key twice (a reader could take either),
// nesting no deeper than `max_depth`. A pass over the text comes first, so that a hostile file
// costs no more than reading it.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kl {

// The document, or nothing with `fault` saying why in a few words (`too_deep` for nesting past
// `max_depth`).
std::optional<nlohmann::json> parse_strict_json(const std::string& text, int max_depth, const char* too_deep,
                                                std::string& fault);

// A name taken from a file, quoted for a message (bytes that are not UTF-8 replaced).
std::string quoted_json(const std::string& name);

}  // namespace kl

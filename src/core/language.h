// The language the calendar speaks: decided once at the edge (option, setting, locale) and
// handed to whatever draws or writes text.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kl {

enum class Language { en, my };
inline constexpr std::size_t kLanguages = 2;

constexpr std::string_view language_code(Language language) { return language == Language::my ? "my" : "en"; }

constexpr std::optional<Language> parse_language(std::string_view code) {
    if (code == "en") return Language::en;
    if (code == "my") return Language::my;
    return std::nullopt;
}

}  // namespace kl

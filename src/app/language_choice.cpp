/*
 * Settles the language by trying one source after another until a usable value turns up.
 * Complaints about bad values are collected on the way and reported last, because each line names
 * the language finally taken. The environment is reached through a function pointer, so a caller
 * can supply a lookup of its own.
 */
#include "app/language_choice.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/choices.h"
#include "engine/report.h"

namespace kl {

const char* process_environment(const char* name) { return std::getenv(name); }

std::optional<Language> locale_language(EnvLookup env) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = env(name);
        if (value == nullptr || *value == '\0') continue;
        // The language part ends at the territory, the codeset or the modifier: my_MM.UTF-8.
        const std::string_view v(value);
        // The third character must end the language part, so "myv_RU" is not taken for Burmese.
        const bool burmese = v.starts_with("my") && (v.size() == 2 || v[2] == '_' || v[2] == '.' || v[2] == '@');
        // The first non-empty variable settles it even for other languages: LC_ALL=fr_FR gives
        // English although LANG is my_MM.
        return burmese ? Language::my : Language::en;
    }
    return std::nullopt;
}

Language choose_language(const std::string& option, const SettingsFile& settings, const Reporter& report,
                         EnvLookup env) {
    // A bad value's line says which language is taken in its place.
    std::vector<std::string> complaints;
    const auto read = [&complaints](std::string_view text, std::string_view where) {
        std::string complaint;
        std::optional<Language> language = read_language_choice(text, where, complaint);
        if (!language) complaints.push_back(complaint);
        return language;
    };
    std::optional<Language> chosen;
    if (!option.empty()) chosen = read(option, "--lang");
    // A bad --lang also lands here, so one call can report two complaints.
    if (!chosen)
        if (auto value = settings.text("language")) chosen = read(*value, "language in settings.json");
    const Language language = chosen ? *chosen : locale_language(env).value_or(Language::en);
    for (const std::string& complaint : complaints)
        report(report_line(complaint + "; using " + std::string(language_code(language))));
    return language;
}

}  // namespace kl

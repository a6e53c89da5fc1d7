#include "app/language_choice.h"

#include <cstdlib>

#include "engine/one_line.h"
#include "engine/report.h"

namespace kl {

const char* process_environment(const char* name) { return std::getenv(name); }

std::optional<Language> locale_language(EnvLookup env) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = env(name);
        if (value == nullptr || *value == '\0') continue;
        // The language part ends at the territory, the codeset or the modifier: my_MM.UTF-8.
        const std::string_view v(value);
        const bool burmese = v.starts_with("my") && (v.size() == 2 || v[2] == '_' || v[2] == '.' || v[2] == '@');
        return burmese ? Language::my : Language::en;
    }
    return std::nullopt;
}

Language choose_language(const std::string& option, const SettingsFile& settings, const Reporter& report,
                                 EnvLookup env) {
    if (!option.empty()) {
        if (auto l = images::parse_language(option)) return *l;
        report(report_line("ignoring --lang \"") + one_line(option) + "\": the languages are en and my");
    }
    if (auto value = settings.text("language")) {
        if (auto l = images::parse_language(*value)) return *l;
        report(report_line("ignoring language \"") + one_line(*value) + "\" in settings.json: the languages are en and my");
    }
    return locale_language(env).value_or(Language::en);
}

}  // namespace kl

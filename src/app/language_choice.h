// Which language the calendar speaks: --lang, else "language" in settings.json, else the
// locale, else English. A bad value is reported in one line (as the command line words it)
// and counts as not given.
#pragma once

#include <optional>
#include <string>

#include "app/settings_file.h"
#include "core/language.h"

namespace kl {

// Looks up an environment variable; null when it is not set.
using EnvLookup = const char* (*)(const char* name);
const char* process_environment(const char* name);  // std::getenv

// The locale's language: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// decides, Burmese when its language is "my" (my, my_MM.UTF-8); empty optional when none is set.
std::optional<Language> locale_language(EnvLookup env);

// `option` is the --lang value, empty when not given.
Language choose_language(const std::string& option, const SettingsFile& settings, const Reporter& report,
                         EnvLookup env);

}  // namespace kl

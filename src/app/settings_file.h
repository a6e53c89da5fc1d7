// "settings.json" in the storage folder: read once, each key asked for on its own. A missing
// file has no keys; a damaged one is reported once and has no keys either.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/report.h"
#include "engine/services.h"

namespace kl {

class SettingsFile {
public:
    SettingsFile(Storage& storage, const Reporter& report);

    // The key's text; empty optional when absent, or when it is not a text (reported).
    std::optional<std::string> text(std::string_view key) const;

private:
    nlohmann::json doc_;
    Reporter report_;
};

}  // namespace kl

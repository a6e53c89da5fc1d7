#include "app/settings_file.h"

#include "engine/one_line.h"

namespace kl {

SettingsFile::SettingsFile(Storage& storage, const Reporter& report) : doc_(nlohmann::json::object()), report_(report) {
    if (!storage.exists("settings.json")) return;
    std::string error;
    auto text = storage.read("settings.json", error);
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text || doc.is_discarded() || !doc.is_object()) {
        report_("kestrilune: ignoring " + one_line(storage.path_of("settings.json").string()) + ": not a JSON object");
        return;
    }
    doc_ = std::move(doc);
}

std::optional<std::string> SettingsFile::text(std::string_view key) const {
    auto it = doc_.find(key);
    if (it == doc_.end()) return std::nullopt;
    if (!it->is_string()) {
        report_("kestrilune: ignoring " + one_line(key) + " in settings.json: not a text");
        return std::nullopt;
    }
    return it->get<std::string>();
}

}  // namespace kl

#include "app/settings_file.h"

#include "engine/one_line.h"
#include "engine/report.h"
#include "state/strict_json.h"

namespace kl {

namespace {

// A few short keys; far more is not a settings file.
constexpr std::size_t kMaxSettingsSize = 64 * 1024;
constexpr int kMaxSettingsDepth = 4;

}  // namespace

SettingsFile::SettingsFile(Storage& storage, const Reporter& report) : doc_(nlohmann::json::object()), report_(report) {
    if (!storage.exists("settings.json")) return;
    std::string error;
    auto text = storage.read("settings.json", error);
    // As strict as Calendar.dat: a hostile file costs no more than reading it, and a key given
    // twice is not silently one of them.
    std::string fault;
    std::optional<nlohmann::json> doc;
    if (!text)
        fault = one_line(error);
    else if (text->size() > kMaxSettingsSize)
        fault = "larger than a settings file";
    else
        doc = parse_strict_json(*text, kMaxSettingsDepth, "nested deeper than settings", fault);
    if (doc && !doc->is_object()) {
        doc.reset();
        fault = "not a JSON object";
    }
    if (!doc) {
        report_(report_line("ignoring ") + one_line(storage.path_of("settings.json").string()) + ": " + fault);
        return;
    }
    doc_ = std::move(*doc);
}

std::optional<std::string> SettingsFile::text(std::string_view key) const {
    auto it = doc_.find(key);
    if (it == doc_.end()) return std::nullopt;
    if (!it->is_string()) {
        report_(report_line("ignoring ") + one_line(key) + " in settings.json: not a text");
        return std::nullopt;
    }
    return it->get<std::string>();
}

}  // namespace kl

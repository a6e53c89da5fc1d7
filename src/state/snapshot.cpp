#include "state/snapshot.h"

#include <cmath>
#include <set>

#include "state/element_json.h"

namespace kl {

using nlohmann::json;

namespace {

constexpr double kPositionLimit = 100000;
constexpr std::size_t kTextLimit = 256;

std::string snapshot_error(const std::string& where, const std::string& what) { return where + ": " + what; }

bool read_int(const json& j, const char* key, int lo, int hi, int& out, std::string& error, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return error = snapshot_error(where, std::string("missing \"") + key + "\""), false;
    if (!it->is_number_integer())
        return error = snapshot_error(where, std::string("\"") + key + "\" is not a whole number"), false;
    long long v = it->get<long long>();
    if (v < lo || v > hi)
        return error = snapshot_error(where, std::string("\"") + key + "\" out of range"), false;
    out = static_cast<int>(v);
    return true;
}

bool read_double(const json& j, const char* key, double lo, double hi, double& out, std::string& error,
                 const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return error = snapshot_error(where, std::string("missing \"") + key + "\""), false;
    if (!it->is_number()) return error = snapshot_error(where, std::string("\"") + key + "\" is not a number"), false;
    double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
        return error = snapshot_error(where, std::string("\"") + key + "\" out of range"), false;
    out = v;
    return true;
}

bool read_rgb_value(const json& v, Rgb& out) {
    if (!v.is_array() || v.size() != 3) return false;
    int c[3];
    for (int i = 0; i < 3; ++i) {
        if (!v[i].is_number_integer()) return false;
        long long x = v[i].get<long long>();
        if (x < 0 || x > 255) return false;
        c[i] = static_cast<int>(x);
    }
    out = {c[0], c[1], c[2]};
    return true;
}

bool read_rgb(const json& j, const char* key, Rgb& out, std::string& error, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return error = snapshot_error(where, std::string("missing \"") + key + "\""), false;
    if (!read_rgb_value(*it, out))
        return error = snapshot_error(where, std::string("\"") + key + "\" is not a colour"), false;
    return true;
}

// Reads an element's own fields from JSON; with `apply` false it only checks them.
class FieldReader final : public FieldVisitor {
public:
    FieldReader(const json& j, bool apply, std::string& error, std::string where)
        : j_(j), apply_(apply), error_(error), where_(std::move(where)) {}
    bool ok() const { return ok_; }

    void field(std::string_view name, int& v, int lo, int hi) override {
        int tmp;
        if (ok_ && (ok_ = read_int(j_, std::string(name).c_str(), lo, hi, tmp, error_, where_)) && apply_) v = tmp;
        ++count_;
    }
    void field(std::string_view name, double& v, double lo, double hi) override {
        double tmp;
        if (ok_ && (ok_ = read_double(j_, std::string(name).c_str(), lo, hi, tmp, error_, where_)) && apply_) v = tmp;
        ++count_;
    }
    void field(std::string_view name, Rgb& v) override {
        Rgb tmp;
        if (ok_ && (ok_ = read_rgb(j_, std::string(name).c_str(), tmp, error_, where_)) && apply_) v = tmp;
        ++count_;
    }
    void field(std::string_view name, std::string& v) override {
        ++count_;
        if (!ok_) return;
        auto it = j_.find(std::string(name));
        if (it == j_.end() || !it->is_string() || it->get_ref<const std::string&>().size() > kTextLimit) {
            ok_ = false;
            error_ = snapshot_error(where_, "\"" + std::string(name) + "\" is not a short text");
            return;
        }
        if (apply_) v = it->get<std::string>();
    }
    std::size_t count() const { return count_; }

private:
    const json& j_;
    bool apply_;
    std::string& error_;
    std::string where_;
    bool ok_ = true;
    std::size_t count_ = 0;
};

struct ElementValues {
    double x, y, opacity, xscale, yscale;
    int frame;
    Rgb tint;
};

bool read_element(Element& e, const json& j, bool apply, std::string& error) {
    const std::string where = "element " + e.id();
    if (!j.is_object()) return error = snapshot_error(where, "not an object"), false;
    ElementValues v{};
    int frames = e.strip() ? e.strip()->frames : 1;
    if (!read_double(j, "x", -kPositionLimit, kPositionLimit, v.x, error, where)) return false;
    if (!read_double(j, "y", -kPositionLimit, kPositionLimit, v.y, error, where)) return false;
    if (!read_int(j, "frame", 0, frames - 1, v.frame, error, where)) return false;
    if (!read_rgb(j, "tint", v.tint, error, where)) return false;
    if (!read_double(j, "opacity", 0, 1, v.opacity, error, where)) return false;
    auto scale = j.find("scale");
    if (scale == j.end() || !scale->is_array() || scale->size() != 2 || !(*scale)[0].is_number() ||
        !(*scale)[1].is_number())
        return error = snapshot_error(where, "\"scale\" is not a pair of numbers"), false;
    v.xscale = (*scale)[0].get<double>();
    v.yscale = (*scale)[1].get<double>();
    for (double s : {v.xscale, v.yscale})
        if (!std::isfinite(s) || s <= 0 || s > 100) return error = snapshot_error(where, "\"scale\" out of range"), false;
    auto fields = j.find("fields");
    if (fields == j.end() || !fields->is_object())
        return error = snapshot_error(where, "\"fields\" missing"), false;
    FieldReader reader(*fields, apply, error, where);
    e.fields(reader);
    if (!reader.ok()) return false;
    if (fields->size() != reader.count()) return error = snapshot_error(where, "unknown fields"), false;
    if (apply) {
        e.x = v.x;
        e.y = v.y;
        e.frame = v.frame;
        e.tint = v.tint;
        e.opacity = v.opacity;
        e.xscale = v.xscale;
        e.yscale = v.yscale;
    }
    return true;
}

bool read_shared(const json& j, SharedState& s, std::string& error) {
    const std::string where = "shared";
    if (!j.is_object()) return error = "\"shared\" missing", false;
    return read_int(j, "year", 2011, 2020, s.year, error, where) && read_int(j, "month", 1, 12, s.month, error, where) &&
           read_int(j, "change", 0, 1, s.change, error, where) && read_int(j, "Ctrl", 0, 1, s.Ctrl, error, where) &&
           read_int(j, "menu", 0, 1, s.menu, error, where) &&
           read_int(j, "changecolor", 0, 1, s.changecolor, error, where) &&
           read_int(j, "Show_page", 0, 1, s.Show_page, error, where) &&
           read_int(j, "ChoiceTF", 0, 1, s.ChoiceTF, error, where) &&
           read_rgb(j, "c_Menucolor", s.c_Menucolor, error, where) &&
           read_rgb(j, "c_MenuTextcolor", s.c_MenuTextcolor, error, where) &&
           read_rgb(j, "c_EDcolor", s.c_EDcolor, error, where);
}

}  // namespace

std::string snapshot_text(Scene& scene) {
    json doc;
    doc["format"] = "kestrilune-state";
    doc["version"] = kStateVersion;
    doc["shared"] = shared_json(scene.shared);
    json elements = json::array();
    for (auto& e : scene.elements()) elements.push_back(element_json(*e, false));
    doc["elements"] = std::move(elements);
    return doc.dump(1) + "\n";
}

bool restore_snapshot(Scene& scene, const std::string& text, std::string& error) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return error = "not a JSON document", false;
    if (!doc.is_object()) return error = "not a saved state", false;
    auto format = doc.find("format");
    if (format == doc.end() || *format != "kestrilune-state") return error = "not a saved state", false;
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || *version != kStateVersion)
        return error = "written by another version", false;

    SharedState shared = scene.shared;
    auto sj = doc.find("shared");
    if (sj == doc.end() || !read_shared(*sj, shared, error)) {
        if (error.empty()) error = "\"shared\" missing";
        return false;
    }

    auto ej = doc.find("elements");
    if (ej == doc.end() || !ej->is_array()) return error = "\"elements\" missing", false;
    const auto& elements = scene.elements();
    if (ej->size() != elements.size()) return error = "the elements do not match this calendar", false;
    // Elements are matched by id; every one of the calendar must appear exactly once.
    std::vector<const json*> by_index(elements.size(), nullptr);
    for (const json& item : *ej) {
        auto id = item.is_object() ? item.find("id") : item.end();
        if (!item.is_object() || id == item.end() || !id->is_string())
            return error = "an element without an id", false;
        Element* e = scene.find(id->get_ref<const std::string&>());
        if (e == nullptr) return error = "unknown element " + id->get<std::string>(), false;
        if (by_index[e->index()] != nullptr) return error = "element " + e->id() + " appears twice", false;
        by_index[e->index()] = &item;
    }
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (!read_element(*elements[i], *by_index[i], false, error)) return false;

    // Everything checked: apply.
    scene.shared = shared;
    for (std::size_t i = 0; i < elements.size(); ++i) read_element(*elements[i], *by_index[i], true, error);
    return true;
}

bool save_state(Scene& scene) {
    Storage* storage = scene.services().storage;
    if (storage == nullptr) return false;
    std::string error;
    if (!storage->write(kStateFile, snapshot_text(scene), error)) {
        scene.report("kestrilune: could not save " + storage->path_of(kStateFile).string() + ": " + error);
        return false;
    }
    return true;
}

void restore_or_save(Scene& scene) {
    Storage* storage = scene.services().storage;
    if (storage == nullptr) return;
    if (!storage->exists(kStateFile)) {
        save_state(scene);
        return;
    }
    std::string error;
    std::optional<std::string> text = storage->read(kStateFile, error);
    if (text && restore_snapshot(scene, *text, error)) return;
    std::string aside_error;
    std::string kept = storage->set_aside(kStateFile, kDamagedStateFile, aside_error)
                           ? "kept as " + storage->path_of(kDamagedStateFile).string()
                           : "could not keep it aside: " + aside_error;
    scene.report("kestrilune: saved state " + storage->path_of(kStateFile).string() + " unusable (" + error +
                 "); " + kept + "; starting fresh");
    // Only write the fresh state when the damaged file is safely out of the way.
    if (!storage->exists(kStateFile)) save_state(scene);
}

void install_save_hook(Scene& scene) {
    scene.set_save_hook([](Scene& s) { save_state(s); });
}

}  // namespace kl

#include "state/snapshot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/one_line.h"
#include "engine/report.h"
#include "model/calendar_range.h"
#include "state/element_json.h"
#include "state/strict_json.h"

namespace kl {

using nlohmann::json;

namespace {

constexpr double kPositionLimit = 100000;
// The calendar draws every element at its strip's own scale. A saved scale may differ from it
// by this factor (a later catalogue may draw a strip a little larger or smaller), never so
// far that a frame costs more than a few canvases of pixels.
constexpr double kScaleFactor = 4;
// A saved state nests four deep (document, element list, element, fields or colour).
constexpr int kMaxDepth = 8;
constexpr std::size_t kTextLimit = 256;
constexpr int kMaxDamagedCopies = 1000;

std::string quoted(const std::string& name) { return quoted_json(name); }

bool fail(std::string& error, const std::string& where, const std::string& what) {
    error = where.empty() ? what : where + ": " + what;
    return false;
}

// Every key of `j` must be one that `expected` has: a file with more than this calendar
// writes comes from something else.
bool only_known_keys(const json& j, const json& expected, std::string& error, const std::string& where) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!expected.contains(it.key())) return fail(error, where, "unknown field " + quoted(it.key()));
    return true;
}

// The field `key` of `j`, with `name` the key as the lines quote it; null, said, when missing.
const json* field(const json& j, std::string_view key, std::string& name, std::string& error, const std::string& where) {
    name = "\"" + std::string(key) + "\"";
    auto it = j.find(key);
    if (it == j.end()) {
        fail(error, where, "missing " + name);
        return nullptr;
    }
    return &*it;
}

// A whole number from `lo` to `hi`; an unsigned value above the signed range must not wrap
// into it.
bool whole_in_range(const json& v, long long lo, long long hi) {
    if (v.is_number_unsigned()) {
        const unsigned long long u = v.get<unsigned long long>();
        return hi >= 0 && u <= static_cast<unsigned long long>(hi) && (lo <= 0 || u >= static_cast<unsigned long long>(lo));
    }
    const long long n = v.get<long long>();
    return n >= lo && n <= hi;
}

bool read_int(const json& j, std::string_view key, int lo, int hi, int& out, std::string& error,
              const std::string& where) {
    std::string name;
    const json* v = field(j, key, name, error, where);
    if (v == nullptr) return false;
    if (!v->is_number_integer()) return fail(error, where, name + " is not a whole number");
    if (!whole_in_range(*v, lo, hi)) return fail(error, where, name + " out of range");
    out = v->get<int>();
    return true;
}

bool read_number(const json& v, double lo, double hi, double& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) return false;
    out = d;
    return true;
}

bool read_double(const json& j, std::string_view key, double lo, double hi, double& out, std::string& error,
                 const std::string& where) {
    std::string name;
    const json* v = field(j, key, name, error, where);
    if (v == nullptr) return false;
    if (!v->is_number()) return fail(error, where, name + " is not a number");
    if (!read_number(*v, lo, hi, out)) return fail(error, where, name + " out of range");
    return true;
}

bool read_rgb(const json& j, std::string_view key, Rgb& out, std::string& error, const std::string& where) {
    std::string name;
    const json* colour = field(j, key, name, error, where);
    if (colour == nullptr) return false;
    if (!colour->is_array() || colour->size() != 3) return fail(error, where, name + " is not a colour");
    int c[3];
    for (int i = 0; i < 3; ++i) {
        const json& v = (*colour)[i];
        if (!v.is_number_integer()) return fail(error, where, name + " is not a colour");
        if (!whole_in_range(v, 0, 255)) return fail(error, where, name + " channel out of range");
        c[i] = v.get<int>();
    }
    out = {c[0], c[1], c[2]};
    return true;
}

// Reads an element's own fields; with `apply` false it only checks them. Every field that the
// element has must be present, and nothing else.
class FieldReader final : public FieldVisitor {
public:
    FieldReader(const json& j, bool apply, std::string& error, const std::string& where)
        : j_(j), apply_(apply), error_(error), where_(where) {}

    bool finish() {
        if (!ok_) return false;
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (!seen_.contains(it.key())) return fail(error_, where_, "unknown field " + quoted(it.key()));
        return true;
    }

    void field(std::string_view name, int& v, int lo, int hi) override {
        int tmp;
        if (visit(name) && (ok_ = read_int(j_, name, lo, hi, tmp, error_, where_)) && apply_) v = tmp;
    }
    void field(std::string_view name, double& v, double lo, double hi) override {
        double tmp;
        if (visit(name) && (ok_ = read_double(j_, name, lo, hi, tmp, error_, where_)) && apply_) v = tmp;
    }
    void field(std::string_view name, Rgb& v) override {
        Rgb tmp;
        if (visit(name) && (ok_ = read_rgb(j_, name, tmp, error_, where_)) && apply_) v = tmp;
    }
    void field(std::string_view name, std::string& v) override {
        if (!visit(name)) return;
        auto it = j_.find(name);
        if (it == j_.end() || !it->is_string() || it->get_ref<const std::string&>().size() > kTextLimit) {
            ok_ = fail(error_, where_, "\"" + std::string(name) + "\" is not a short text");
            return;
        }
        if (apply_) v = it->get<std::string>();
    }

private:
    bool visit(std::string_view name) {
        seen_.emplace(name);
        return ok_;
    }

    const json& j_;
    bool apply_;
    std::string& error_;
    const std::string& where_;
    bool ok_ = true;
    std::set<std::string, std::less<>> seen_;
};

struct ElementValues {
    double x = 0, y = 0, opacity = 1, xscale = 1, yscale = 1;
    int frame = 0;
    Rgb tint;
};

bool read_element(Element& e, const json& j, bool apply, std::string& error) {
    const std::string where = "element " + e.id();
    if (!only_known_keys(j, element_json(e, false), error, where)) return false;
    ElementValues v;
    int frames = e.strip() ? e.strip()->frames : 1;
    if (!read_double(j, "x", -kPositionLimit, kPositionLimit, v.x, error, where)) return false;
    if (!read_double(j, "y", -kPositionLimit, kPositionLimit, v.y, error, where)) return false;
    if (!read_int(j, "frame", 0, std::max(frames - 1, 0), v.frame, error, where)) return false;
    if (!read_rgb(j, "tint", v.tint, error, where)) return false;
    if (!read_double(j, "opacity", 0, 1, v.opacity, error, where)) return false;
    auto scale = j.find("scale");
    if (scale == j.end() || !scale->is_array() || scale->size() != 2)
        return fail(error, where, "\"scale\" is not a pair of numbers");
    const double own_x = e.strip() ? e.strip()->scale_x : 1.0, own_y = e.strip() ? e.strip()->scale_y : 1.0;
    if (!read_number((*scale)[0], own_x / kScaleFactor, own_x * kScaleFactor, v.xscale) ||
        !read_number((*scale)[1], own_y / kScaleFactor, own_y * kScaleFactor, v.yscale))
        return fail(error, where, "\"scale\" out of range");
    auto fields = j.find("fields");
    if (fields == j.end() || !fields->is_object()) return fail(error, where, "\"fields\" missing");
    FieldReader reader(*fields, apply, error, where);
    e.fields(reader);
    if (!reader.finish()) return false;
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
    if (!j.is_object()) return fail(error, "", "\"shared\" is not an object");
    if (!only_known_keys(j, shared_json(SharedState{}), error, where)) return false;
    // A year of either source is read; the restore holds it to the source in use.
    return read_int(j, "year", model::kComputedYears.first, model::kComputedYears.last, s.year, error, where) &&
           read_int(j, "month", 1, 12, s.month, error, where) && read_int(j, "change", 0, 1, s.change, error, where) &&
           read_int(j, "Ctrl", 0, 1, s.Ctrl, error, where) && read_int(j, "menu", 0, 1, s.menu, error, where) &&
           read_int(j, "changecolor", 0, 1, s.changecolor, error, where) &&
           read_int(j, "Show_page", 0, 1, s.Show_page, error, where) &&
           read_int(j, "ChoiceTF", 0, 1, s.ChoiceTF, error, where) &&
           read_rgb(j, "c_Menucolor", s.c_Menucolor, error, where) &&
           read_rgb(j, "c_MenuTextcolor", s.c_MenuTextcolor, error, where) &&
           read_rgb(j, "c_EDcolor", s.c_EDcolor, error, where);
}

json document_shape() {
    return json{{"format", 0}, {"version", 0}, {"shared", 0}, {"elements", 0}};
}

}  // namespace

std::string snapshot_text(Scene& scene) {
    json doc;
    doc["format"] = "kestrilune-state";
    doc["version"] = kStateVersion;
    doc["shared"] = shared_json(scene.shared);
    json elements = json::array();
    for (auto& e : scene.elements())
        if (e->saved()) elements.push_back(element_json(*e, false));
    doc["elements"] = std::move(elements);
    // A text field with bytes that are not UTF-8 must not make the save throw.
    return doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

bool restore_snapshot(Scene& scene, const std::string& text, std::string& error) {
    std::string fault;
    std::optional<json> parsed = parse_strict_json(text, kMaxDepth, "nested deeper than a saved state", fault);
    if (!parsed) return fail(error, "", fault);
    json doc = std::move(*parsed);
    if (!doc.is_object()) return fail(error, "", "not a saved state");
    auto format = doc.find("format");
    if (format == doc.end() || *format != "kestrilune-state") return fail(error, "", "not a saved state");
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || *version != kStateVersion)
        return fail(error, "", "written by another version");
    if (!only_known_keys(doc, document_shape(), error, "")) return false;

    SharedState shared = scene.shared;
    auto sj = doc.find("shared");
    if (sj == doc.end()) return fail(error, "", "\"shared\" missing");
    if (!read_shared(*sj, shared, error)) return false;

    auto ej = doc.find("elements");
    if (ej == doc.end() || !ej->is_array()) return fail(error, "", "\"elements\" missing");
    const auto& elements = scene.elements();
    // Elements are matched by id; every one of the calendar must appear exactly once.
    std::vector<const json*> by_index(elements.size(), nullptr);
    for (const json& item : *ej) {
        auto id = item.is_object() ? item.find("id") : item.end();
        if (!item.is_object() || id == item.end() || !id->is_string())
            return fail(error, "", "an element without an id");
        Element* e = scene.find(id->get_ref<const std::string&>());
        // An element that is never saved is as foreign to the file as an unknown one.
        if (e != nullptr && !e->saved()) e = nullptr;
        if (e == nullptr) return fail(error, "", "unknown element " + quoted(id->get<std::string>().substr(0, 40)));
        if (by_index[e->index()] != nullptr) return fail(error, "", "element " + e->id() + " appears twice");
        by_index[e->index()] = &item;
    }
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (by_index[i] == nullptr && elements[i]->saved())
            return fail(error, "", "element " + elements[i]->id() + " missing");
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (by_index[i] != nullptr && !read_element(*elements[i], *by_index[i], false, error)) return false;

    // Everything checked: apply. A month the source does not hold shows its nearest end.
    const YearMonth held = model::held_to(scene.settings.calendar, {shared.year, shared.month});
    if (!(held == YearMonth{shared.year, shared.month})) {
        shared.year = held.year;
        shared.month = held.month;
        shared.change = 1;
    }
    scene.shared = shared;
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (by_index[i] != nullptr) read_element(*elements[i], *by_index[i], true, error);
    return true;
}

namespace {

// What the run knows about its file: whether saves may replace it. A failing save is told at
// every save point; the scene tells each line once a run.
struct StateFile {
    bool keep_untouched = false;

    bool save(Scene& scene) {
        Storage* storage = scene.services().storage;
        if (storage == nullptr || keep_untouched) return true;
        std::string error;
        if (storage->write(kStateFile, snapshot_text(scene), error)) return true;
        scene.report(report_line("could not save ") + one_line(storage->path_of(kStateFile).string()) + ": " +
                     one_line(error));
        return false;
    }
};

}  // namespace

void restore_or_save(Scene& scene) {
    auto file = std::make_shared<StateFile>();
    scene.set_save_hook([file](Scene& s) { return file->save(s); });
    Storage* storage = scene.services().storage;
    if (storage == nullptr) return;
    if (!storage->exists(kStateFile)) {
        scene.save_state();
        return;
    }
    const std::string path = one_line(storage->path_of(kStateFile).string());
    std::string error;
    bool denied = false;
    std::optional<std::string> text = storage->read(kStateFile, error, denied);
    if (denied) {
        // Nothing says it is damaged: it stays for a run that may read it.
        file->keep_untouched = true;
        scene.report(report_line("saved state ") + path + " cannot be read (" + one_line(error) +
                     "); left as it is; this run starts fresh and does not save");
        return;
    }
    if (text && restore_snapshot(scene, *text, error)) return;

    // Keep the damaged file under the first free name; earlier ones stay as they are.
    std::string aside = kDamagedStateFile;
    for (int n = 2; storage->exists(aside) && n <= kMaxDamagedCopies; ++n)
        aside = std::string(kDamagedStateFile) + "." + std::to_string(n);
    std::string aside_error;
    bool kept = !storage->exists(aside) && storage->set_aside(kStateFile, aside, aside_error);
    if (!kept && aside_error.empty()) aside_error = "too many damaged copies";
    scene.report(report_line("saved state ") + path + " unusable (" + one_line(error) + "); " +
                 (kept ? "kept as " + one_line(storage->path_of(aside).string()) + "; starting fresh"
                       : "could not keep it aside (" + one_line(aside_error) + "); starting fresh without saving"));
    // Only a file safely out of the way may be replaced, by this save and every later one.
    file->keep_untouched = !kept || storage->exists(kStateFile);
    scene.save_state();
}

}  // namespace kl

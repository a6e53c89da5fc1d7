/*
 * Converts the shared record and single elements into JSON values. element_json writes the members
 * that elements have in common itself, then hands a FieldWriter to the element's own fields
 * method, which calls back for each field it exposes. Doubles go through number_json on both
 * paths.
 */
#include "state/element_json.h"

#include <cmath>

namespace kl {

using nlohmann::json;

json number_json(double v) {
    // The limit of 1e15 keeps the cast within long long and in the range where a double holds
    // whole numbers exactly: 90.0 becomes 90, while 0.3 and 1e15 stay doubles.
    if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 1e15) return static_cast<long long>(v);
    return v;
}

json rgb_json(const Rgb& c) { return json::array({c.r, c.g, c.b}); }

json shared_json(const SharedState& s) {
    return json{{"year", s.year},
                {"month", s.month},
                {"change", s.change},
                {"Ctrl", s.Ctrl},
                {"menu", s.menu},
                {"changecolor", s.changecolor},
                {"Show_page", s.Show_page},
                {"ChoiceTF", s.ChoiceTF},
                {"c_Menucolor", rgb_json(s.c_Menucolor)},
                {"c_MenuTextcolor", rgb_json(s.c_MenuTextcolor)},
                {"c_EDcolor", rgb_json(s.c_EDcolor)}};
}

namespace {

class FieldWriter final : public FieldVisitor {
public:
    explicit FieldWriter(json& out) : out_(out) {}
    // The two bounds are ignored here: the value is written as it is, not clamped.
    void field(std::string_view name, int& v, int, int) override { out_[std::string(name)] = v; }
    void field(std::string_view name, double& v, double, double) override {
        out_[std::string(name)] = number_json(v);
    }
    void field(std::string_view name, Rgb& v) override { out_[std::string(name)] = rgb_json(v); }
    void field(std::string_view name, std::string& v) override { out_[std::string(name)] = v; }

private:
    json& out_;
};

}  // namespace

json element_json(Element& e, bool view) {
    json j;
    j["id"] = e.id();
    if (view) j["kind"] = e.kind();
    j["x"] = number_json(e.x);
    j["y"] = number_json(e.y);
    j["frame"] = e.frame;
    j["tint"] = rgb_json(e.tint);
    j["opacity"] = number_json(e.opacity);
    j["scale"] = json::array({number_json(e.xscale), number_json(e.yscale)});
    if (view) {
        j["depth"] = e.depth;
        Rect r = e.bbox();
        j["bbox"] = json::array({number_json(r.x0), number_json(r.y0), number_json(r.x1), number_json(r.y1)});
    }
    // Starts as an object, so that an element without fields of its own gives an empty object
    // instead of null.
    json fields = json::object();
    FieldWriter writer(fields);
    e.fields(writer);
    j["fields"] = std::move(fields);
    return j;
}

}  // namespace kl

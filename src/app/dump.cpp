/*
 * Gathers a run's state into one JSON document: frame counter, shared fields, the calendar's year
 * row, every element with the words it shows, the texts of the last frame and the places where the
 * view put them. The default nlohmann object sorts its keys by name, so the order of the
 * assignments does not affect the output.
 */
#include "app/dump.h"

#include <nlohmann/json.hpp>

#include "screen/day_card.h"
#include "images/catalogue.h"
#include "screen/gen_calendar.h"
#include "state/element_json.h"

namespace kl {

using nlohmann::json;

namespace {
// Keeps an absent value apart from a real 0.
json optional_json(const std::optional<int>& v) { return v ? json(*v) : json(nullptr); }
}  // namespace

namespace {
// Two opposite corners, x0, y0, x1, y1, not a corner with a width and height.
json box_json(const layout::Box& b) {
    return json::array({number_json(b.x0), number_json(b.y0), number_json(b.x1), number_json(b.y1)});
}

// The view places the last frame again (it is the same picture), then says where each
// element and each text went.
json view_json(Scene& scene, const DrawList& last_frame, layout::ViewLayout view) {
    // Has to come first: the boxes, texts and sizes read below are those of the frame described
    // here. `view` is this function's own object, so the caller's layout is not changed by it.
    view.describe(last_frame);
    json boxes = json::object();
    // Elements without a strip get no entry at all, rather than an empty box.
    for (auto& e : scene.elements())
        if (e->strip()) boxes[e->id()] = box_json(view.box_of(*e));
    json texts = json::array();
    for (const layout::ViewText& t : view.texts())
        texts.push_back({{"text", t.text}, {"px", number_json(t.px)}, {"box", box_json(t.box)}});
    return json{{"width", number_json(view.width())},
                {"height", number_json(view.height())},
                {"layout", view.portrait() ? "portrait" : "landscape"},
                {"boxes", std::move(boxes)},
                {"texts", std::move(texts)}};
}
}  // namespace

std::string dump_text(Scene& scene, const Gen_Calendar& calendar, const DrawList& last_frame,
                      const std::vector<std::string>& opened, layout::ViewLayout view) {
    const model::YearRow& r = calendar.row();
    json doc;
    doc["frame"] = scene.frame_count();
    doc["quit"] = scene.quit_requested();
    doc["shared"] = shared_json(scene.shared);
    doc["calendar"] = json{{"Eyeartype", r.Eyeartype}, {"E_year", optional_json(r.E_year)},
                           {"Myeartype", r.Myeartype}, {"dif", optional_json(r.dif)},
                           {"eis", r.eis},             {"mis", r.mis},
                           {"M_year", optional_json(r.M_year)}, {"m_mm", optional_json(r.m_mm)},
                           {"M_year2", optional_json(r.M_year2)},
                           {"source", model::source_name(calendar.source())}};
    json elements = json::array();
    for (auto& e : scene.elements()) {
        json j = element_json(*e, true);
        // A day card reports its lines, or null while it is not shown. Other elements report the
        // words of their strip's current frame, and null when they have no strip or the frame has
        // no words.
        if (const auto* card = dynamic_cast<const DayCard*>(e.get())) {
            j["shows"] = card->shown() ? json(card->lines()) : json(nullptr);
        } else {
            const std::string words = e->strip() ? images::frame_words(scene.settings.language, *e->strip(), e->frame) : std::string();
            j["shows"] = words.empty() ? json(nullptr) : json(words);
        }
        elements.push_back(std::move(j));
    }
    doc["elements"] = std::move(elements);
    json texts = json::array();
    for (const TextCmd& t : last_frame.texts)
        texts.push_back({{"text", t.text}, {"x", number_json(t.x)}, {"y", number_json(t.y)}, {"color", rgb_json(t.color)}});
    doc["texts"] = std::move(texts);
    doc["opened"] = opened;
    doc["view"] = view_json(scene, last_frame, std::move(view));
    // Indents by one space per level and ends the text with a newline.
    return doc.dump(1) + "\n";
}

}  // namespace kl

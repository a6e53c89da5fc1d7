/*
 * Turns the current scene, month cells and grid focus into JSON, reading all three and changing
 * none. The document is built from scratch on each call: month and cells first, then buttons,
 * menu, chooser and day card. Closed parts still get their key, as an empty array or null, so the
 * reader finds the same top-level keys in every state. WebApp::outline compares the returned text
 * with the last one to see whether anything changed, so equal state must give equal text.
 */
#include "web/page_outline.h"

#include <array>

#include <nlohmann/json.hpp>

#include "images/catalogue.h"
#include "images/texts.h"
#include "menu/color_gen.h"
#include "screen/cell_names.h"
#include "screen/day_card.h"

namespace kl::web {

namespace {

using nlohmann::json;
using images::Text;
using images::Words;

// Names of the buttons drawn as pictures only.
constexpr Words kShare{"Share", "မျှဝေရန်"};  // unsure
constexpr Words kMenu{"Menu", "မီနူး"};
constexpr Words kPreset{"Colour {1}", "အရောင် {1}"};  // unsure
constexpr Words kTitle{"{1} — {2}", "{1} — {2}"};
constexpr Words kCard{"Day card", "နေ့ အချက်အလက်"};  // unsure

// Takes the result of scene.find as it comes: a missing element, or one without a strip, gives an
// empty name instead of a crash.
std::string words_of(Language lang, const Element* e) {
    return e != nullptr && e->strip() != nullptr ? images::frame_words(lang, *e->strip(), e->frame) : std::string();
}

json button(const char* id, std::string name) { return json{{"id", id}, {"name", std::move(name)}}; }

}  // namespace

std::string page_outline(const Scene& scene, const Gen_Calendar& calendar, const GridFocus& focus) {
    const SharedState& s = scene.shared;
    const Language lang = scene.settings.language;
    const model::MonthCells& m = calendar.cells();
    const bool markers = s.Show_page == 1;
    json doc;
    doc["lang"] = std::string(language_code(lang));
    const std::string heading = month_heading(lang, m);
    // {1} takes the page name and {2} the month heading, so the order of this list matters.
    doc["title"] = images::fill_in(images::in_language(lang, kTitle), {KL_PAGE_NAME, heading});
    doc["heading"] = heading;
    doc["caption"] = month_caption(lang, m);
    json cells = json::array();
    // Cells count from 1, which leaves 0 to say that no cell of this month is today.
    int today = 0;
    for (int k = 1; k <= model::kCells; ++k) {
        const model::Cell& c = m.cell(k);
        if (c.today) today = k;
        cells.push_back(json{{"name", cell_name(lang, m, k, markers)}, {"dimmed", c.dimmed}});
    }
    doc["cells"] = std::move(cells);
    doc["today"] = today;
    doc["focus"] = focus.cell(m);
    // The same three conditions guard WebApp's ring, grid_key and open_cell; change them together,
    // or the page offers a grid that ignores its keys.
    doc["grid"] = s.Ctrl == 1 && s.menu == 0 && s.changecolor == 0;  // the grid takes input

    json buttons = json::array();
    buttons.push_back(button("Go_to_today", words_of(lang, scene.find("Go_to_today"))));
    buttons.push_back(button("Btn_Main_good", words_of(lang, scene.find("Btn_Main_good"))));
    buttons.push_back(button("FB", std::string(images::in_language(lang, kShare))));
    json menu_button = button("Main_Menu", std::string(images::in_language(lang, kMenu)));
    menu_button["expanded"] = s.menu == 1;
    buttons.push_back(std::move(menu_button));
    doc["buttons"] = std::move(buttons);

    json menu = json::array();
    // With the chooser open the menu is listed as empty, even while s.menu is still 1.
    if (s.menu == 1 && s.changecolor == 0) {
        for (int i = 1; i <= 6; ++i) {
            const std::string id = "MT" + std::to_string(i);
            const Element* e = scene.find(id);
            const std::string name = words_of(lang, e);
            // A null element also has an empty name, so this skip is what lets e->frame be read
            // below.
            if (name.empty()) continue;
            // Only the chooser's entry acts; the others (the name and version) are read.
            menu.push_back(json{{"id", id}, {"name", name}, {"acts", e->frame == 1}});
        }
    }
    doc["menu"] = std::move(menu);

    // Null means the chooser is closed; an object means it is open.
    json chooser = nullptr;
    if (s.changecolor == 1) {
        chooser = json::object();
        chooser["name"] = std::string(images::text(lang, Text::colours));
        // The toggle's picture is its label strip's, at the toggle's frame.
        const Element* toggle = scene.find("Choice_Color");
        chooser["target"] = button("Choice_Color", toggle ? images::frame_words(lang, images::Choice_word, toggle->frame) : "");
        json presets = json::array();
        for (int i = 1; i <= 8; ++i)
            presets.push_back(button(("C" + std::to_string(i)).c_str(),
                                     images::fill_in(images::in_language(lang, kPreset), {images::numerals(lang, i)})));
        chooser["presets"] = std::move(presets);
        // The order pairs with the ids: i = 0 is col_select1 and red, i = 2 is col_select3 and
        // blue.
        constexpr std::array<Text, 3> channels{Text::red, Text::green, Text::blue};
        json sliders = json::array();
        for (int i = 0; i < 3; ++i) {
            const std::string id = "col_select" + std::to_string(i + 1);
            const Element* knob = scene.find(id);
            // The value is worked out from the knob's position, the reverse of WebApp::slide,
            // which places the knob from a value. A missing knob reads as 0.
            sliders.push_back(json{{"id", id},
                                   {"name", std::string(images::text(lang, channels[static_cast<std::size_t>(i)]))},
                                   {"value", knob ? color_Gen::channel(knob->x) : 0}});
        }
        chooser["sliders"] = std::move(sliders);
        chooser["ok"] = button("OK_color", std::string(images::text(lang, Text::ok)));
    }
    doc["chooser"] = std::move(chooser);

    // The cast gives null both for a missing element and for one of another type; either way the
    // card is written as null, like a hidden card.
    const auto* card = dynamic_cast<const DayCard*>(scene.find("DayCard"));
    doc["card_label"] = std::string(images::in_language(lang, kCard));
    doc["card"] = card != nullptr && card->shown() ? json(card->lines()) : json(nullptr);
    // The library's dump throws on text that is not valid UTF-8, so every name put in above has to
    // be UTF-8.
    return doc.dump();
}

}  // namespace kl::web

#include "menu/color_gen.h"

#include "engine/draw_list.h"
#include "engine/scene.h"
#include "engine/theme.h"
#include "images/catalogue.h"
#include "images/depths.h"

namespace kl {

color_Gen::color_Gen() : Element("color_Gen", "color_Gen", nullptr, 0, 0) { depth = depth::chooser_text; }

void color_Gen::create(Scene& scene) {
    scene.shared.ChoiceTF = 0;
    const std::array<double, 3> ys{250, 400, 550};
    for (int i = 0; i < 3; ++i) {
        auto& t = scene.spawn<PlainElement>("Main_Color" + std::to_string(i + 1), "Main_Color", &images::Main_Color,
                                            30, ys[i], depth::chooser_track);
        t.frame = i;
        t.opacity = 0;
        tracks[i] = &t;
    }
    for (int i = 0; i < 3; ++i) knobs[i] = &scene.spawn<col_select>(i + 1, 1050, ys[i]);
    ok = &scene.spawn<PlainElement>("OK_color", "OK_color", &images::OK_color, 1080, 510, depth::chooser_control);
    toggle = &scene.spawn<PlainElement>("Choice_Color", "Choice_Color", &images::Choice_Color, 30, 20,
                                        depth::chooser_control);
    toggle->frame = 1;
    for (int k = 1; k <= 8; ++k) {
        auto& c = scene.spawn<PlainElement>("C" + std::to_string(k), "C_check", &images::C_check, 200 + 100 * k, 150,
                                            depth::chooser_swatch);
        c.xscale = 0.5;
        swatches[k - 1] = &c;
    }
    ok->opacity = 0;
    toggle->opacity = 0;
    for (Element* c : swatches) c->opacity = 0;
}

void color_Gen::update(Scene&) {}

void color_Gen::draw(Scene&, DrawList& out) {
    out.text(R_value, 100, 225, colors::red);
    out.text(G_value, 100, 375, colors::green);
    out.text(B_value, 100, 525, colors::blue);
}

void color_Gen::fields(FieldVisitor& v) {
    v.field("cc11", cc11, 30, 1050);
    v.field("cc12", cc12, 30, 1050);
    v.field("cc13", cc13, 30, 1050);
    v.field("cc21", cc21, 30, 1050);
    v.field("cc22", cc22, 30, 1050);
    v.field("cc23", cc23, 30, 1050);
    v.field("R_value", R_value);
    v.field("G_value", G_value);
    v.field("B_value", B_value);
    v.field("main_color", main_color);
}

col_select::col_select(int n, double px, double py)
    : Element("col_select" + std::to_string(n), "col_select", &images::col_select, px, py) {
    depth = depth::chooser_control;
    opacity = 0;
}

void col_select::update(Scene&) {}
bool col_select::pressed(Scene&) { return opacity > 0; }
void col_select::released(Scene&) {}
void col_select::left(Scene&) {}

void col_select::fields(FieldVisitor& v) {
    v.field("press", press, 0, 1);
    v.field("xx", xx, -1e6, 1e6);
}

}  // namespace kl

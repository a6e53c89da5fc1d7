#include "menu/color_gen.h"

#include <algorithm>

#include "engine/contrast.h"
#include "engine/draw_list.h"
#include "engine/scene.h"
#include "engine/theme.h"
#include "images/catalogue.h"
#include "images/depths.h"
#include "images/texts.h"

namespace kl {

namespace {

// A knob at x stands for the channel value (x - kMinX) / kPixelsPerUnit: 0 at the left end,
// 255 at the right.
constexpr double kMinX = 30;
constexpr double kPixelsPerUnit = 4;
constexpr double kMaxX = kMinX + kPixelsPerUnit * 255;

constexpr double knob_at(int channel) { return kMinX + kPixelsPerUnit * channel; }

// The swatches' colours; a release over one puts the knobs at its channels.
constexpr std::array<Rgb, 8> kPresets{{
    {255, 255, 255},
    {0, 0, 0},
    {200, 0, 0},
    {255, 0, 255},
    {0, 255, 150},
    {0, 150, 255},
    {255, 200, 0},
    {255, 0, 150},
}};

bool chooser_open(const Scene& scene) { return scene.shared.changecolor == 1; }

// How dark the backdrop makes the calendar behind the open chooser.
constexpr double kBackdropOpacity = 0.5;

// The notice's place: on the card's head, right of the toggle.
constexpr double kNoticeX = 320, kNoticeY = 38;
constexpr Rgb kNoticeColour{180, 35, 24};

// A chooser button's word over the button, in black or white, whichever reads on its colour.
void draw_word(const Element& button, const StripInfo& word, DrawList& out) {
    if (button.opacity <= 0) return;
    out.quad({&word, button.frame, button.x, button.y, button.xscale, button.yscale, ink_on(button.tint),
              button.opacity});
}

}  // namespace

color_Gen::color_Gen() : Element("color_Gen", "color_Gen", nullptr, 0, 0) { depth = depth::chooser_text; }

void color_Gen::create(Scene& scene) {
    scene.shared.ChoiceTF = 0;
    const std::array<double, 3> ys{250, 400, 550};
    for (int i = 0; i < 3; ++i) {
        tracks[i] = &scene.spawn<Main_Color>(i + 1, ys[i]);
    }
    for (int i = 0; i < 3; ++i) knobs[i] = &scene.spawn<col_select>(i + 1, 1050, ys[i]);
    ok = &scene.spawn<OK_color>();
    toggle = &scene.spawn<Choice_Color>();
    for (int k = 1; k <= 8; ++k) {
        auto& c = scene.spawn<PlainElement>("C" + std::to_string(k), "C_check", &images::C_check, 200 + 100 * k, 150,
                                            depth::chooser_swatch);
        c.opacity = 0;
        swatches[k - 1] = &c;
    }
}

double color_Gen::knob_x(int value) { return knob_at(std::clamp(value, 0, 255)); }

int color_Gen::channel(double knob_x) {
    // A knob is clamped in its own update, which runs after this one; a value read before
    // that (or restored from a file) must still give a channel.
    return static_cast<int>((std::clamp(knob_x, kMinX, kMaxX) - kMinX) / kPixelsPerUnit);
}

std::array<double*, 3> color_Gen::memory(int target) {
    if (target == 0) return {&cc11, &cc12, &cc13};
    return {&cc21, &cc22, &cc23};
}

void color_Gen::set_panel_opacity(double o) {
    for (Element* e : tracks) e->opacity = o;
    for (Element* e : knobs) e->opacity = o;
    ok->opacity = o;
    toggle->opacity = o;
    for (Element* e : swatches) e->opacity = o;
}

void color_Gen::update(Scene& scene) {
    if (chooser_open(scene)) {
        open_update(scene);
        return;
    }
    R_value.clear();
    G_value.clear();
    B_value.clear();
    set_panel_opacity(0);
}

void color_Gen::open_update(Scene& scene) {
    SharedState& s = scene.shared;
    s.menu = 0;
    set_panel_opacity(1);

    const int target = toggle->frame == 0 ? 0 : 1;
    auto mem = memory(target);
    if (s.ChoiceTF == 1) {
        for (int i = 0; i < 3; ++i) knobs[i]->x = *mem[i];
        s.ChoiceTF = 0;
        // Saved before this target's colour is rewritten below, so a restore replays it.
        scene.save_state();
    }
    for (int i = 0; i < 3; ++i) *mem[i] = knobs[i]->x;

    for (int k = 0; k < 8; ++k) swatches[k]->tint = kPresets[k];

    const Pointer& p = scene.pointer();
    if (p.released_this_frame) {
        for (int k = 0; k < 8; ++k) {
            if (!swatches[k]->contains(p.x, p.y)) continue;
            knobs[0]->x = knob_at(kPresets[k].r);
            knobs[1]->x = knob_at(kPresets[k].g);
            knobs[2]->x = knob_at(kPresets[k].b);
        }
    }

    apply_knobs(s, target);
}

// The knobs' places as the chosen colour: the readouts, the target's colour and the tints.
void color_Gen::apply_knobs(SharedState& s, int target) {
    const int r = channel(knobs[0]->x), g = channel(knobs[1]->x), b = channel(knobs[2]->x);
    R_value = "R - " + std::to_string(r);
    G_value = "G - " + std::to_string(g);
    B_value = "B - " + std::to_string(b);
    main_color = {r, g, b};

    if (target == 0)
        s.c_Menucolor = main_color;
    else
        s.c_MenuTextcolor = main_color;
    ok->tint = main_color;
    toggle->tint = main_color;
}

void color_Gen::take_knobs(Scene& scene) {
    if (!chooser_open(scene)) return;
    const int target = toggle->frame == 0 ? 0 : 1;
    auto mem = memory(target);
    for (int i = 0; i < 3; ++i) *mem[i] = knobs[i]->x;
    apply_knobs(scene.shared, target);
}

void color_Gen::draw(const Scene& scene, DrawList& out) const {
    out.text(R_value, 100, 225, colors::red);
    out.text(G_value, 100, 375, colors::green);
    out.text(B_value, 100, 525, colors::blue);
    // Warns only: the user may want the pair anyway.
    const SharedState& s = scene.shared;
    if (chooser_open(scene) && contrast_ratio(s.c_MenuTextcolor, s.c_Menucolor) < kReadableHeader)
        out.text(std::string(images::text(scene.settings.language, images::Text::contrast_warning)), kNoticeX, kNoticeY, kNoticeColour);
}

Main_Color::Main_Color(int n, double py)
    : Element("Main_Color" + std::to_string(n), "Main_Color", &images::Main_Color, kMinX, py) {
    depth = depth::chooser_track;
    frame = n - 1;
    opacity = 0;
}

void Main_Color::draw(const Scene& scene, DrawList& out) const {
    if (frame == 0 && opacity > 0) {
        out.quad({&images::Backdrop, 0, 0, 0, 1, 1, colors::black, opacity * kBackdropOpacity});
        out.quad({&images::Chooser_head, 0, x, y, 1, 1, colors::white, opacity});
    }
    Element::draw(scene, out);
}

void color_Gen::fields(FieldVisitor& v) {
    v.field("cc11", cc11, kMinX, kMaxX);
    v.field("cc12", cc12, kMinX, kMaxX);
    v.field("cc13", cc13, kMinX, kMaxX);
    v.field("cc21", cc21, kMinX, kMaxX);
    v.field("cc22", cc22, kMinX, kMaxX);
    v.field("cc23", cc23, kMinX, kMaxX);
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

void col_select::update(Scene& scene) {
    const Pointer& p = scene.pointer();
    // A drag restored from a file has no pointer behind it.
    if (press == 1 && !p.held) press = 0;
    if (press == 1) x = p.x + xx;
    x = std::clamp(x, kMinX, kMaxX);
}

bool col_select::pressed(Scene& scene) {
    if (!shown()) return false;
    xx = x - scene.pointer().x;
    press = 1;
    return true;
}

void col_select::released(Scene&) {
    if (shown()) press = 0;
}

void col_select::left(Scene&) {
    if (shown()) press = 0;
}

void col_select::fields(FieldVisitor& v) {
    v.field("press", press, 0, 1);
    // A grab keeps the pointer within the knob, so the offset stays within half its width;
    // a restored file may hold up to the whole width either way.
    v.field("xx", xx, -images::col_select.w, images::col_select.w);
}

OK_color::OK_color() : Element("OK_color", "OK_color", &images::OK_color, 1080, 510) {
    depth = depth::chooser_control;
    opacity = 0;
}

void OK_color::draw(const Scene& scene, DrawList& out) const {
    Element::draw(scene, out);
    draw_word(*this, images::OK_word, out);
}

bool OK_color::pressed(Scene& scene) {
    if (!chooser_open(scene)) return false;
    SharedState& s = scene.shared;
    s.menu = 0;
    s.Ctrl = 1;
    s.changecolor = 0;
    s.change = 1;
    scene.save_state();
    return true;
}

Choice_Color::Choice_Color() : Element("Choice_Color", "Choice_Color", &images::Choice_Color, 30, 20) {
    depth = depth::chooser_control;
    frame = 1;
    opacity = 0;
}

// The toggle acts on release; the press is only kept from starting a calendar drag.
bool Choice_Color::pressed(Scene& scene) { return chooser_open(scene); }

void Choice_Color::draw(const Scene& scene, DrawList& out) const {
    Element::draw(scene, out);
    draw_word(*this, images::Choice_word, out);
}

void Choice_Color::released(Scene& scene) {
    if (!chooser_open(scene)) return;
    frame = frame == 0 ? 1 : 0;
    scene.shared.ChoiceTF = 1;
}

}  // namespace kl

#include "menu/main_menu.h"

#include <algorithm>
#include <string>

#include "core/canvas.h"
#include "engine/scene.h"
#include "engine/theme.h"
#include "images/catalogue.h"
#include "images/depths.h"

namespace kl {

namespace {
constexpr double kOpenX = kCanvasW;  // open, a bar's right edge is the canvas's
constexpr double kStep = 100;
// Bars and labels are made closer in than where they rest, 100 apart instead of 200: all are
// out of sight either way, and the first close slides each out to its rest. i counts from 0.
constexpr double creation_x(int i) { return 1960 + 100 * i; }
constexpr double rest_x(int i) { return 1960 + 200 * i; }
constexpr double row_y(int i) { return 110 + 80 * i; }
}  // namespace

Main_Menu::Main_Menu() : Element("Main_Menu", "Main_Menu", &images::Main_Menu, 1220, 697) {
    depth = depth::menu_button;
}

void Main_Menu::create(Scene& scene) {
    constexpr std::array<int, 6> label_frames{0, 0, 1, 2, 0, 0};
    for (int i = 0; i < 6; ++i) {
        MB[i] = &scene.spawn<PlainElement>("MB" + std::to_string(i + 1), "menuBar", &images::menuBar,
                                           creation_x(i), row_y(i), depth::menu_bar);
    }
    for (int i = 0; i < 6; ++i) {
        MT[i] = &scene.spawn<menuText>(i + 1, creation_x(i), row_y(i), label_frames[i]);
    }
}

void Main_Menu::update(Scene& scene) {
    const SharedState& s = scene.shared;
    take_theme(*this, s, Theme::TextColor);
    for (int i = 0; i < 6; ++i) {
        Element& bar = *MB[i];
        if (s.menu == 1) bar.x = std::max(bar.x - kStep, kOpenX);
        if (s.menu == 0) bar.x = std::min(bar.x + kStep, rest_x(i));
    }
    for (int i = 0; i < 6; ++i) MT[i]->x = MB[i]->x;
}

bool Main_Menu::pressed(Scene& scene) {
    SharedState& s = scene.shared;
    if (s.menu == 0) {
        s.menu = 1;
        s.Ctrl = 0;
        s.changecolor = 0;
    } else {
        s.menu = 0;
        s.Ctrl = 1;
        s.changecolor = 0;
        s.change = 1;
    }
    return true;
}

menuText::menuText(int entry, double px, double py, int f)
    : Element("MT" + std::to_string(entry), "menuText", &images::menuText, px, py) {
    frame = f;
    depth = depth::menu_text;
}

void menuText::update(Scene& scene) { take_theme(*this, scene.shared, Theme::TextColor); }

// Every label is a button, so a press on the menu never starts a calendar drag; only the
// colour entry acts, whether the menu is open or still sliding.
bool menuText::pressed(Scene& scene) {
    if (frame == 1) scene.shared.changecolor = 1;
    return true;
}

}  // namespace kl

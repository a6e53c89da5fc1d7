#include "menu/main_menu.h"

#include <string>

#include "engine/scene.h"
#include "engine/theme.h"
#include "images/catalogue.h"
#include "images/depths.h"

namespace kl {

Main_Menu::Main_Menu() : Element("Main_Menu", "Main_Menu", &images::Main_Menu, 1220, 697) {
    depth = depth::menu_button;
}

void Main_Menu::create(Scene& scene) {
    constexpr std::array<int, 6> label_frames{0, 0, 1, 2, 0, 0};
    for (int i = 0; i < 6; ++i) {
        MB[i] = &scene.spawn<PlainElement>("MB" + std::to_string(i + 1), "menuBar", &images::menuBar,
                                           1960 + 100 * i, 110 + 80 * i, depth::menu_bar);
    }
    for (int i = 0; i < 6; ++i) {
        MT[i] = &scene.spawn<menuText>(i + 1, 1960 + 100 * i, 110 + 80 * i, label_frames[i]);
    }
}

void Main_Menu::update(Scene& scene) { take_theme(*this, scene.shared, Theme::TextColor); }

bool Main_Menu::pressed(Scene&) { return true; }

menuText::menuText(int entry, double px, double py, int f)
    : Element("MT" + std::to_string(entry), "menuText", &images::menuText, px, py) {
    frame = f;
    depth = depth::menu_text;
}

void menuText::update(Scene& scene) { take_theme(*this, scene.shared, Theme::TextColor); }

bool menuText::pressed(Scene&) { return true; }

}  // namespace kl

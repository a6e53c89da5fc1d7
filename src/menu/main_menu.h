// The menu button with its six bars and labels that slide in from the right.
#pragma once

#include <array>

#include "engine/element.h"

namespace kl {

class menuText;

class Main_Menu final : public Element {
public:
    Main_Menu();
    void create(Scene& scene) override;
    void update(Scene& scene) override;
    bool pressed(Scene& scene) override;
    PressRole press_role() const override { return PressRole::Button; }

    std::array<Element*, 6> MB{};
    std::array<Element*, 6> MT{};
};

// A menu entry's label; the one on frame 1 opens the colour chooser.
class menuText final : public Element {
public:
    menuText(int entry, double x, double y, int frame);
    void update(Scene& scene) override;
    bool pressed(Scene& scene) override;
    PressRole press_role() const override { return PressRole::Button; }
};

}  // namespace kl

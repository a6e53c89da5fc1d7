// The colour chooser: red, green and blue sliders with readouts, eight presets, a target
// toggle (menu colour or text colour) and OK.
#pragma once

#include <array>
#include <string>

#include "engine/element.h"

namespace kl {

class col_select;

class color_Gen final : public Element {
public:
    color_Gen();
    void create(Scene& scene) override;
    void update(Scene& scene) override;
    void draw(Scene& scene, DrawList& out) override;
    void fields(FieldVisitor& v) override;

    std::array<Element*, 3> tracks{};
    std::array<col_select*, 3> knobs{};
    Element* ok = nullptr;
    Element* toggle = nullptr;
    std::array<Element*, 8> swatches{};

    double cc11 = 30, cc12 = 30, cc13 = 1000;
    double cc21 = 30, cc22 = 30, cc23 = 30;
    std::string R_value, G_value, B_value;
    Rgb main_color = colors::white;
};

// A slider knob; moves along x only, kept within 30..1050.
class col_select final : public Element {
public:
    col_select(int n, double x, double y);
    void update(Scene& scene) override;
    bool pressed(Scene& scene) override;
    void released(Scene& scene) override;
    void left(Scene& scene) override;
    PressRole press_role() const override { return PressRole::Button; }
    bool handles_release() const override { return true; }
    bool handles_left() const override { return true; }
    void fields(FieldVisitor& v) override;

    int press = 0;
    double xx = 0;
};

}  // namespace kl

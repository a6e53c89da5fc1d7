// The colour chooser: red, green and blue sliders with readouts, eight presets, a target
// toggle (menu colour or text colour) and OK.
#pragma once

#include <array>
#include <string>

#include "engine/element.h"

namespace kl {

class col_select;
struct SharedState;

class color_Gen final : public Element {
public:
    color_Gen();
    void create(Scene& scene) override;
    void update(Scene& scene) override;
    void draw(const Scene& scene, DrawList& out) const override;
    void fields(FieldVisitor& v) override;

    // Channel value of a knob at x: the integer part of (x - 30) / 4, within 0..255.
    static int channel(double knob_x);
    // Where a knob stands for `value` (0..255).
    static double knob_x(int value);
    // Knobs set between frames (the page's sliders) taken at once, remembered and applied as
    // the next frame would, so that an OK straight after keeps them.
    void take_knobs(Scene& scene);

    std::array<Element*, 3> tracks{};
    std::array<col_select*, 3> knobs{};
    Element* ok = nullptr;
    Element* toggle = nullptr;
    std::array<Element*, 8> swatches{};

    // The knobs' remembered places (x of the red, green and blue knob), for the menu colour
    // (cc11..cc13) and the text colour (cc21..cc23); the saved file's names.
    double cc11 = 30, cc12 = 30, cc13 = 1000;
    double cc21 = 30, cc22 = 30, cc23 = 30;
    std::string R_value, G_value, B_value;
    Rgb main_color = colors::white;

private:
    void open_update(Scene& scene);
    void apply_knobs(SharedState& s, int target);
    void set_panel_opacity(double opacity);
    std::array<double*, 3> memory(int target);
};

// A slider's track. The red one, lowest of the panel, also lays the dimmed backdrop over the
// calendar and the card's head under the toggle and the swatches.
class Main_Color final : public Element {
public:
    Main_Color(int n, double y);
    void draw(const Scene& scene, DrawList& out) const override;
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

private:
    bool shown() const { return opacity > 0; }
};

// Confirms the chosen colours: closes the chooser, unlocks the calendar, refreshes and saves.
class OK_color final : public Element {
public:
    OK_color();
    bool pressed(Scene& scene) override;
    void draw(const Scene& scene, DrawList& out) const override;
    PressRole press_role() const override { return PressRole::Button; }
};

// Which theme colour the chooser edits: frame 0 the menu colour, frame 1 the text colour.
class Choice_Color final : public Element {
public:
    Choice_Color();
    bool pressed(Scene& scene) override;
    void released(Scene& scene) override;
    void draw(const Scene& scene, DrawList& out) const override;
    PressRole press_role() const override { return PressRole::Button; }
    bool handles_release() const override { return true; }
};

}  // namespace kl

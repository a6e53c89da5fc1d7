/*
 * Fixes the depth of a cell's two day numerals at construction and lets each update set the tint
 * from the current frame; a frame that matches no rule leaves the tint as it was.
 */
#include "screen/cell_layers.h"

#include <string>

#include "engine/scene.h"
#include "images/catalogue.h"
#include "images/depths.h"
#include "model/month_cells.h"

namespace kl {

NumeralED::NumeralED(int cell, double px, double py)
    : Element("ED" + std::to_string(cell), "ED", &images::ED, px, py) {
    depth = depth::day_numeral;
}

void NumeralED::update(Scene& scene) {
    if (model::april_rule_red(scene.settings.calendar, scene.shared.month, frame)) tint = colors::red;
}

NumeralMD::NumeralMD(int cell, double px, double py)
    : Element("MD" + std::to_string(cell), "MD", &images::MD, px, py) {
    depth = depth::lunar_numeral;
}

// Red is tested first, so it wins if a frame meets both conditions.
void NumeralMD::update(Scene&) {
    if (model::lunar_ink(frame) == model::Ink::red)
        tint = colors::red;
    else if (model::is_new_moon(frame))
        tint = colors::black;
}

}  // namespace kl

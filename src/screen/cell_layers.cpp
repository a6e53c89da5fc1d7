#include "screen/cell_layers.h"

#include <string>

#include "engine/scene.h"
#include "images/catalogue.h"
#include "images/depths.h"

namespace kl {

NumeralED::NumeralED(int cell, double px, double py)
    : Element("ED" + std::to_string(cell), "ED", &images::ED, px, py) {
    depth = depth::cell_frame - 2;
}

void NumeralED::update(Scene& scene) {
    if (scene.shared.month == 4 && frame >= 12 && frame <= 20) tint = colors::red;
}

NumeralMD::NumeralMD(int cell, double px, double py)
    : Element("MD" + std::to_string(cell), "MD", &images::MD, px, py) {
    depth = depth::cell_frame - 3;
}

void NumeralMD::update(Scene&) {
    if (frame == 8 || frame == 15 || frame == 23)
        tint = colors::red;
    else if (frame == 30)
        tint = colors::black;
}

}  // namespace kl

// The numeral layers of a cell carry a per-frame colour rule of their own.
#pragma once

#include "engine/element.h"
#include "model/month_cells.h"

namespace kl {

// Gregorian day numeral: in the tables' months, numerals 12..20 of April turn red in every frame.
class NumeralED final : public Element {
public:
    NumeralED(int cell, double x, double y);
    void update(Scene& scene) override;
};

// Lunar day numeral: frames 8, 15 and 23 turn red, the new moon black, in every frame.
class NumeralMD final : public Element {
public:
    NumeralMD(int cell, double x, double y);
    void update(Scene& scene) override;
};

// Cell k (1..37) lies in column (k-1) mod 7 + 1 and row (k-1) div 7 + 1.
using model::cell_column;
constexpr int cell_row(int k) { return (k - 1) / 7 + 1; }
constexpr double cell_x(int k) { return 90 + 180 * (cell_column(k) - 1); }
constexpr double cell_y(int k) { return 180 + 90 * (cell_row(k) - 1); }

}  // namespace kl

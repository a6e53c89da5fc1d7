// Gestures on the menu and the colour chooser, shared by the menu suites.
#pragma once

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/harness.h"

namespace kl::test {

inline constexpr Date kToday{2016, 4, 13};
inline const std::string kMenuButton = "press 1220 697\n";
inline const std::string kColourEntry = "press 1100 270\n";  // label 3 while the menu is open
inline const std::string kOk = "press 1100 540\n";
inline const std::string kToggle = "press 100 50\nrelease 100 50\n";

inline double rest_x(int bar) { return 1960 + 200 * (bar - 1); }

// Opens the menu, waits until the colour entry is in place, presses it, and lets the chooser
// open and the menu slide out.
inline void open_chooser(CalendarRun& run) {
    run.script(kMenuButton + "frame 11\n" + kColourEntry + "frame 12\n");
}

// Puts the knobs where they stand for `c` (x = 30 + 4 x channel) and lets the chooser read them.
inline void set_knobs(CalendarRun& run, Rgb c) {
    run.el("col_select1").x = 30 + 4 * c.r;
    run.el("col_select2").x = 30 + 4 * c.g;
    run.el("col_select3").x = 30 + 4 * c.b;
    run.frames(1);
}

// The eight swatches' colours as the open chooser shows them.
inline std::vector<Rgb> swatch_colours(CalendarRun& run) {
    std::vector<Rgb> out;
    for (int k = 1; k <= 8; ++k) out.push_back(run.el("C" + std::to_string(k)).tint);
    return out;
}

inline void release_at(CalendarRun& run, double x, double y) {
    run.script("press " + std::to_string(x) + " " + std::to_string(y) + "\nrelease " + std::to_string(x) + " " +
               std::to_string(y) + "\nframe\n");
}

// Grabs a knob at its centre and drags it to `to` in steps small enough to stay on it, then
// lets go and runs one more frame so that the chooser sees the knob's last position.
inline void drag_knob(CalendarRun& run, int knob, double to) {
    Element& k = run.el("col_select" + std::to_string(knob));
    const std::string y = " " + std::to_string(k.y) + "\n";
    std::string s = "press " + std::to_string(k.x) + y;
    double p = k.x;
    while (p != to) {
        p = to > p ? std::min(p + 20, to) : std::max(p - 20, to);
        s += "move " + std::to_string(p) + y + "frame\n";
    }
    s += "release " + std::to_string(p) + y + "frame\n";
    run.script(s);
}

inline std::string state_file(const TempFolder& dir) {
    std::ifstream in(dir.path() / "Calendar.dat", std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace kl::test

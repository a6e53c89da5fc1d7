// The application-wide record through which the screen elements talk.
#pragma once

#include "core/color.h"

namespace kl {

struct SharedState {
    int year = 2011;
    int month = 1;
    int change = 1;       // refresh requested; only the calendar controller clears it
    int Ctrl = 1;         // calendar input enabled
    int menu = 0;         // menu open or opening
    int changecolor = 0;  // colour chooser open
    int Show_page = 0;    // 0 lunar-day page, 1 marker page
    int ChoiceTF = 0;     // chooser target switched: recall its slider memory
    Rgb c_Menucolor = colors::blue;
    Rgb c_MenuTextcolor = colors::white;
    Rgb c_EDcolor = colors::black;
};

}  // namespace kl

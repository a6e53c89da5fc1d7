/*
 * Fills the scene by spawning its elements in a fixed order, then restores the saved state or
 * writes it once they exist. The calendar comes first because the day card needs a reference to
 * it.
 */
#include "app/startup.h"

#include "controls/control.h"
#include "engine/theme.h"
#include "images/catalogue.h"
#include "images/depths.h"
#include "menu/color_gen.h"
#include "menu/main_menu.h"
#include "screen/day_card.h"
#include "screen/gen_calendar.h"
#include "state/snapshot.h"

namespace kl {

Gen_Calendar& build_scene(Scene& scene) {
    auto& calendar = scene.spawn<Gen_Calendar>();
    scene.spawn<Control>();
    scene.spawn<Main_Menu>();
    scene.spawn<color_Gen>();
    scene.spawn<PlainElement>("Header", "Header", &images::Header, 0, 0, depth::header, Theme::MenuColor);
    scene.spawn<DayCard>(calendar);
    restore_or_save(scene);
    return calendar;
}

}  // namespace kl

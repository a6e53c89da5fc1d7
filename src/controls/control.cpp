#include "controls/control.h"

#include "engine/scene.h"
#include "images/catalogue.h"
#include "images/depths.h"
#include "model/calendar_range.h"

namespace kl {

namespace {
constexpr double kRestX = 0;
constexpr double kRestY = 100;
// How far from rest the handle must be dragged for a step: a year down or up, a month
// right or left.
constexpr double kYearDrag = 200;
constexpr double kMonthDrag = 150;
constexpr double kLimit = 1e6;  // positions beyond this are not a drag but damage
}  // namespace

void step_shown_month(SharedState& s, model::YearSpan years, int months) {
    const YearMonth to = step({s.year, s.month}, months);
    if (!years.holds(to.year)) return;
    s.year = to.year;
    s.month = to.month;
}

Control::Control() : Element("Control", "Control", &images::Control, kRestX, kRestY) {
    depth = depth::swipe;
    opacity = 0;
}

void Control::create(Scene& scene) {
    opacity = 0;
    press = 0;
    xx = 0;
    yy = 0;
    x = kRestX;
    y = kRestY;
    YearMonth now = model::current_month(scene.settings.calendar, scene.today());
    scene.shared.year = now.year;
    scene.shared.month = now.month;
    toggle_ = scene.find("Btn_Main_good");
}

void Control::rest() {
    x = kRestX;
    y = kRestY;
    press = 0;
}

void Control::end_step(Scene& scene) {
    rest();
    scene.shared.change = 1;
}

bool Control::pressed(Scene& scene) {
    if (scene.shared.Ctrl != 1) return false;
    // A drag starts from rest, so the handle moves exactly as far as the pointer; a stale
    // drag (restored, or a second press without a release) is dropped first.
    if (press == 1) rest();
    const Pointer& p = scene.pointer();
    yy = y - p.y;
    xx = x - p.x;
    press = 1;
    return false;
}

void Control::released(Scene&) {
    rest();
    opacity = 0;
}

void Control::update(Scene& scene) {
    const Pointer& p = scene.pointer();
    // A drag whose release landed off the handle (or one restored from a file) must not
    // follow a pointer that is no longer held.
    if (press == 1 && !p.held) rest();

    if (press == 0) {
        // At rest the handle covers the grid; a position from a hand-edited file would leave
        // it where presses never reach it.
        x = kRestX;
        y = kRestY;
        opacity = 0;
    } else {
        x = p.x + xx;
        y = p.y + yy;
        opacity = 0.1;
        SharedState& s = scene.shared;
        const model::YearSpan years = model::years_of(scene.settings.calendar);
        if (y >= kRestY + kYearDrag) {
            step_shown_month(s, years, -12);
            end_step(scene);
        } else if (y <= kRestY - kYearDrag) {
            step_shown_month(s, years, 12);
            end_step(scene);
        } else if (x >= kRestX + kMonthDrag) {
            step_shown_month(s, years, -1);
            end_step(scene);
        } else if (x <= kRestX - kMonthDrag) {
            step_shown_month(s, years, 1);
            end_step(scene);
        }
    }
    // Once: the run ends with this save.
    if (scene.back_down() && !scene.quit_requested()) back_key(scene);
}

void Control::key(Scene& scene, Key k) {
    SharedState& s = scene.shared;
    if (s.Ctrl != 1) return;
    const model::YearSpan years = model::years_of(scene.settings.calendar);
    switch (k) {
        case Key::Left: step_shown_month(s, years, -1); break;
        case Key::Right: step_shown_month(s, years, 1); break;
        case Key::PageUp: step_shown_month(s, years, -12); break;
        case Key::PageDown: step_shown_month(s, years, 12); break;
        default: return;
    }
    s.change = 1;
}

void Control::back_key(Scene& scene) {
    SharedState& s = scene.shared;
    YearMonth now = model::current_month(scene.settings.calendar, scene.today());
    s.year = now.year;
    s.month = now.month;
    s.Show_page = 0;
    s.Ctrl = 1;
    s.changecolor = 0;
    s.change = 1;
    // Page, toggle and menu agree after the restart.
    if (toggle_ != nullptr) toggle_->frame = 0;
    s.menu = 0;
    scene.save_state();
    scene.request_quit();
}

void Control::fields(FieldVisitor& v) {
    v.field("press", press, 0, 1);
    v.field("xx", xx, -kLimit, kLimit);
    v.field("yy", yy, -kLimit, kLimit);
}

}  // namespace kl

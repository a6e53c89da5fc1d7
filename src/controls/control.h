// The swipe handle: a drag over the grid steps one month sideways or one year vertically,
// within the years of the calendar source. Its update also polls the back key.
//
// A step shows one frame later: the handle is created after the calendar controller, so in
// the frame of the step the controller's update has already run, and the refresh the step
// asks for (`change`) is served by the controller's update of the next frame.
#pragma once

#include "engine/element.h"
#include "engine/shared_state.h"
#include "model/calendar_range.h"

namespace kl {

class Control final : public Element {
public:
    Control();
    void create(Scene& scene) override;
    void update(Scene& scene) override;
    bool pressed(Scene& scene) override;
    void released(Scene& scene) override;
    void key(Scene& scene, Key k) override;
    PressRole press_role() const override { return PressRole::Drag; }
    bool handles_release() const override { return true; }
    void fields(FieldVisitor& v) override;

    int press = 0;
    double xx = 0;
    double yy = 0;

private:
    void rest();
    void end_step(Scene& scene);
    void back_key(Scene& scene);
    Element* toggle_ = nullptr;
};

// The shown month `months` on (-1, 1 a month; -12, 12 a year), shared by drags and keys; a step
// that would leave the source's years is not taken, so the first and last months hold.
void step_shown_month(SharedState& s, model::YearSpan years, int months);

}  // namespace kl

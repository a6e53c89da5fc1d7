// The day card: a tap on a day of the grid shows, over the grid, everything the calendar knows
// about that date. It is never modal: every press anywhere closes it and then acts as it would
// without it, and it is not part of the saved state.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/language.h"
#include "engine/element.h"
#include "engine/services.h"
#include "images/catalogue.h"
#include "model/calendar_model.h"

namespace kl {

class Gen_Calendar;

class DayCard final : public Element {
public:
    explicit DayCard(const Gen_Calendar& calendar);
    void create(Scene& scene) override;
    void update(Scene& scene) override;
    void draw(const Scene& scene, DrawList& out) const override;
    void key(Scene& scene, Key k) override;
    bool watches_pointer() const override { return true; }
    void pointer_pressed(Scene& scene) override;
    void pointer_released(Scene& scene) override;
    bool saved() const override { return false; }
    void fields(FieldVisitor& v) override;

    // Shows the card for the day of cell k (1..37) in `lang`; nothing when the source has no
    // such day.
    void show_cell(int k, Language lang);
    void close();
    bool shown() const { return frame != 0; }
    const Date& date() const { return date_; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    const Gen_Calendar& calendar_;
    std::array<const Element*, model::kCells> cells_{};
    // The press that may turn out to be a tap: its cell (0 for none) and where it began.
    int tap_cell_ = 0;
    double tap_x_ = 0, tap_y_ = 0;
    Date date_{0, 0, 0};
    std::vector<std::string> lines_;
    std::vector<images::DayCardSpot> spots_;  // where each line stands
};

// A press and its release at most this far apart (logical pixels) are a tap.
inline constexpr double kTapSlop = 10;

}  // namespace kl

#include "screen/day_card.h"

#include <cmath>

#include "core/canvas.h"
#include "engine/contrast.h"
#include "engine/draw_list.h"
#include "engine/scene.h"
#include "engine/theme.h"
#include "images/catalogue.h"
#include "images/depths.h"
#include "model/day_summary.h"
#include "screen/day_card_text.h"
#include "screen/gen_calendar.h"

namespace kl {

namespace {

// The card stands on the half of the grid away from the tapped day, so that the day stays seen.
constexpr double kLeftX = 20;
constexpr double kRightX = kCanvasW - 20 - images::DayCard.w;
constexpr double kTop = 150;

// Input reaches the grid: the calendar takes it and neither the menu nor the chooser is open.
bool grid_takes_input(const SharedState& s) { return s.Ctrl == 1 && s.menu == 0 && s.changecolor == 0; }

}  // namespace

DayCard::DayCard(const Gen_Calendar& calendar)
    : Element("DayCard", "DayCard", &images::DayCard, kLeftX, kTop), calendar_(calendar) {
    depth = depth::day_card;
}

void DayCard::create(Scene& scene) {
    for (int k = 1; k <= model::kCells; ++k) cells_[static_cast<std::size_t>(k - 1)] = scene.find("CF" + std::to_string(k));
    close();
}

void DayCard::update(Scene& scene) {
    // Like the top bar: the menu colour behind the text colour.
    take_theme(*this, scene.shared, Theme::MenuColor);
    // A step taken while the pointer is down, even one held at the calendar's first or last
    // month, makes the press a swipe.
    if (scene.shared.change == 1) tap_cell_ = 0;
}

void DayCard::draw(const Scene& scene, DrawList& out) const {
    if (!shown()) return;
    Element::draw(scene, out);
    // The theme's pair, unless the chosen colours would not read at the card's text size.
    const Rgb text = scene.shared.c_MenuTextcolor;
    const Rgb ink = contrast_ratio(text, tint) >= kReadableText ? text : ink_on(tint);
    const int rows = images::day_card_rows(spots_);
    for (std::size_t i = 0; i < lines_.size(); ++i)
        out.text(lines_[i], x + images::day_card_column_x(spots_[i].column), y + images::day_card_line_top(scene.settings.language, spots_[i].row, rows),
                 ink);
}

void DayCard::close() {
    frame = 0;
    date_ = {0, 0, 0};
    lines_.clear();
    spots_.clear();
}

void DayCard::show_cell(int k, Language lang) {
    close();
    if (k < 1 || k > model::kCells) return;
    const model::Cell& cell = calendar_.cells().cell(k);
    std::optional<model::DaySummary> day = model::day_summary(calendar_.source(), cell.date);
    if (!day) return;
    DayCardText text = day_card_text(lang, *day);
    spots_ = images::day_card_spots(text.half);
    // A card has room for so many rows; the rest of a longer one would not show.
    std::size_t n = 0;
    while (n < spots_.size() && spots_[n].row < images::kDayCardLines) ++n;
    text.lines.resize(n);
    spots_.resize(n);
    lines_ = std::move(text.lines);
    date_ = cell.date;
    frame = images::day_card_rows(spots_);
    x = cell.column <= 4 ? kRightX : kLeftX;
    y = kTop;
}

void DayCard::pointer_pressed(Scene& scene) {
    close();
    tap_cell_ = 0;
    const SharedState& s = scene.shared;
    if (!grid_takes_input(s)) return;
    const Pointer& p = scene.pointer();
    for (int k = 1; k <= model::kCells; ++k) {
        const Element* c = cells_[static_cast<std::size_t>(k - 1)];
        if (c != nullptr && c->contains(p.x, p.y)) tap_cell_ = k;
    }
    tap_x_ = p.x;
    tap_y_ = p.y;
}

void DayCard::pointer_released(Scene& scene) {
    const int k = tap_cell_;
    tap_cell_ = 0;
    const SharedState& s = scene.shared;
    const Pointer& p = scene.pointer();
    // A button's press, a drag that went somewhere or stepped the month, a press that opened
    // the menu: none of them is a tap on the day.
    if (k == 0 || p.press_taken || !grid_takes_input(s) || s.change != 0) return;
    if (std::hypot(p.x - tap_x_, p.y - tap_y_) > kTapSlop) return;
    show_cell(k, scene.settings.language);
}

void DayCard::key(Scene&, Key) { close(); }

void DayCard::fields(FieldVisitor& v) {
    v.field("year", date_.year, 0, 9999);
    v.field("month", date_.month, 0, 12);
    v.field("day", date_.day, 0, 31);
}

}  // namespace kl

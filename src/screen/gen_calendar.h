// The calendar controller: builds the screen at start-up, selects the year row in every
// frame, and when `change` is 1 works out the month's cells (from the tables, after their
// rebuild, or from the computed calendar) and copies them into the layers; it draws the
// date line.
#pragma once

#include <array>
#include <string>

#include "core/language.h"
#include "engine/element.h"
#include "engine/services.h"
#include "model/calendar_model.h"
#include "model/month_cells.h"

namespace kl {

class Gen_Calendar final : public Element {
public:
    Gen_Calendar();
    void create(Scene& scene) override;
    void update(Scene& scene) override;
    void draw(const Scene& scene, DrawList& out) const override;
    void fields(FieldVisitor& v) override;

    // The month refresh; runs whole within one update and clears `change`.
    void refresh(Scene& scene);

    const model::YearRow& row() const { return row_; }
    const model::Sequences& sequences() const { return seq_; }
    // The cells of the month the last refresh showed.
    const model::MonthCells& cells() const { return cells_; }
    CalendarSource source() const { return source_; }

    // References held by the controller.
    Element* M_EY = nullptr;
    Element* M_EM = nullptr;
    Element* M_MY1 = nullptr;
    Element* M_MY2 = nullptr;
    Element* M_MM = nullptr;
    Element* legend = nullptr;
    std::array<Element*, model::kCells> CF{}, CC{}, ED{}, MD{}, MH{}, MG{};

    Rgb c_Sunday = colors::red;
    Rgb c_Saturday = colors::blue;
    Rgb c_holiday = colors::red;
    Rgb c_MDcolor = colors::black;
    Rgb c_today = colors::blue;

private:
    KindId k_CC = -1, k_ED = -1, k_MD = -1, k_MH = -1, k_MG = -1, k_year_text = -1;
    model::YearRow row_;
    model::Sequences seq_;
    model::MonthCells cells_;
    CalendarSource source_ = CalendarSource::tables;
    const std::array<Rgb, 15>* cc_ = nullptr;
    // The date line is rebuilt only when the date changes, in the update.
    Date shown_date_{0, 0, 0};
    std::string date_text_;
};

// "5-March-2016": day without a leading zero, month name, four-digit year.
std::string date_line_text(Language lang, const Date& d);

// The bar under the grid that the date line, the credit and the buttons there stand on.
inline constexpr double kBottomBarTop = 675;
// Its colour: dark, unless `text` (the text colour) needs black or white to read at 4.5:1.
Rgb bottom_bar_colour(Rgb text);

}  // namespace kl

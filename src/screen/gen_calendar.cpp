/*
 * Builds the month screen and keeps its layers in step with the shared year and month. create
 * spawns the captions, buttons and 37 cells per layer, keeps pointers to those that change later,
 * and sets `change` to 1 so that the first update fills them. Each update selects the year row;
 * when `change` is 1 it computes cells_ and calls refresh, which copies them into frames, tints
 * and opacities and clears the flag. draw takes the day labels from the same cells_, so picture
 * and labels agree.
 */
#include "screen/gen_calendar.h"

#include "model/labels.h"

#include "controls/buttons.h"
#include "engine/contrast.h"
#include "engine/draw_list.h"
#include "engine/scene.h"
#include "engine/theme.h"
#include "images/catalogue.h"
#include "images/depths.h"
#include "images/texts.h"
#include "screen/cell_layers.h"

namespace kl {

Gen_Calendar::Gen_Calendar() : Element("Gen_Calendar", "Gen_Calendar", nullptr, 0, 0) { depth = depth::date_line; }

std::string date_line_text(Language lang, const Date& d) {
    // The year always has four digits, also for a clock set to the first millennium.
    return images::numerals(lang, d.day) + "-" + std::string(images::month_name(lang, d.month)) + "-" + images::numerals(lang, d.year, 4);
}

void Gen_Calendar::create(Scene& scene) {
    // 1. Captions, buttons and strips, in this order.
    M_EY = &scene.spawn<PlainElement>("M_EY", "obj_EYear", &images::obj_EYear, 1150, 0, depth::captions, Theme::TextColor);
    // refresh writes the year frame only when it is not 0, so this one can stay; the start frames
    // of the month captions are overwritten by each refresh.
    M_EY->frame = 1;
    M_EM = &scene.spawn<PlainElement>("M_EM", "obj_EMonth", &images::obj_EMonth, 1150, 0, depth::captions,
                                      Theme::TextColor);
    M_EM->frame = 1;
    scene.spawn<PlainElement>("MM_YearText", "MM_YearText", &images::MM_YearText, 0, 0, depth::captions);
    M_MY1 = &scene.spawn<PlainElement>("M_MY1", "obj_M_MYear", &images::obj_M_MYear, 190, 0, depth::captions);
    M_MY2 = &scene.spawn<PlainElement>("M_MY2", "obj_M_MYear", &images::obj_M_MYear, 290, 0, depth::captions);
    M_MM = &scene.spawn<PlainElement>("M_MM", "obj_M_MMonth", &images::obj_M_MMonth, 390, 0, depth::captions,
                                      Theme::TextColor);
    M_MM->frame = 20;
    scene.spawn<Btn_Main_good>();
    scene.spawn<Go_to_today>();
    scene.spawn<PlainElement>("obj_Day", "obj_Day", &images::obj_Day, 0, 0, depth::weekdays, Theme::TextColor);
    scene.spawn<FB>();

    // 2. The cell layers, kind by kind, cells 1 to 37 each.
    auto layer = [&](std::array<Element*, model::kCells>& refs, auto make) {
        for (int k = 1; k <= model::kCells; ++k) refs[k - 1] = &make(k, cell_x(k), cell_y(k));
    };
    auto plain = [&](const char* kind, const kl::StripInfo* strip, int d) {
        // The inner lambda copies kind, strip and d because they are parameters of the outer one
        // and end when it returns. The names it builds for the frames, CF1 to CF37, are the ones
        // DayCard::create looks up.
        return [&scene, kind, strip, d](int k, double px, double py) -> Element& {
            return scene.spawn<PlainElement>(kind + std::to_string(k), kind, strip, px, py, d);
        };
    };
    layer(CF, plain("CF", &images::CF, depth::cell_frame));
    layer(CC, plain("CC", &images::CC, depth::cell_patch));
    layer(ED, [&](int k, double px, double py) -> Element& { return scene.spawn<NumeralED>(k, px, py); });
    layer(MD, [&](int k, double px, double py) -> Element& { return scene.spawn<NumeralMD>(k, px, py); });
    layer(MH, plain("MH", &images::MH, depth::cell_label));
    layer(MG, plain("MG", &images::MG, depth::cell_marker));
    for (Element* e : CC) e->opacity = 0.2;  // until the first refresh
    legend = &scene.spawn<PlainElement>("Legend", "Legend", &images::Legend, 590, 585, depth::legend);
    legend->opacity = 0;

    // With these ids refresh sets a whole layer in one call, then adjusts single cells through the
    // arrays.
    k_CC = scene.kind_id("CC");
    k_ED = scene.kind_id("ED");
    k_MD = scene.kind_id("MD");
    k_MH = scene.kind_id("MH");
    k_MG = scene.kind_id("MG");
    k_year_text = scene.kind_id("MM_YearText");

    // 3. to 5. Start values.
    SharedState& s = scene.shared;
    s.change = 1;
    s.changecolor = 0;
    s.menu = 0;
    s.Show_page = 0;
    // Ctrl at 1 with menu and changecolor at 0 is the state in which DayCard accepts a tap on the
    // grid.
    s.Ctrl = 1;
    source_ = scene.settings.calendar;
    // The start month depends on the calendar source, so source_ is set first.
    YearMonth now = model::current_month(source_, scene.today());
    s.year = now.year;
    s.month = now.month;
    row_ = model::YearRow{};
    s.c_MenuTextcolor = colors::white;
    s.c_Menucolor = colors::blue;
    s.c_EDcolor = colors::black;
    c_Sunday = colors::red;
    c_Saturday = colors::blue;
    c_holiday = colors::red;
    c_MDcolor = colors::black;
    // refresh reads the tints through this pointer, so it has to be set before the first update.
    cc_ = &model::month_tints();
}

void Gen_Calendar::update(Scene& scene) {
    // Runs in each frame, ahead of the branch below, because table_month works from the selected
    // row.
    model::select_row(row_, scene.shared.year, scene.shared.month);
    if (scene.shared.change == 1) {
        const YearMonth shown{scene.shared.year, scene.shared.month};
        if (source_ == CalendarSource::tables) {
            model::table_month(row_, seq_, shown, scene.today(), cells_);
        } else {
            model::month_cells(source_, shown, scene.today(), cells_);
        }
        refresh(scene);
    }
    // The date line follows the clock; its text is rebuilt only when the date changes.
    if (const Date today = scene.today(); !(today == shown_date_)) {
        shown_date_ = today;
        date_text_ = date_line_text(scene.settings.language, today);
    }
}

namespace {

// Opacities of the refresh, by what they mean.
constexpr double kShown = 1;
constexpr double kDimmed = 0.1;     // a neighbouring month's day; the lunar numerals on the marker page
constexpr double kHidden = 0;
constexpr double kTintPatch = 0.3;  // the lunar month's tint behind a day
constexpr double kTodayPatch = 0.5;

using model::edge_cell;

}  // namespace

// The steps depend on their order: whole-layer calls come before the single cells that differ from
// them, step 9 copies the opacities that step 7 gave ED, and today comes after steps 4 and 8 so
// that its tint and opacity replace theirs.
void Gen_Calendar::refresh(Scene& scene) {
    SharedState& s = scene.shared;
    const std::array<Rgb, 15>& cc = *cc_;
    const model::Captions& cap = cells_.captions;
    auto cell = [&](int k) -> const model::Cell& { return cells_.cell(k); };

    // 1. Captions.
    if (cap.year_frame) M_EY->frame = cap.year_frame;
    M_EM->frame = cap.month_frame;
    // Without lunar data these captions go to frame 0, so nothing of the previous month stays.
    M_MM->frame = cap.has_lunar ? cap.lunar_frame : 0;
    M_MY1->frame = cap.has_lunar ? cap.era_frame : 0;
    M_MY2->frame = cap.has_lunar ? cap.era2_frame : 0;
    scene.set_frame(k_year_text, cap.has_lunar ? 1 : 0);

    // 2. Gregorian numerals.
    for (int k = 1; k <= model::kCells; ++k) ED[k - 1]->frame = cell(k).numeral;

    // 3. Clearing.
    scene.set_frame(k_MD, 0);
    scene.set_frame(k_MH, 0);
    scene.set_frame(k_MG, 0);
    // When step 4 is skipped for want of lunar data, the cleared MD and MG frames and this one
    // tint are what the month keeps, today's patch aside.
    scene.set_tint(k_CC, cc[1]);

    // 4. Lunar layers.
    if (cap.has_lunar) {
        for (int k = 1; k <= model::kCells; ++k) {
            MD[k - 1]->frame = cell(k).lunar_frame;
            // tint_month indexes 15 colours, so it has to lie in 0 to 14.
            CC[k - 1]->tint = cc[static_cast<std::size_t>(cell(k).tint_month)];
        }
        for (int k = 1; k <= model::kCells; ++k) MG[k - 1]->frame = cell(k).marker;
    }

    // 5. and 6. Labels: the lunar code, else the Gregorian one, and the fixed cells.
    for (int k = 1; k <= model::kCells; ++k) MH[k - 1]->frame = cell(k).label;

    // 7. Dimming of the neighbouring months' days.
    scene.set_opacity(k_ED, kShown);
    for (int k = 1; k <= model::kCells; ++k)
        if (edge_cell(k)) ED[k - 1]->opacity = cell(k).dimmed ? kDimmed : kShown;

    // 8. Tint patches.
    scene.set_opacity(k_CC, kTintPatch);
    for (int k = 1; k <= model::kCells; ++k)
        if (cell(k).dimmed) CC[k - 1]->opacity = kHidden;

    // 9. Page mode.
    if (s.Show_page == 0) {
        scene.set_opacity(k_MD, kShown);
        // With the layer at 1, the edge cells now take ED's opacity, so a neighbouring month's
        // lunar numeral fades with its Gregorian one, both to 0.1.
        for (int k = 1; k <= model::kCells; ++k)
            if (edge_cell(k)) MD[k - 1]->opacity = ED[k - 1]->opacity;
        scene.set_opacity(k_MH, kShown);
        for (int k = 1; k <= model::kCells; ++k)
            if (edge_cell(k)) MH[k - 1]->opacity = ED[k - 1]->opacity;
        scene.set_opacity(k_MG, kHidden);
    } else if (s.Show_page == 1) {
        scene.set_opacity(k_MG, kShown);
        for (int k = 1; k <= model::kCells; ++k)
            if (edge_cell(k)) MG[k - 1]->opacity = ED[k - 1]->opacity;
        // On the marker page the lunar numerals drop to 0.1 in every cell and the labels to 0. A
        // Show_page other than 0 or 1 leaves the opacities of these three layers as they were.
        scene.set_opacity(k_MD, kDimmed);
        scene.set_opacity(k_MH, kHidden);
    }
    legend->opacity = (s.Show_page == 1 && cap.has_lunar) ? kShown : kHidden;

    // 10. Numeral colours: the ink the model gives each numeral, in the calendar's colours
    // (Sundays, holidays and the April days share the one red).
    scene.set_tint(k_MD, c_MDcolor);
    for (int k = 1; k <= model::kCells; ++k) {
        switch (model::numeral_ink(cells_, cell(k))) {
            // A red numeral in column 1 takes c_Sunday, even when the day is also a holiday; in
            // the other columns it takes c_holiday.
            case model::Ink::red: ED[k - 1]->tint = cell(k).column == 1 ? c_Sunday : c_holiday; break;
            case model::Ink::blue: ED[k - 1]->tint = c_Saturday; break;
            default: ED[k - 1]->tint = s.c_EDcolor; break;
        }
    }

    // 11. Today.
    c_today = s.c_Menucolor;
    for (int k = 1; k <= model::kCells; ++k) {
        if (cell(k).today) {
            CC[k - 1]->tint = c_today;
            CC[k - 1]->opacity = kTodayPatch;
        }
    }

    // 12. Served.
    s.change = 0;
}

// The dark bar stays while the text reads on it, as white does; black text would miss the ratio,
// so the bar then takes the colour that ink_on picks for the text.
Rgb bottom_bar_colour(Rgb text) {
    constexpr Rgb kDark{27, 34, 48};
    return contrast_ratio(text, kDark) >= kReadableText ? kDark : ink_on(text);
}

void Gen_Calendar::draw(const Scene& scene, DrawList& out) const {
    const Rgb text = scene.shared.c_MenuTextcolor;
    out.quad({&images::Bottom_bar, 0, 0, kBottomBarTop, 1, 1, bottom_bar_colour(text), 1});
    out.text(date_text_, 90, 690, text);
    out.text(std::string(images::credit()), 900, 690, text);
    for (int k = 1; k <= model::kCells; ++k) {
        const model::Cell& c = cells_.cell(k);
        // Labels go out only for days that are not dimmed, as many per cell as labels.count says,
        // with the cell counted from 0. The holiday test takes the year of the cell's own date.
        if (c.dimmed) continue;
        for (int i = 0; i < c.labels.count; ++i) {
            const int code = c.labels.codes[static_cast<std::size_t>(i)];
            out.day_labels.push_back({k - 1, code, model::is_public_holiday(code, c.date.year)});
        }
    }
}

void Gen_Calendar::fields(FieldVisitor& v) { v.field("c_today", c_today); }

}  // namespace kl

// Every month of 2011-2020 on both pages: what the refresh leaves on all 222 layers and the
// captions, checked against the real calendar dates of each cell.
#include <gtest/gtest.h>

#include <chrono>

#include "images/catalogue.h"
#include "support/harness.h"
#include "support/public_holidays.h"

namespace kl::test {
namespace {

namespace chr = std::chrono;

// Date a grid cell should show, worked out from the real calendar without the program's own
// tables; `dimmed` marks a day of the month before or after.
struct CellDate {
    chr::year_month_day ymd;
    bool dimmed;
};

// Cell 1 is the Sunday on or before the 1st of the month.
CellDate cell_date(int year, int month, int k) {
    chr::sys_days first = chr::year{year} / month / 1;
    // Weekday subtraction wraps modulo 7 and gives 0 to 6 days, so `start` never falls after the
    // 1st. For May 2026 the 1st is a Friday: 5 days back is Sunday 26 April, which puts 30 April
    // in cell 5 and 1 June in cell 37. An offset of 6 plus 31 days is 37, so a whole month fits.
    chr::sys_days start = first - (chr::weekday{first} - chr::Sunday);
    chr::year_month_day d{start + chr::days{k - 1}};
    return {d, static_cast<unsigned>(d.month()) != static_cast<unsigned>(month)};
}

std::string id(const char* kind, int k) { return kind + std::to_string(k); }

// Expects a frame to have served the request for this month already; it reads layers and changes
// nothing. A failed ASSERT here leaves this function alone, so a looping caller has to look at
// HasFailure().
void check_month(CalendarRun& run, int year, int month, int page, Date today) {
    SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month) + " page " + std::to_string(page));
    const model::Sequences& seq = run.calendar().sequences();
    const model::YearRow& row = run.calendar().row();
    // Lunar data ends with May 2017; from June 2017 on `row.mis` must be 0, and the captions and
    // lunar layers fall back to frame 0.
    const bool lunar = year < 2017 || (year == 2017 && month <= 5);
    ASSERT_EQ(row.mis != 0, lunar);

    // Captions.
    EXPECT_EQ(run.el("M_EY").frame, year - 1914);
    EXPECT_EQ(run.el("M_EM").frame, month);
    EXPECT_EQ(run.el("M_MM").frame, lunar ? *row.m_mm : 0);
    // The first year caption steps on in May and the second shows in April alone: for 2012 the
    // first is 98 up to April and 99 from May, while the second shows 99 during April.
    EXPECT_EQ(run.el("M_MY1").frame, lunar ? year - 1914 + (month >= 5) : 0);
    EXPECT_EQ(run.el("M_MY2").frame, lunar && month == 4 ? year - 1913 : 0);
    EXPECT_EQ(run.el("MM_YearText").frame, lunar ? 1 : 0);

    int highlighted = 0;
    for (int k = 1; k <= 37; ++k) {
        SCOPED_TRACE("cell " + std::to_string(k));
        CellDate d = cell_date(year, month, k);
        const int day = static_cast<int>(static_cast<unsigned>(d.ymd.day()));
        const int column = (k - 1) % 7 + 1;
        Element& CF = run.el(id("CF", k));
        Element& CC = run.el(id("CC", k));
        Element& ED = run.el(id("ED", k));
        Element& MD = run.el(id("MD", k));
        Element& MH = run.el(id("MH", k));
        Element& MG = run.el(id("MG", k));
        // Without lunar data `mis` is 0 and this gives -1 for cell 1, so each use of `l` below
        // sits behind `lunar`.
        const int l = row.mis + k - 1;

        EXPECT_EQ(CF.frame, 0);
        EXPECT_EQ(CF.opacity, 1);
        EXPECT_EQ(ED.frame, day);
        EXPECT_EQ(ED.opacity, d.dimmed ? 0.1 : 1);

        // Labels: the lunar code wins; the fixed May and June labels win over both.
        int label = lunar && seq.mh[l] != 0 ? seq.mh[l] : seq.eh[row.eis + k - 1];
        // Bound to the cell, not the date, and assigned last so that it replaces either code. Cell
        // 15 is the third in the Sunday column: in May 2012, where cell 1 is 29 April, it holds 13
        // May.
        if (month == 5 && k == 15) label = 48;
        if (month == 6 && k == 22) label = 49;
        EXPECT_EQ(MH.frame, label);
        EXPECT_EQ(MD.frame, lunar ? seq.mi[l] : 0);
        EXPECT_EQ(MG.frame, lunar ? model::marker(seq.mm[l], column) : 0);

        // Tint patch: lunar-month tint, today's highlight, hidden on dimmed days.
        const bool is_today = today.year == year && today.month == month && today.day == day && !d.dimmed;
        highlighted += is_today;
        // Without lunar data, entry 1 of the tints is expected in every cell.
        Rgb lunar_tint = model::month_tints()[lunar ? seq.mm[l] : 1];
        EXPECT_EQ(CC.tint, is_today ? run.shared().c_Menucolor : lunar_tint);
        EXPECT_EQ(CC.opacity, d.dimmed ? 0 : is_today ? 0.5 : 0.3);

        // Page mode.
        const double dim = d.dimmed ? 0.1 : 1;
        // On page 1 the lunar numeral stays faintly visible at 0.1 for dimmed and undimmed days
        // alike, while the label vanishes and the marker takes its place.
        EXPECT_EQ(MD.opacity, page == 0 ? dim : 0.1);
        EXPECT_EQ(MH.opacity, page == 0 ? dim : 0);
        EXPECT_EQ(MG.opacity, page == 0 ? 0 : dim);

        // Numeral colours as drawn after the frame's own rules.
        Rgb ed = colors::black;
        // Later rules override earlier ones, so a holiday on a Saturday ends red, not blue. The
        // holiday test goes by the label shown, fixed ones included. The April rule needs no check
        // for dimmed days: the neighbours' days in an April grid are 26 to 31 March and 1 to 7
        // May.
        if (column == 1) ed = colors::red;
        if (column == 7) ed = colors::blue;
        if (public_holiday(label, year)) ed = colors::red;
        if (month == 4 && day >= 12 && day <= 20) ed = colors::red;
        EXPECT_EQ(ED.tint, ed);
        const int mf = MD.frame;
        EXPECT_EQ(MD.tint, (mf == 8 || mf == 15 || mf == 23) ? colors::red : colors::black);
    }
    // Catches a second highlight as well as a missing one.
    const bool today_shown = today.year == year && today.month == month;
    EXPECT_EQ(highlighted, today_shown ? 1 : 0);
}

TEST(MonthRefresh, EveryMonthOnBothPages) {
    TempFolder dir;
    // Lies inside the years walked, so the highlight is met once on each page.
    const Date today{2016, 4, 13};
    CalendarRun run(today, dir.path());
    run.frames(1);
    for (int page = 0; page <= 1; ++page)
        for (int year = 2011; year <= 2020; ++year)
            for (int month = 1; month <= 12; ++month) {
                run.shared().year = year;
                run.shared().month = month;
                run.shared().Show_page = page;
                // Raising `change` asks for the refresh; the next frame serves it and sets it back
                // to 0. The same run goes through all 240 combinations, so anything left over from
                // the month before shows up.
                run.shared().change = 1;
                run.frames(1);
                ASSERT_EQ(run.shared().change, 0);
                check_month(run, year, month, page, today);
                if (HasFailure()) return;
            }
}

// The clock's day in a neighbouring month's cell is dimmed like its neighbours, not lit as
// today; the same day in its own month is.
TEST(MonthRefresh, TodayLightsOnlyInItsOwnMonth) {
    struct Case {
        const char* calendar;
        Date today;
        int year, month;
        int cell;     // the cell that holds `today`
        bool lit;
    };
    // A day dimmed in a neighbour's grid is paired with its own month, for both calendars. 1 April
    // 2026 is a Wednesday, three cells in, so the 30th is cell 33.
    const Case cases[] = {
        {"computed", {2026, 4, 30}, 2026, 5, 5, false},  // 1 May 2026 is a Friday
        {"computed", {2026, 4, 30}, 2026, 4, 33, true},
        {"computed", {2026, 6, 1}, 2026, 5, 37, false},  // the last cell, of June
        {"tables", {2016, 3, 31}, 2016, 4, 5, false},    // 1 April 2016 is a Friday
        {"tables", {2016, 3, 31}, 2016, 3, 33, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.calendar << " " << c.year << "-" << c.month << " cell " << c.cell);
        TempFolder dir;
        CalendarRun run(c.today, dir.path(), "", "", no_environment, c.calendar);
        run.start_then_show(c.year, c.month);
        const Element& cc = run.el(id("CC", c.cell));
        EXPECT_EQ(run.el(id("ED", c.cell)).frame, c.today.day);
        EXPECT_EQ(cc.opacity, c.lit ? 0.5 : 0);
        if (c.lit) {
            EXPECT_EQ(cc.tint, run.shared().c_Menucolor);
        }
        // 0.5 is the highlight's opacity; other patches have 0 or 0.3, so this counts highlights
        // over the whole grid.
        int lit = 0;
        for (int k = 1; k <= 37; ++k) lit += run.el(id("CC", k)).opacity == 0.5;
        EXPECT_EQ(lit, c.lit ? 1 : 0);
    }
}

TEST(MonthRefresh, ManyRequestsAreServedByOneRefresh) {
    TempFolder dir;
    CalendarRun run({2014, 7, 1}, dir.path());
    run.frames(1);
    // `change` is a flag, not a queue: August is overwritten before a frame sees it, and the
    // single refresh shows September.
    run.shared().month = 8;
    run.shared().change = 1;
    run.shared().month = 9;
    run.shared().change = 1;
    run.frames(1);
    EXPECT_EQ(run.shared().change, 0);
    EXPECT_EQ(run.el("M_EM").frame, 9);
    check_month(run, 2014, 9, 0, {2014, 7, 1});
}

TEST(MonthRefresh, IdleFramesChangeNothing) {
    TempFolder dir;
    CalendarRun run({2012, 4, 20}, dir.path());
    run.frames(1);
    std::vector<std::tuple<int, Rgb, double>> layers;
    for (auto& e : run.scene().elements()) layers.emplace_back(e->frame, e->tint, e->opacity);
    run.frames(5);
    // Layers are matched by position, so the scene must also keep its elements in the same order.
    std::size_t i = 0;
    for (auto& e : run.scene().elements()) {
        EXPECT_EQ(layers[i], std::make_tuple(e->frame, e->tint, e->opacity)) << e->id();
        ++i;
    }
}

}  // namespace
}  // namespace kl::test

#include "model/month_cells.h"

#include "model/caption_frames.h"
#include "model/computed_labels.h"
#include "model/labels.h"
#include "model/marker_frames.h"
#include "model/myanmar_calendar.h"

namespace kl::model {

namespace {

// The label cells the tables fix every year: Mother's Day in the third Sunday cell of May,
// Father's Day in the fourth of June.
constexpr int kMothersDayCell = 15;
constexpr int kFathersDayCell = 22;

// A numeral in the first row from the 8th on is of the previous month, one in the last two
// rows up to the 15th of the next.
constexpr bool dimmed_numeral(int k, int numeral) {
    return (k <= kFirstRowEnd && numeral >= 8) || (k >= kLastRowsStart && numeral <= 15);
}

// Today lights its own cell only, never a neighbouring month's day of the same date.
constexpr bool lights_today(const Cell& c, const Date& today) { return !c.dimmed && c.date == today; }

// The Gregorian part every source shares: cell 1 is the Sunday on or before the 1st.
void fill_dates(YearMonth shown, const Date& today, MonthCells& out) {
    const int lead = weekday(shown.year, shown.month, 1);
    const int length = days_in_month(shown.year, shown.month);
    const YearMonth before = step(shown, -1), after = step(shown, 1);
    const int before_length = days_in_month(before.year, before.month);
    for (int k = 1; k <= kCells; ++k) {
        Cell& c = out.cells[static_cast<std::size_t>(k - 1)];
        c = Cell{};
        const int day = k - lead;
        if (day < 1) {
            c.date = {before.year, before.month, before_length + day};
        } else if (day > length) {
            c.date = {after.year, after.month, day - length};
        } else {
            c.date = {shown.year, shown.month, day};
        }
        c.numeral = c.date.day;
        c.dimmed = day < 1 || day > length;
        c.column = cell_column(k);
        c.today = lights_today(c, today);
    }
    out.shown = shown;
    out.captions = Captions{};
    out.captions.month_frame = shown.month;
}

// The marker of a computed day: the naga's head, then the kind of day.
constexpr int computed_marker(const MyanmarDay& d) { return marker_frame(marker_heading_of_naga(d.nagahle & 3), day_kind_of(d)); }

void fill_computed(YearMonth shown, const Date& today, MonthCells& out) {
    out.source = CalendarSource::computed;
    fill_dates(shown, today, out);
    const Cell& first = out.cells[0];
    std::array<MyanmarDay, kCells> days;
    std::array<DayCodes, kCells> codes;
    myanmar_days(julian_day(first.date.year, first.date.month, first.date.day), kCells, days.data());
    month_codes(days.data(), kCells, codes.data());

    Captions& cap = out.captions;
    cap.year_frame = year_frame(shown.year);
    cap.has_lunar = true;
    MonthRun run;
    int first_era = 0, last_era = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        Cell& c = out.cells[i];
        const MyanmarDay& d = days[i];
        c.lunar_frame = d.frame;
        c.lunar_month = d.month;
        c.tint_month = d.month;
        c.marker = computed_marker(d);
        c.label = codes[i].shown;
        c.labels = codes[i];
        c.holiday = codes[i].holiday;
        if (c.dimmed) continue;
        if (first_era == 0) first_era = d.my;
        last_era = d.my;
        if (run.count == 0 || run.months[static_cast<std::size_t>(run.count - 1)] != d.month) {
            if (run.count < 3) run.months[static_cast<std::size_t>(run.count)] = d.month;
            ++run.count;
        }
    }
    cap.era_frame = era_frame(first_era);
    cap.era2_frame = last_era != first_era ? era_frame(last_era) : 0;
    cap.lunar_frame = run.count <= 3 ? caption_frame(run) : 0;
}

}  // namespace

void table_month(YearRow& row, Sequences& seq, YearMonth shown, const Date& today, MonthCells& out) {
    select_row(row, shown.year, shown.month);
    rebuild(seq, row.Eyeartype, row.Myeartype, shown.year);
    out.source = CalendarSource::tables;
    fill_dates(shown, today, out);
    Captions& cap = out.captions;
    cap.year_frame = row.E_year.value_or(0);
    cap.has_lunar = row.mis != 0;
    if (cap.has_lunar) {
        cap.era_frame = row.M_year.value_or(0);
        cap.era2_frame = row.M_year2.value_or(0);
        cap.lunar_frame = row.m_mm.value_or(0);
    }
    for (int k = 1; k <= kCells; ++k) {
        Cell& c = out.cells[static_cast<std::size_t>(k - 1)];
        const int g = row.eis + k - 1;
        // The sequences are the tables' own truth about the numeral; they agree with the dates.
        c.numeral = seq.ei[static_cast<std::size_t>(g)];
        c.dimmed = dimmed_numeral(k, c.numeral);
        if (cap.has_lunar) {
            const auto l = static_cast<std::size_t>(row.mis + k - 1);
            c.lunar_frame = seq.mi[l];
            c.lunar_month = seq.mm[l];
            c.tint_month = c.lunar_month;
            c.label = seq.mh[l];
            c.marker = seq.mg[static_cast<std::size_t>(c.lunar_month)][static_cast<std::size_t>(c.column)];
        }
        // A lunar code wins over the Gregorian code of the same day.
        const int lunar = c.label;
        const int gregorian = seq.eh[static_cast<std::size_t>(g)];
        if (c.label == 0) c.label = gregorian;
        if (shown.month == 5 && k == kMothersDayCell) c.label = kMothersDayCode;
        if (shown.month == 6 && k == kFathersDayCell) c.label = kFathersDayCode;
        // The numeral follows the label the cell shows; the list of the day holds them all.
        c.holiday = is_public_holiday(c.label, c.date.year);
        c.labels.shown = c.label;
        c.labels.holiday = c.holiday;
        for (int code : {c.label, lunar, gregorian}) {
            bool known = code == 0;
            for (int i = 0; i < c.labels.count; ++i) known = known || c.labels.codes[static_cast<std::size_t>(i)] == code;
            if (!known) c.labels.codes[static_cast<std::size_t>(c.labels.count++)] = code;
        }
        c.today = lights_today(c, today);
    }
}

void month_cells(CalendarSource source, YearMonth shown, const Date& today, MonthCells& out) {
    shown = held_to(source, shown);
    if (source == CalendarSource::tables) {
        YearRow row;
        Sequences seq;
        table_month(row, seq, shown, today, out);
        return;
    }
    fill_computed(shown, today, out);
}

Ink numeral_ink(const MonthCells& m, const Cell& c) {
    if (april_rule_red(m.source, m.shown.month, c.numeral)) return Ink::red;
    if (c.holiday) return Ink::red;
    if (c.column == 1) return Ink::red;
    if (c.column == 7) return Ink::blue;
    return Ink::plain;
}

DayFacts day_facts(CalendarSource source, const Date& date) {
    DayFacts f;
    if (!years_of(source).holds(date.year) || date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > days_in_month(date.year, date.month))
        return f;
    MonthCells m;
    month_cells(source, {date.year, date.month}, date, m);
    for (const Cell& c : m.cells)
        if (!c.dimmed && c.date == date) f.cell = c;
    f.has_lunar = m.captions.has_lunar;
    f.in_range = true;
    if (source == CalendarSource::computed) f.myanmar = myanmar_day(julian_day(date.year, date.month, date.day));
    f.codes = f.cell.labels;
    return f;
}

}  // namespace kl::model

#include "model/day_summary.h"

#include "model/calendar_model.h"
#include "model/caption_frames.h"
#include "model/labels.h"
#include "model/month_cells.h"
#include "model/myanmar_calendar.h"
#include "model/sabbath.h"

namespace kl::model {

namespace {

void add_code(DaySummary& s, int code) {
    if (code == 0 || s.code_count == static_cast<int>(s.codes.size())) return;
    for (int i = 0; i < s.code_count; ++i)
        if (s.codes[static_cast<std::size_t>(i)] == code) return;
    s.codes[static_cast<std::size_t>(s.code_count++)] = code;
}

DaySummary computed_day_summary(const DayFacts& f) {
    DaySummary s;
    const MyanmarDay& d = f.myanmar;
    s.has_lunar = true;
    s.me_year = d.my;
    s.lunar_month = d.month;
    s.late = d.mm == kLateTagu || d.mm == kLateKason;
    s.lunar_frame = d.frame;
    s.sabbath = d.sabbath;
    s.day_kind = d.pyathada == kAfternoonPyathada ? 3 : d.pyathada == kPyathada ? 2 : d.yatyaza ? 1 : 0;
    s.nagahle = d.nagahle;
    s.has_astro = true;
    s.thamanyo = d.thamanyo;
    s.amyeittasote = d.amyeittasote;
    s.warameittugyi = d.warameittugyi;
    return s;
}

DaySummary table_day_summary(const Date& date) {
    DaySummary s;
    YearRow row;
    select_row(row, date.year, date.month);
    Sequences seq;
    rebuild(seq, row.Eyeartype, row.Myeartype, date.year);
    MonthCells m;
    cells_from_tables(row, seq, {date.year, date.month}, date, m);
    for (int k = 1; k <= kCells; ++k) {
        const Cell& c = m.cell(k);
        if (c.dimmed || !(c.date == date)) continue;
        s.has_lunar = m.captions.has_lunar;
        if (s.has_lunar) {
            const auto l = static_cast<std::size_t>(row.mis + k - 1);
            s.lunar_month = c.lunar_month;
            s.lunar_frame = c.lunar_frame;
            s.marker = c.marker;
            // The eve of the new moon is the day before the one the tables number 30.
            const int f = c.lunar_frame;
            s.sabbath = sabbath(f, f != 30 && l + 1 < seq.mi.size() && seq.mi[l + 1] == 30);
            // A month with two era captions changes year on the Myanmar New Year.
            bool new_year_passed = false;
            for (int day = 1; day <= date.day; ++day)
                if (seq.eh[static_cast<std::size_t>(gregorian_index(date.year, date.month, day))] == kMyanmarNewYearCode)
                    new_year_passed = true;
            const int era = m.captions.era2_frame != 0 && new_year_passed ? m.captions.era2_frame : m.captions.era_frame;
            s.me_year = era_of_frame(era);
            // Before the New Year (always in April) a Tagu or Kason is the next lunar year's.
            s.late = (c.lunar_month == 1 || c.lunar_month == 2) &&
                     (date.month < 4 || (date.month == 4 && !new_year_passed));
        }
        break;
    }
    return s;
}

}  // namespace

std::optional<DaySummary> day_summary(CalendarSource source, const Date& date) {
    const DayFacts facts = day_facts(source, date);
    if (!facts.in_range) return std::nullopt;
    DaySummary s = source == CalendarSource::tables ? table_day_summary(date) : computed_day_summary(facts);
    for (int i = 0; i < facts.codes.count; ++i) add_code(s, facts.codes.codes[static_cast<std::size_t>(i)]);
    s.date = date;
    s.weekday = facts.cell.column;
    return s;
}

}  // namespace kl::model

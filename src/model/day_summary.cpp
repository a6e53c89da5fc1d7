/*
 * Builds the full record of one date, either from a calculated Myanmar day or by reading the
 * date's cell back out of the fixed tables. Each route first fills in the date, the lunar fields
 * and the label codes; add_further_facts then runs last, because the second list is derived from
 * those fields and stripped of entries that repeat a code. day_summary picks the route for a
 * single date. each_day_summary walks a range and, for the computed source, prepares the days and
 * codes of a month together before handing over each record.
 */
#include "model/day_summary.h"

#include <algorithm>

#include "model/calendar_model.h"
#include "model/caption_frames.h"
#include "model/day_astrology.h"
#include "model/labels.h"
#include "model/marker_frames.h"
#include "model/month_cells.h"
#include "model/myanmar_calendar.h"
#include "model/sabbath.h"

namespace kl::model {

namespace {

void add_code(DaySummary& s, int code) {
    // Zeros, repeats and codes beyond the array's size are dropped silently. Codes keep the order
    // they arrive in, so the caller must add the shown one first.
    if (code == 0 || s.code_count == static_cast<int>(s.codes.size())) return;
    for (int i = 0; i < s.code_count; ++i)
        if (s.codes[static_cast<std::size_t>(i)] == code) return;
    s.codes[static_cast<std::size_t>(s.code_count++)] = code;
}

// The tables hold a day's lunar and Gregorian codes side by side; its cell shows one of them
// (or a label fixed to the cell), and the card lists them all, as the cell's labels have them.
DaySummary table_day_summary(const Date& date) {
    DaySummary s;
    YearRow row;
    Sequences seq;
    MonthCells m;
    table_month(row, seq, {date.year, date.month}, date, m);
    for (int k = 1; k <= kCells; ++k) {
        const Cell& c = m.cell(k);
        // A month's grid can also hold dimmed cells; only an undimmed cell with this very date
        // counts. If none matches, the summary keeps its defaults and has_lunar stays false.
        if (c.dimmed || !(c.date == date)) continue;
        for (int i = 0; i < c.labels.count; ++i) add_code(s, c.labels.codes[static_cast<std::size_t>(i)]);
        s.has_lunar = m.captions.has_lunar;
        if (s.has_lunar) {
            // Position of this cell in the table's run of lunar numbers: cell 1 sits at row.mis,
            // hence the - 1.
            const auto l = static_cast<std::size_t>(row.mis + k - 1);
            s.lunar_month = c.lunar_month;
            s.lunar_frame = c.lunar_frame;
            // A month with a day numbered 29 has 30 days: its new moon (30) follows waning 14.
            const auto m_len = static_cast<std::size_t>(seq.m_len);
            if (seq.mi[l] == 30) {
                if (l > 0) s.month_length = seq.mi[l - 1] == 29 ? 30 : 29;
            } else {
                // From any other day, look ahead to the first 29 or 30. Meeting 29 first means a
                // 30-day month; meeting 30 first means 29 was skipped and the month has 29 days.
                // If the run ends before either, the length stays 0 for unknown.
                for (std::size_t n = l; n < m_len && s.month_length == 0; ++n)
                    if (seq.mi[n] == 29 || seq.mi[n] == 30) s.month_length = seq.mi[n] == 29 ? 30 : 29;
            }
            // Frame 30 marks the new moon in short months too, so its day number is the month's
            // length: 29 in a 29-day month.
            s.md = c.lunar_frame == 30 ? s.month_length : c.lunar_frame;
            s.marker = c.marker;
            // The eve of the new moon is the day before the one the tables number 30.
            const int f = c.lunar_frame;
            s.sabbath = sabbath(f, f != 30 && l + 1 < seq.mi.size() && seq.mi[l + 1] == 30);
            // A month with two era captions changes year on the Myanmar New Year.
            bool new_year_passed = false;
            // Counts the New Year's own day as passed, since the loop includes date.day.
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

// The second list and the facts every source derives alike.
void add_further_facts(DaySummary& s) {
    const CivilDate civil{s.date.year, s.date.month, s.date.day};
    // Without a lunar date the month is passed as -1, because 0 would mean First Waso.
    const Observances all = s.has_lunar ? second_list(civil, s.me_year, method_month(s), s.md)
                                        : second_list(civil, 0, -1, 0);
    s.observances = without_repeats(all, s.codes.data(), s.code_count);
}

}  // namespace

int method_month(const DaySummary& d) {
    // The late flag is tested first, as lunar_month alone is 1 or 2 for both the early and the
    // late month. A summary without a lunar date would yield 0, the number of First Waso, so
    // has_lunar must be checked beforehand.
    if (d.late) return d.lunar_month == 1 ? kLateTagu : kLateKason;
    if (d.lunar_month == 13) return 0;
    if (d.lunar_month == 14) return 4;
    return d.lunar_month;
}

// The rule is left at its default, 0, which adds 1182 whatever the month and day: 1386 gives 2568.
int sasana_year(const DaySummary& d) { return model::sasana_year(d.me_year, method_month(d), d.md); }

DaySummary computed_day_summary(const Date& date, int weekday, const MyanmarDay& d, const DayCodes& codes) {
    DaySummary s;
    s.date = date;
    s.weekday = weekday;
    s.has_lunar = true;
    s.me_year = d.my;
    s.lunar_month = d.month;
    s.late = d.mm == kLateTagu || d.mm == kLateKason;
    s.lunar_frame = d.frame;
    s.sabbath = d.sabbath;
    s.day_kind = day_kind_of(d);
    s.nagahle = d.nagahle;
    s.has_astro = true;
    s.thamanyo = d.thamanyo;
    s.amyeittasote = d.amyeittasote;
    s.warameittugyi = d.warameittugyi;
    for (int i = 0; i < codes.count; ++i) add_code(s, codes.codes[static_cast<std::size_t>(i)]);
    s.md = d.md;
    s.month_length = d.mml;
    s.astro = astro_days(d);
    // Must follow the codes, date, era, month and day above, all of which it reads.
    add_further_facts(s);
    return s;
}

std::optional<DaySummary> day_summary(CalendarSource source, const Date& date) {
    const DayFacts facts = day_facts(source, date);
    if (!facts.in_range) return std::nullopt;
    if (source == CalendarSource::computed) return computed_day_summary(date, facts.cell.column, facts.myanmar, facts.codes);
    // The table route leaves date and weekday unset, so they are filled in here, before
    // add_further_facts needs the date.
    DaySummary s = table_day_summary(date);
    s.date = date;
    s.weekday = facts.cell.column;
    add_further_facts(s);
    return s;
}

void each_day_summary(CalendarSource source, const Date& first, const Date& last,
                      const std::function<void(const DaySummary&)>& each) {
    const int from = julian_day(first.year, first.month, first.day), to = julian_day(last.year, last.month, last.day);
    std::array<MyanmarDay, 31> days;
    std::array<DayCodes, 31> codes;
    for (int jdn = from; jdn <= to;) {
        const CivilDate c = from_julian_day(jdn);
        // Each step ends at the end of the month or at the last day wanted, whichever comes first,
        // so n never exceeds the 31 places of the arrays. From 20 January to 10 March 2024 the
        // steps are 12, 29 and 10 days.
        const int n = std::min(days_in_month(c.year, c.month) - c.day + 1, to - jdn + 1);
        if (source == CalendarSource::computed) {
            myanmar_days(jdn, n, days.data());
            month_codes(days.data(), n, codes.data());
        }
        for (int i = 0; i < n; ++i) {
            const Date date{c.year, c.month, c.day + i};
            if (source == CalendarSource::computed) {
                const MyanmarDay& d = days[static_cast<std::size_t>(i)];
                const int sat0 = d.weekday_sat0;
                // Saturday is 0 in the Myanmar day but 7 in the summary; the other weekdays have
                // the same number in both.
                each(computed_day_summary(date, sat0 == 0 ? 7 : sat0, d, codes[static_cast<std::size_t>(i)]));
            } else if (const std::optional<DaySummary> s = day_summary(source, date)) {
                each(*s);
            }
        }
        jdn += n;
    }
}

}  // namespace kl::model

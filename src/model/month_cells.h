// The 37 cells of a shown month and its captions, from a calendar source: what every layer of
// the grid shows, worked out once. The screen's month refresh, the terminal's month, the
// iCalendar export and the dump all read these cells.
#pragma once

#include <array>

#include "core/calendar_source.h"
#include "core/date.h"
#include "model/calendar_model.h"
#include "model/calendar_range.h"
#include "model/computed_labels.h"
#include "model/myanmar_calendar.h"
#include "model/sabbath.h"

namespace kl::model {

// The grid: cell k (1..37) lies in column (k-1) mod 7 + 1, 1 = Sunday.
constexpr int cell_column(int k) { return (k - 1) % 7 + 1; }
// The first row and the last two rows are the only cells that may hold days of the
// neighbouring months.
inline constexpr int kFirstRowEnd = 7;
inline constexpr int kLastRowsStart = 28;
constexpr bool edge_cell(int k) { return k <= kFirstRowEnd || k >= kLastRowsStart; }

struct Cell {
    Date date;             // the day the cell shows, of the shown month or a neighbour
    int numeral = 0;       // Gregorian day numeral, 1..31
    bool dimmed = false;   // a day of the previous or the next month
    int column = 0;        // 1 Sunday .. 7 Saturday
    int lunar_frame = 0;   // 1..30; 0 without lunar data
    int lunar_month = 0;   // 1..14; 0 without lunar data
    int tint_month = 1;    // index into month_tints(): the lunar month, 1 without lunar data
    int label = 0;         // the label code the cell shows, 0 for none
    DayCodes labels;       // every label code of the day, the one the cell shows first
    int marker = 0;        // marker frame 1..15, 0 for none
    bool holiday = false;  // a public holiday: the numeral is red
    bool today = false;    // the clock's day, in the shown month
};

// Caption frames (0 shows nothing) and what they stand for.
struct Captions {
    int year_frame = 0;       // obj_EYear
    int month_frame = 0;      // obj_EMonth
    bool has_lunar = false;   // the lunar captions, numerals, tints and markers show
    int era_frame = 0;        // obj_M_MYear of the first Myanmar Era year
    int era2_frame = 0;       // of the second, when the New Year falls in the month
    int lunar_frame = 0;      // obj_M_MMonth: the lunar months the month spans
};

struct MonthCells {
    CalendarSource source = CalendarSource::tables;
    YearMonth shown{0, 0};
    Captions captions;
    std::array<Cell, kCells> cells{};
    const Cell& cell(int k) const { return cells[static_cast<std::size_t>(k - 1)]; }
};

// The cells of a month held to the source's years; `today` marks its cell. Allocates nothing.
void month_cells(CalendarSource source, YearMonth shown, const Date& today, MonthCells& out);

// The tables' month in the order they prescribe: the year row of `shown` selected, the
// sequences rebuilt for it, then the cells read from them. `row` and `seq` are the caller's,
// for one that keeps them (the calendar controller does). The one home of that sequence.
void table_month(YearRow& row, Sequences& seq, YearMonth shown, const Date& today, MonthCells& out);

// Numeral colours. The tables turn the numerals 12 to 20 of April red in every frame (their
// Thingyan days); the computed calendar marks its real Thingyan days as holidays instead.
constexpr bool april_rule_red(CalendarSource s, int month, int numeral) {
    return s == CalendarSource::tables && month == 4 && numeral >= 12 && numeral <= 20;
}
enum class Ink { plain, red, blue };
// What the screen ends with after a refresh and the per-frame rules.
Ink numeral_ink(const MonthCells& m, const Cell& c);
// Sabbath numerals are red; the new moon is drawn as its sign alone and stays plain.
constexpr Ink lunar_ink(int frame) {
    return sabbath(frame, false) == kSabbath && !is_new_moon(frame) ? Ink::red : Ink::plain;
}

// Everything the current source knows about one date: its cell in its own month with every
// label code, and from the computed calendar the whole Myanmar day.
struct DayFacts {
    Cell cell;
    bool has_lunar = false;
    bool in_range = false;  // false: the source does not hold the date, and the rest is empty
    MyanmarDay myanmar;     // computed source only
    DayCodes codes;         // the cell's labels
};
DayFacts day_facts(CalendarSource source, const Date& date);

}  // namespace kl::model

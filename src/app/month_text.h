// One month as "kestrilune month" prints it: each day's labels, lunar day and marker read from
// the month's cells (the same the screen shows), and the cal-like text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/language.h"
#include "model/month_cells.h"

namespace kl {

struct ShownDay {
    int day = 0;          // 1..31
    int cell = 0;         // 1..37
    int column = 0;       // 1 Sunday .. 7 Saturday
    int label = 0;        // the label code the cell shows, 0 for none
    std::vector<int> labels;  // every label code of the day, the shown one first
    int lunar_frame = 0;  // 1..30; 0 when the month has no lunar data
    int lunar_month = 0;  // 1..14; 0 likewise
    int marker = 0;       // marker frame 1..15; 0 likewise
};

struct ShownMonth {
    int year = 0;
    int month = 0;
    bool has_lunar = false;
    int me_year = 0;        // Myanmar Era year of the first lunar-year caption, 0 for none
    int me_year2 = 0;       // of the second (April only), 0 for none
    int lunar_caption = 0;  // lunar month caption frame, 0 for none
    std::vector<ShownDay> days;  // the 1st to the last day, in order
    model::MonthCells cells;     // what they were read from
};

// `year` and `month` within the source's years.
ShownMonth shown_month(int year, int month, CalendarSource source = CalendarSource::tables);

// The numeral colours the screen ends up with after a refresh.
using model::Ink;
Ink day_ink(const ShownMonth& m, const ShownDay& d);
using model::lunar_ink;

// "+5" waxing, "full", "-3" waning, "new"; "" for frame 0.
std::string lunar_day_text(Language lang, int frame);
// Naga direction initial and day kind: "N", "N Yatyaza", "N Pyathada", "N Yat/Pya"; "" for 0.
std::string marker_text(Language lang, int frame);

// "YYYY-MM" with a month 01..12; the range of the calendar is not checked here.
std::optional<YearMonth> parse_year_month(std::string_view text);

// A label broken into the lines of one grid cell.
std::vector<std::string> wrap_label(std::string_view text);

// Terminal columns of UTF-8 text; every character the month text uses is one column wide.
std::size_t display_width(std::string_view utf8);

// The whole month: title, lunar captions, Sunday-first grid, key, holidays and observances.
std::string month_text(Language lang, const ShownMonth& m, bool marks, bool colour);

}  // namespace kl

// Shared helpers of the model tests: a shown month (row plus rebuilt sequences) and the real
// calendar date of each cell, taken from std::chrono so that the model is checked against an
// independent date arithmetic.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "model/calendar_model.h"

namespace kl::model::cases {

namespace chr = std::chrono;

inline chr::year_month_day ymd(int y, int m, int d) {
    return chr::year{y} / chr::month{static_cast<unsigned>(m)} / chr::day{static_cast<unsigned>(d)};
}

// What the screen reads for one cell.
struct CellView {
    int g = 0;       // Gregorian index
    int l = 0;       // lunar index, 0 without lunar data
    int column = 0;  // 1 = Sunday .. 7 = Saturday
    chr::year_month_day date;  // the cell's real date
};

struct Shown {
    int year = 0;
    int month = 0;
    YearRow row;
    Sequences seq;

    CellView cell(int k) const {
        const chr::sys_days first{ymd(year, month, 1)};
        const int offset = static_cast<int>(chr::weekday{first}.c_encoding());
        CellView c;
        c.g = row.eis + k - 1;
        c.l = row.mis == 0 ? 0 : row.mis + k - 1;
        c.column = (k - 1) % 7 + 1;
        c.date = chr::year_month_day{first - chr::days{offset} + chr::days{k - 1}};
        return c;
    }
};

// Selects the row and rebuilds as the calendar controller does for a refresh.
inline std::unique_ptr<Shown> show(int year, int month) {
    auto s = std::make_unique<Shown>();
    s->year = year;
    s->month = month;
    select_row(s->row, year, month);
    rebuild(s->seq, s->row.Eyeartype, s->row.Myeartype, year);
    return s;
}

inline std::string label(int year, int month) {
    return std::to_string(year) + "-" + std::to_string(month);
}

template <class F>
void for_each_month(F&& f) {
    for (int y = kFirstYear; y <= kLastYear; ++y)
        for (int m = 1; m <= 12; ++m) f(y, m);
}

inline int day_of(const chr::year_month_day& d) { return static_cast<int>(static_cast<unsigned>(d.day())); }
inline int month_of(const chr::year_month_day& d) { return static_cast<int>(static_cast<unsigned>(d.month())); }

}  // namespace kl::model::cases

#include "model/myanmar_date_lookup.h"

namespace kl::model {

namespace {

// Days from the 1st of Tagu to the first day of a month, by the method's month number and the
// year type (common, little watat, big watat). A common year's First Waso is taken as Waso.
constexpr int kOffsets[15][3] = {
    {88, 88, 89},     // 0 First Waso
    {0, 0, 0},        // 1 Tagu
    {29, 29, 29},     // 2 Kason
    {59, 59, 59},     // 3 Nayon
    {88, 118, 119},   // 4 Waso, Second Waso
    {118, 148, 149},  // 5 Wagaung
    {147, 177, 178},  // 6 Tawthalin
    {177, 207, 208},  // 7 Thadingyut
    {206, 236, 237},  // 8 Tazaungmon
    {236, 266, 267},  // 9 Nadaw
    {265, 295, 296},  // 10 Pyatho
    {295, 325, 326},  // 11 Tabodwe
    {324, 354, 355},  // 12 Tabaung
    {354, 384, 385},  // 13 Late Tagu
    {383, 413, 414},  // 14 Late Kason
};

int offset(int mm, int year_type) {
    if (mm < 0 || mm > 14) mm = 1;
    return kOffsets[mm][year_type < 0 || year_type > 2 ? 0 : year_type];
}

}  // namespace

MyanmarDateLookup look_up(const WrittenMyanmarDate& w) {
    MyanmarDateLookup out;
    // The 1st of Tagu of ME my, read back from its New Year Day, which lies in its Tagu or Kason.
    const int new_year = thingyan_of_me(w.my).new_year;
    const MyanmarDay ny = myanmar_day(new_year);
    const int year_type = ny.year_type;
    const int tagu_first = new_year - offset(ny.mm, year_type) - (ny.md - 1);
    out.year_type = year_type;

    const int first = tagu_first + offset(w.mm, year_type);
    const int mml = myanmar_day(first).mml;
    out.month_length = mml;
    int md = w.number;
    switch (w.phase) {
        case kWaxing: md = w.number; break;
        case kFullMoon: md = 15; break;
        case kWaning: md = 15 + w.number; break;
        case kNewMoon: md = mml; break;
        default: break;
    }
    // Far past any month: the arithmetic still runs, within an int.
    if (md > 1000) md = 1000;
    if (md < -1000) md = -1000;
    out.jdn = first + md - 1;

    if (w.mm == 0 && year_type == kCommonYear) out.reason = MissingReason::no_first_waso;
    else if (w.mm == 4 && w.second && year_type == kCommonYear) out.reason = MissingReason::no_second_waso;
    else if (w.phase == kWaxing && (w.number < 1 || w.number > 15)) out.reason = MissingReason::past_waxing_days;
    else if (w.phase == kWaning && (w.number < 1 || w.number > mml - 15)) out.reason = MissingReason::past_waning_days;
    else if (w.phase < 0 && (w.number < 1 || w.number > mml)) out.reason = MissingReason::past_month_end;
    else if (myanmar_day(out.jdn).my < w.my) out.reason = MissingReason::before_new_year;
    else if (myanmar_day(out.jdn).my > w.my) out.reason = MissingReason::after_new_year;
    return out;
}

}  // namespace kl::model

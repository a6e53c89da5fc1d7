// The calendar knowledge of 2011-2020 as fixed tables: the year row of a shown month, the
// Gregorian and lunar day sequences with their label codes, the weekday markers and the
// lunar-month tints. Nothing here knows the screen; nothing is computed astronomically.
#pragma once

#include <array>
#include <optional>

#include "core/civil.h"
#include "core/color.h"

namespace kl::model {

inline constexpr int kFirstYear = 2011;
inline constexpr int kLastYear = 2020;
inline constexpr int kCells = 37;

// Capacities of the sequences: the largest kind of each.
inline constexpr int kGregorianCapacity = 388;  // kind 1 (leap year): indices 0..387
inline constexpr int kLunarCapacity = 444;      // kind 2: indices 0..443

// The nine values a shown month selects. Values that no row selection has set yet are empty.
// The names are the calendar's own (the dump's "calendar" keys).
struct YearRow {
    int Eyeartype = 0;          // Gregorian kind of the year: 1 leap, 0 common; picks the sequence
    std::optional<int> E_year;  // frame of the Gregorian year caption
    int Myeartype = 0;          // lunar kind of the year, 0..2; picks the lunar sequences
    std::optional<int> dif;     // lunar index minus Gregorian index of one day
    int eis = 0;                // Gregorian index of cell 1
    int mis = 0;                // lunar index of cell 1; 0: the month has no lunar data
    std::optional<int> M_year;  // frame of the first lunar-year caption
    std::optional<int> m_mm;    // frame of the lunar month caption
    std::optional<int> M_year2; // frame of the second lunar-year caption; 0 none
    friend bool operator==(const YearRow&, const YearRow&) = default;
};

// Row selection: for a year outside 2011..2020 nothing changes; for a month outside 1..12 only
// the four per-year values are set.
void select_row(YearRow& row, int year, int month);

// The day sequences of one rebuild. Fixed capacity: a rebuild allocates nothing.
struct Sequences {
    int e_len = 0;                                    // 387 (kind 0) or 388 (kind 1)
    std::array<int, kGregorianCapacity> ei{};         // day of the month
    std::array<int, kGregorianCapacity> eh{};         // Gregorian label code
    int m_len = 0;                                    // 413, 443 or 444
    std::array<int, kLunarCapacity> mi{};             // lunar day frame 1..30
    std::array<int, kLunarCapacity> mm{};             // lunar month number 1..14
    std::array<int, kLunarCapacity> mh{};             // lunar label code
    std::array<std::array<int, 8>, 15> mg{};          // marker frame [lunar month 1..14][weekday 1..7]
};

// Rebuild: ei/eh for the Gregorian kind, mi/mm/mh for the lunar kind, mg, then the per-year
// changes of `year` (2015, 2016, 2017) to eh. Kinds outside their range are treated as 0.
void rebuild(Sequences& seq, int Eyeartype, int Myeartype, int year);

// Tint of the tint patch by lunar month number (index 1..14; index 0 unused, white).
const std::array<Rgb, 15>& month_tints();

// Marker frame for a lunar month (1..14) and weekday (1 = Sunday .. 7 = Saturday).
int marker(int lunar_month, int weekday);

// Index of a date of `year` in that year's Gregorian sequence: day of the year plus 6.
int gregorian_index(int year, int month, int day);
// The civil arithmetic of the ground floor (weekday: 0 = Sunday .. 6 = Saturday).
using kl::days_in_month;
using kl::is_leap;
using kl::weekday;

// Lunar day frame helpers: 1..14 waxing, 15 full moon, 16..29 waning day 1..14, 30 new moon.
constexpr bool is_full_moon(int frame) { return frame == 15; }
constexpr bool is_new_moon(int frame) { return frame == 30; }

}  // namespace kl::model

// How the caption strips number their frames: the Gregorian year, the Myanmar Era year and the
// run of lunar months a Gregorian month spans. The tables' frames keep their numbers (a year
// frame is the year minus 1914, an era frame the era year minus 1275, the lunar month captions
// 1-15 and 27); the years and runs the computed calendar adds follow after them.
#pragma once

#include <array>

#include "model/myanmar_calendar.h"

namespace kl::model {

namespace detail {
// Frame f shows base + f; the values at or below the base come after the last value's frame.
struct NumberStrip {
    int base;
    int first;
    int last;
    constexpr int frame_of(int v) const {
        if (v < first || v > last) return 0;
        return v > base ? v - base : (last - base) + (v - first) + 1;
    }
    constexpr int value_of(int f) const {
        if (f >= 1 && f <= last - base) return base + f;
        if (f > last - base && f <= last - first + 1) return first + (f - (last - base) - 1);
        return 0;
    }
    constexpr int frames() const { return last - first + 2; }  // with the blank frame 0
};
inline constexpr NumberStrip kYearStrip{1914, kComputedFirstYear, kComputedLastYear};
inline constexpr NumberStrip kEraStrip{1275, 1261, 1462};
}  // namespace detail

// obj_EYear: 2011 is frame 97; 0 outside 1900-2100.
constexpr int year_frame(int year) { return detail::kYearStrip.frame_of(year); }
constexpr int year_of_frame(int frame) { return detail::kYearStrip.value_of(frame); }
inline constexpr int kYearFrames = detail::kYearStrip.frames();

// obj_M_MYear: Myanmar Era 1372 is frame 97; 0 outside 1261-1462.
constexpr int era_frame(int me_year) { return detail::kEraStrip.frame_of(me_year); }
constexpr int era_of_frame(int frame) { return detail::kEraStrip.value_of(frame); }
inline constexpr int kEraFrames = detail::kEraStrip.frames();

// A run of one to three lunar months (1-14 as the tables number them: 13 First Waso,
// 14 Second Waso), in calendar order.
struct MonthRun {
    int count = 0;
    std::array<int, 3> months{};
    friend constexpr bool operator==(const MonthRun&, const MonthRun&) = default;
};

// obj_M_MMonth: the run a frame names (count 0 for a blank frame), and the frame of a run
// (0 for a run no calendar has).
MonthRun months_of_caption(int frame);
int caption_frame(const MonthRun& run);
int caption_frames();  // with the blank frame 0

}  // namespace kl::model

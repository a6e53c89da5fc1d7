// How the caption strips number their frames: the Gregorian year, the Myanmar Era year and the
// run of lunar months a Gregorian month spans. A saved state holds frame numbers, so a frame
// once given keeps its number: the tables' frames (a year frame is the year minus 1914, an era
// frame the era year minus 1275, the lunar month captions 1-15 and 27), then what the computed
// calendar of 1900-2100 added, then what its years 1739-1899 and 2101-2400 added.
#pragma once

#include <array>
#include <cstddef>

#include "model/myanmar_calendar.h"

namespace kl::model {

namespace detail {
// Runs of consecutive values; frame 1 shows the first run's first value, and each run goes on
// where the one before it ends.
struct NumberRun {
    int first;
    int last;
};
template <std::size_t N>
struct NumberStrip {
    std::array<NumberRun, N> runs;
    constexpr int frame_of(int v) const {
        int before = 0;
        for (const NumberRun& r : runs) {
            if (v >= r.first && v <= r.last) return before + (v - r.first) + 1;
            before += r.last - r.first + 1;
        }
        return 0;
    }
    constexpr int value_of(int f) const {
        int before = 0;
        for (const NumberRun& r : runs) {
            if (f > before && f <= before + (r.last - r.first + 1)) return r.first + (f - before) - 1;
            before += r.last - r.first + 1;
        }
        return 0;
    }
    constexpr int frames() const {  // with the blank frame 0
        int n = 1;
        for (const NumberRun& r : runs) n += r.last - r.first + 1;
        return n;
    }
};
inline constexpr NumberStrip<4> kYearStrip{{{
    {1915, 2100}, {1900, 1914}, {2101, kComputedLastYear}, {kComputedFirstYear, 1899},
}}};
// January of the first year lies in ME year - 639, December of the last in ME year - 638.
inline constexpr NumberStrip<4> kEraStrip{{{
    {1276, 1462}, {1261, 1275}, {1463, kComputedLastYear - 638}, {kComputedFirstYear - 639, 1260},
}}};
}  // namespace detail

// obj_EYear: 2011 is frame 97; 0 outside 1739-2400.
constexpr int year_frame(int year) { return detail::kYearStrip.frame_of(year); }
constexpr int year_of_frame(int frame) { return detail::kYearStrip.value_of(frame); }
inline constexpr int kYearFrames = detail::kYearStrip.frames();

// obj_M_MYear: Myanmar Era 1372 is frame 97; 0 outside 1100-1762.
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

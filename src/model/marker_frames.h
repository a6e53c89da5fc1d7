// The frames of the marker strip MG, the one home of their layout: frames 1-4 face east, 5-8
// west, 9-11 south, 12-15 north; within a heading come the ordinary day, yatyaza, pyathada, then
// yatyaza with an afternoon pyathada (the south has no such day). Frame 0 is no marker.
#pragma once

#include <array>

#include "model/myanmar_calendar.h"

namespace kl::model {

// Headings as the strip orders them.
inline constexpr int kMarkerEast = 0, kMarkerWest = 1, kMarkerSouth = 2, kMarkerNorth = 3;
inline constexpr std::array<int, 4> kMarkerFirstFrame{1, 5, 9, 12};

// 0 east, 1 west, 2 south, 3 north; -1 for a frame that is no marker.
constexpr int marker_heading(int frame) {
    for (int h = 3; h >= 0; --h)
        if (frame >= kMarkerFirstFrame[static_cast<std::size_t>(h)] && frame <= 15) return h;
    return -1;
}

// 0 ordinary, 1 yatyaza, 2 pyathada, 3 both; 0 for a frame that is no marker.
constexpr int marker_day_kind_index(int frame) {
    const int h = marker_heading(frame);
    return h < 0 ? 0 : frame - kMarkerFirstFrame[static_cast<std::size_t>(h)];
}

// The computed calendar counts the naga's head west, north, east, south (0..3); -1 otherwise.
constexpr int marker_heading_of_naga(int nagahle) {
    constexpr std::array<int, 4> heading{kMarkerWest, kMarkerNorth, kMarkerEast, kMarkerSouth};
    return nagahle >= 0 && nagahle <= 3 ? heading[static_cast<std::size_t>(nagahle)] : -1;
}

// The kind of a computed day: 0 ordinary, 1 yatyaza, 2 pyathada, 3 yatyaza with an afternoon
// pyathada (from 1739 to 2400 an afternoon pyathada always falls on a yatyaza).
constexpr int day_kind_of(const MyanmarDay& d) { return d.yatyaza + (d.pyathada != 0 ? 2 : 0); }

// The frame of a heading (0..3) and a kind of day (0..3).
constexpr int marker_frame(int heading, int kind) { return kMarkerFirstFrame[static_cast<std::size_t>(heading & 3)] + kind; }

}  // namespace kl::model

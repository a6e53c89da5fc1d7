// The sabbath rule, for the computed calendar and the tables alike: the 8th waxing, the full
// moon, the 8th waning and the new moon are sabbath days, the day before each their eve.
#pragma once

namespace kl::model {

inline constexpr int kSabbath = 1, kSabbathEve = 2;

// `frame` is the lunar numeral frame (1..14 waxing, 15 full moon, 16..29 waning 1..14, 30 new
// moon); `eve_of_new_moon` tells the last day before the new moon, which a 29-day month numbers
// 28. Gives 0, kSabbath or kSabbathEve.
constexpr int sabbath(int frame, bool eve_of_new_moon) {
    if (frame == 8 || frame == 15 || frame == 23 || frame == 30) return kSabbath;
    if (frame == 7 || frame == 14 || frame == 22 || eve_of_new_moon) return kSabbathEve;
    return 0;
}

}  // namespace kl::model

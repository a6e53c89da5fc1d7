// Everything a calendar source knows about one date, for the day card and "kestrilune day":
// its Myanmar date, sabbath, astrological days and every label code, not only the one its
// cell shows. Words are the catalogue's business; this holds numbers.
#pragma once

#include <array>
#include <optional>

#include "core/calendar_source.h"
#include "core/date.h"

namespace kl::model {

struct DaySummary {
    Date date;
    int weekday = 0;          // 1 Sunday .. 7 Saturday
    bool has_lunar = false;   // the source holds this day's lunar date
    int me_year = 0;          // Myanmar Era year
    int lunar_month = 0;      // 1..14: Tagu .. Tabaung, First Waso, Second Waso
    bool late = false;        // Tagu or Kason of the next lunar year, before the Myanmar New Year
    int lunar_frame = 0;      // 1..14 waxing, 15 full moon, 16..29 waning 1..14, 30 new moon
    int sabbath = 0;          // 0, kSabbath, kSabbathEve
    // The fixed tables give the weekday marker of the grid; the computed calendar gives the
    // astrological days themselves.
    int marker = 0;           // marker frame 1..15 (tables), 0 otherwise
    int day_kind = 0;         // computed: 0 ordinary, 1 yatyaza, 2 pyathada, 3 yatyaza and afternoon pyathada
    int nagahle = -1;         // computed: kNagaWest .. kNagaSouth; -1 when not given
    bool has_astro = false;   // thamanyo, amyeittasote and warameittugyi are known
    bool thamanyo = false;
    bool amyeittasote = false;
    bool warameittugyi = false;
    std::array<int, 8> codes{};  // every label code of the day, the one its cell shows first
    int code_count = 0;
};

// What `source` knows about `date`; empty when the date lies outside the source's years.
std::optional<DaySummary> day_summary(CalendarSource source, const Date& date);

}  // namespace kl::model

// Everything a calendar source knows about one date, for the day card and "kestrilune day":
// its Myanmar date, sabbath, astrological days and every label code, not only the one its
// cell shows. Words are the catalogue's business; this holds numbers.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "core/calendar_source.h"
#include "core/date.h"
#include "model/computed_labels.h"
#include "model/second_list.h"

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
    // With the lunar date: the day of the month and the month's length (0 when the source does
    // not say), and from the computed calendar the ten astrological days (AstroDay bits).
    int md = 0;
    int month_length = 0;
    unsigned astro = 0;
    // The second list, without the entries that repeat one of `codes`.
    Observances observances;
};

// The method's month number (0 First Waso .. 14 Late Kason) of a day with a lunar date.
int method_month(const DaySummary& day);
// 0 Saturday .. 6 Friday.
constexpr int weekday_sat0(const DaySummary& day) { return day.weekday % 7; }
// The Sasana year (the usual rule: it turns on New Year Day) of a day with a lunar date.
int sasana_year(const DaySummary& day);

// The summary of a computed day from its Myanmar day, its codes and its weekday (1 Sunday ..
// 7 Saturday), for a caller that walks many days and has these already.
DaySummary computed_day_summary(const Date& date, int weekday, const MyanmarDay& day, const DayCodes& codes);

// What `source` knows about `date`; empty when the date lies outside the source's years.
std::optional<DaySummary> day_summary(CalendarSource source, const Date& date);

// Every day from `first` to `last` (both within the source's years, first <= last), in order.
// The computed calendar is walked a month at a time, its Myanmar year worked out once.
void each_day_summary(CalendarSource source, const Date& first, const Date& last,
                      const std::function<void(const DaySummary&)>& each);

}  // namespace kl::model

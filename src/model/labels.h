// The label table: one row per label code (the `MH` frame, kept in saved files and dumps) with
// its English and Burmese text, whether and from when it is a public holiday, the first year it
// is shown, and the rule that places it. The catalogue, the computed labels, the tables'
// sequences, the terminal and the iCalendar export all read these rows.
#pragma once

#include <array>
#include <limits>
#include <string_view>

namespace kl::model {

// Codes that rules place by name.
inline constexpr int kThingyanHolidayCode = 11, kAkyoCode = 12, kAkyaCode = 13, kAkyatCode = 14, kAtatCode = 15,
                     kMyanmarNewYearCode = 16;
inline constexpr int kDeepavaliCode = 22;
inline constexpr int kChineseNewYearCode = 36;
inline constexpr int kMothersDayCode = 48;
inline constexpr int kFathersDayCode = 49;
inline constexpr int kLabelCodes = 70;  // codes 0..69; 0 is no label

// How a label finds its days.
enum class Place {
    none,              // placed by no rule (the blank code)
    date,              // a Gregorian date: month, day (and a second one, `also`)
    lunar,             // a lunar date: the calendar's month 1..14, lunar numeral frame
    sunday,            // the day-th Sunday of the month
    thingyan,          // the Thingyan days and the government's holiday span around them
    deepavali,         // the last day of Thadingyut
    chinese_new_year,  // the first day of the Chinese year
};

struct LabelRule {
    Place place = Place::none;
    int month = 0;
    int day = 0;
};

// Words of a label: English, then Burmese. Full moons are the short Burmese form (without
// နေ့): cells are small.
using LabelWords = std::array<std::string_view, 2>;

inline constexpr int kAlwaysHoliday = 0;
inline constexpr int kObservance = std::numeric_limits<int>::max();

struct LabelRow {
    int code = 0;
    LabelWords words;
    int holiday_from = kObservance;  // first year it is a public holiday (kAlwaysHoliday: every year)
    int first_year = 0;              // first year the computed calendar shows it (0: every year)
    LabelRule rule;
    LabelRule also;                  // a second Gregorian date of the same label
};

// Every row, indexed by code.
const std::array<LabelRow, kLabelCodes>& label_rows();
// The row of `code`; the blank row 0 for a code outside the table.
const LabelRow& label_row(int code);

// A public holiday in `year`: the day's Gregorian numeral is red.
bool is_public_holiday(int code, int year);
// A public holiday in every year it is shown: what a painted label frame, the same in every
// year, may mark as a holiday (Chinese New Year, a holiday only from 2025, is not).
bool always_public_holiday(int code);
// The first Gregorian year a code is shown in by the computed calendar (0: every year).
int first_year(int code);
// A label placed on a full-moon day (the full moons of the lunar months).
bool is_full_moon_label(int code);

// The code a Gregorian date rule places on `month`/`day` (0: none), and the one a lunar rule
// places on the calendar's lunar month 1..14 and numeral frame (0: none).
int date_code(int month, int day);
int lunar_code(int month, int frame);

}  // namespace kl::model

// Label codes that both the fixed tables and the computed calendar place: the fixed Gregorian
// dates (all but the Thingyan run of 12-21 April, which the tables fix and the computed calendar
// derives) and the lunar codes by calendar month and lunar day frame.
#pragma once

namespace kl::model {

// Codes that rules place by name.
inline constexpr int kThingyanHolidayCode = 11, kAkyoCode = 12, kAkyaCode = 13, kAkyatCode = 14, kAtatCode = 15,
                     kMyanmarNewYearCode = 16;
inline constexpr int kDeepavaliCode = 22;
inline constexpr int kChineseNewYearCode = 36;
inline constexpr int kMothersDayCode = 48;
inline constexpr int kFathersDayCode = 49;

struct DateCode {
    int month;
    int day;
    int code;
};

inline constexpr DateCode kFixedDateCodes[] = {
    {1, 1, 37},   {1, 4, 7},
    {2, 4, 38},   {2, 12, 8},   {2, 13, 32},  {2, 14, 39},
    {3, 2, 9},    {3, 8, 40},   {3, 21, 41},  {3, 22, 42},  {3, 27, 10},
    {4, 1, 43},   {4, 7, 44},   {4, 23, 45},  {4, 28, 46},
    {5, 1, 17},   {5, 3, 47},   {5, 4, 34},   {5, 8, 33},   {5, 15, 50},
    {6, 5, 51},   {6, 8, 52},   {6, 12, 53},  {6, 14, 54},
    {7, 11, 55},  {7, 19, 18},
    {8, 12, 56},
    {9, 15, 57},  {9, 21, 58},  {9, 27, 59},
    {10, 5, 35},  {10, 16, 60}, {10, 24, 61}, {10, 31, 62},
    {11, 19, 63},
    {12, 1, 64},  {12, 5, 65},  {12, 10, 66}, {12, 11, 67}, {12, 24, 68}, {12, 25, 19},
    {12, 30, 69}, {12, 31, 37},
};

// Lunar code of a day by the calendar's month number (1..14) and its lunar numeral frame.
constexpr int lunar_code(int month, int frame) {
    if (month < 1 || month > 14) return 0;
    if (frame == 15) {
        constexpr int kFullMoonCodes[15] = {0, 24, 2, 25, 3, 26, 27, 5, 6, 28, 29, 30, 1, 23, 4};
        return kFullMoonCodes[month];
    }
    if (month == 8 && frame == 25) return 21;   // National Day
    if (month == 10 && frame == 1) return 20;   // Karen New Year
    return 0;
}

}  // namespace kl::model

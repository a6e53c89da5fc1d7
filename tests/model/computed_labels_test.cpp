// Label codes of computed days: which codes a date carries and which one its cell shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/computed_labels.h"

namespace kl::model {
namespace {

// Only the first count entries of the array belong to the day, so the rest must not be compared.
std::vector<int> codes_of(const DayCodes& c) { return {c.codes.begin(), c.codes.begin() + c.count}; }

// Many cases sit on either side of a boundary: 4 January 1947 and 1948 around the first
// Independence Day, or Chinese New Year 2024 and 2025 around its becoming a public holiday. Others
// put two labels on one day to pin their precedence, and check that the label which is not shown
// is still kept.
TEST(ComputedLabels, CodesOfADate) {
    struct Case {
        CivilDate date;
        std::vector<int> codes;  // in order of precedence: the first is shown
        bool holiday;            // a public holiday that day, as the government gazettes it
        const char* why;
    };
    // The holiday flag belongs to the date, not to the label shown. On 11 May 2025 Mother's Day
    // (48) is shown, yet the flag is true because Buddha Day (2) falls on the same day. On 23
    // April 2024 two labels meet and the flag stays false.
    const std::vector<Case> cases = {
        {{2016, 4, 11}, {11}, true, "holiday before Akyo, ME 1378"},
        {{2016, 4, 12}, {12}, true, "Akyo"},
        {{2016, 4, 13}, {13}, true, "Akya"},
        {{2016, 4, 14}, {14}, true, "first Akyat"},
        {{2016, 4, 15}, {14}, true, "second Akyat"},
        {{2016, 4, 16}, {15}, true, "Atat"},
        {{2016, 4, 17}, {16}, true, "New Year"},
        {{2016, 4, 20}, {11}, true, "last holiday after New Year"},
        {{2016, 4, 21}, {}, false, "the tables' 21 April is not a computed holiday"},
        {{2019, 4, 11}, {}, false, "ME 1381: no further holiday days"},
        {{2019, 4, 18}, {}, false, "ME 1381: none after New Year either"},
        {{2023, 4, 9}, {11}, true, "ME 1385: five days before Akya"},
        {{2023, 4, 18}, {}, false, "ME 1385: none after New Year"},
        {{2024, 4, 21}, {11}, true, "ME 1386: up to Akya + 7"},
        {{2024, 4, 23}, {24, 45}, false, "full moon of Tagu wins over World Book Day"},
        {{2015, 7, 1}, {23}, false, "full moon of First Waso"},
        {{2015, 7, 31}, {4}, true, "full moon of Second Waso"},
        {{2016, 7, 19}, {3, 18}, true, "full moon of Waso (common year) over Martyrs' Day"},
        {{2016, 10, 30}, {22}, true, "Deepavali: new moon of Thadingyut"},
        {{2016, 5, 8}, {48, 33}, false, "Mother's Day, second Sunday of May, over Red Cross Day"},
        {{2016, 5, 15}, {50}, false, "the tables' fixed Mother's Day cell"},
        {{1913, 5, 11}, {}, false, "Mother's Day before its first year"},
        {{2014, 6, 15}, {49}, false, "Father's Day, third Sunday of June"},
        {{2026, 2, 17}, {36}, true, "Chinese New Year, a public holiday from 2025"},
        {{2025, 1, 29}, {36}, true, "the first Chinese New Year that is a public holiday"},
        {{2024, 2, 10}, {36}, false, "Chinese New Year, an observance up to 2024"},
        {{2025, 5, 11}, {48, 2}, true, "Mother's Day over Buddha Day, both kept"},
        {{2026, 3, 2}, {1, 9}, true, "full moon of Tabaung over Peasants' Day"},
        {{1901, 12, 25}, {28, 19}, true, "full moon of Nadaw over Christmas Day"},
        {{2021, 2, 12}, {8, 36}, true, "Union Day, a public holiday, before Chinese New Year"},
        {{1947, 1, 4}, {}, false, "before the first Independence Day"},
        {{1948, 1, 4}, {7}, true, "first Independence Day"},
        {{1919, 11, 16}, {}, false, "Tazaungmon 25 before the first National Day"},
        {{1920, 12, 5}, {21}, true, "National Day"},
        {{1739, 4, 9}, {12}, true, "Akyo of ME 1101, the first Thingyan of the range"},
        {{1739, 4, 13}, {16}, true, "its New Year"},
        {{1739, 4, 14}, {}, false, "no further holiday days before ME 1369"},
        {{1899, 2, 10}, {}, false, "Chinese New Year is known only from 1900"},
        {{2101, 1, 29}, {}, false, "and only to 2100"},
        {{1938, 1, 1}, {20, 37}, true, "Karen New Year (Pyatho 1) over New Year"},
        {{2026, 12, 24}, {28, 68}, false, "full moon of Nadaw over Christmas Eve"},
        {{2026, 12, 25}, {19}, true, "Christmas Day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day << ": " << c.why);
        const DayCodes got = day_codes(c.date.year, c.date.month, c.date.day);
        EXPECT_EQ(codes_of(got), c.codes);
        // The label shown is the head of the list, or 0 when the date has none. For 19 July 2016
        // the list is 3, 18, so 3 is shown.
        EXPECT_EQ(got.shown, c.codes.empty() ? 0 : c.codes.front());
        EXPECT_EQ(got.holiday, c.holiday);
    }
}

// The month path gives every day of the range what the single-day query gives.
TEST(ComputedLabels, MonthPathAgreesWithSingleDays) {
    // At 37 days a full block is longer than any month, so it crosses a month boundary and the
    // month path has to cope with dates from more than one month.
    constexpr int kChunk = 37;
    // Both buffers are reused from block to block. After a short last block the entries past count
    // are left over from the one before, so the loops stop at count.
    MyanmarDay days[kChunk];
    DayCodes codes[kChunk];
    for (int first = kComputedFirstJdn; first <= kComputedLastJdn; first += kChunk) {
        // The last day is included, hence the + 1: if first equals kComputedLastJdn, one day
        // remains. The minimum keeps the final block from running past the range or the buffers.
        const int count = std::min(kChunk, kComputedLastJdn - first + 1);
        myanmar_days(first, count, days);
        month_codes(days, count, codes);
        // Both sides start from the same MyanmarDay, so this compares only the labelling, not the
        // conversion from day number to Myanmar date. It asserts rather than expects, so a
        // systematic difference stops at its first day instead of reporting for each day of the
        // range.
        for (int i = 0; i < count; ++i) ASSERT_EQ(codes[i], day_codes(days[i])) << days[i].jdn;
    }
}

}  // namespace
}  // namespace kl::model

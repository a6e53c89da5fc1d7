// Label codes of computed days: which codes a date carries and which one its cell shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/calendar_model.h"
#include "model/computed_labels.h"

namespace kl::model {
namespace {

std::vector<int> codes_of(const DayCodes& c) { return {c.codes.begin(), c.codes.begin() + c.count}; }

TEST(ComputedLabels, CodesOfADate) {
    struct Case {
        CivilDate date;
        std::vector<int> codes;  // in order of precedence: the first is shown
        const char* why;
    };
    const std::vector<Case> cases = {
        {{2016, 4, 11}, {11}, "holiday before Akyo, ME 1378"},
        {{2016, 4, 12}, {12}, "Akyo"},
        {{2016, 4, 13}, {13}, "Akya"},
        {{2016, 4, 14}, {14}, "first Akyat"},
        {{2016, 4, 15}, {14}, "second Akyat"},
        {{2016, 4, 16}, {15}, "Atat"},
        {{2016, 4, 17}, {16}, "New Year"},
        {{2016, 4, 20}, {11}, "last holiday after New Year"},
        {{2016, 4, 21}, {}, "the tables' 21 April is not a computed holiday"},
        {{2019, 4, 11}, {}, "ME 1381: no further holiday days"},
        {{2019, 4, 18}, {}, "ME 1381: none after New Year either"},
        {{2023, 4, 9}, {11}, "ME 1385: five days before Akya"},
        {{2023, 4, 18}, {}, "ME 1385: none after New Year"},
        {{2024, 4, 21}, {11}, "ME 1386: up to Akya + 7"},
        {{2024, 4, 23}, {24, 45}, "full moon of Tagu wins over World Book Day"},
        {{2015, 7, 1}, {23}, "full moon of First Waso"},
        {{2015, 7, 31}, {4}, "full moon of Second Waso"},
        {{2016, 7, 19}, {3, 18}, "full moon of Waso (common year) over Martyrs' Day"},
        {{2016, 10, 30}, {22}, "Deepavali: new moon of Thadingyut"},
        {{2016, 5, 8}, {48, 33}, "Mother's Day, second Sunday of May, over Red Cross Day"},
        {{2016, 5, 15}, {50}, "the tables' fixed Mother's Day cell"},
        {{1913, 5, 11}, {}, "Mother's Day before its first year"},
        {{2014, 6, 15}, {49}, "Father's Day, third Sunday of June"},
        {{2026, 2, 17}, {36}, "Chinese New Year"},
        {{2021, 2, 12}, {8, 36}, "Union Day, a public holiday, before Chinese New Year"},
        {{1947, 1, 4}, {}, "before the first Independence Day"},
        {{1948, 1, 4}, {7}, "first Independence Day"},
        {{1919, 11, 16}, {}, "Tazaungmon 25 before the first National Day"},
        {{1920, 12, 5}, {21}, "National Day"},
        {{1739, 4, 9}, {12}, "Akyo of ME 1101, the first Thingyan of the range"},
        {{1739, 4, 13}, {16}, "its New Year"},
        {{1739, 4, 14}, {}, "no further holiday days before ME 1369"},
        {{1899, 2, 10}, {}, "Chinese New Year is known only from 1900"},
        {{2101, 1, 29}, {}, "and only to 2100"},
        {{1938, 1, 1}, {20, 37}, "Karen New Year (Pyatho 1) over New Year"},
        {{2026, 12, 24}, {28, 68}, "full moon of Nadaw over Christmas Eve"},
        {{2026, 12, 25}, {19}, "Christmas Day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day << ": " << c.why);
        const DayCodes got = day_codes(c.date.year, c.date.month, c.date.day);
        EXPECT_EQ(codes_of(got), c.codes);
        EXPECT_EQ(got.shown, c.codes.empty() ? 0 : c.codes.front());
        bool holiday = false;
        for (int code : c.codes) holiday = holiday || is_holiday_code(code);
        EXPECT_EQ(got.holiday, holiday);
    }
}

// The month path gives every day of the range what the single-day query gives.
TEST(ComputedLabels, MonthPathAgreesWithSingleDays) {
    constexpr int kChunk = 37;
    MyanmarDay days[kChunk];
    DayCodes codes[kChunk];
    for (int first = kComputedFirstJdn; first <= kComputedLastJdn; first += kChunk) {
        const int count = std::min(kChunk, kComputedLastJdn - first + 1);
        myanmar_days(first, count, days);
        month_codes(days, count, codes);
        for (int i = 0; i < count; ++i) ASSERT_EQ(codes[i], day_codes(days[i])) << days[i].jdn;
    }
}

}  // namespace
}  // namespace kl::model

/*
 * Checks the marker frame chosen for a lunar month and weekday, and how a frame number splits into
 * a heading and a kind of day. Frames 1 to 15 form four blocks by heading, and the lunar month
 * decides the block while the weekday picks the frame within it. The same values must come from
 * the marker function and from seq.mg, which a cell reads through its lunar month and column.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "model/calendar_model.h"
#include "model/marker_frames.h"
#include "model_cases.h"

namespace kl::model {
namespace {

// Weekdays count from Sunday as 1, like the grid's columns.
constexpr int kWednesday = 4;

// The strip's layout written out frame by frame: heading (0 east, 1 west, 2 south, 3 north)
// and kind of day (0 ordinary, 1 yatyaza, 2 pyathada, 3 both; the south has no "both").
TEST(Markers, EveryFrameHasOneHeadingAndKind) {
    // Frame 0 stands for no marker and has no heading. The south has only three frames, so heading
    // * 4 + kind + 1 does not hold throughout: it would put the ordinary north frame at 13, but it
    // is 12.
    const std::pair<int, int> layout[16] = {{-1, 0}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2},
                                            {1, 3},  {2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}, {3, 3}};
    for (int frame = 0; frame < 16; ++frame) {
        EXPECT_EQ(marker_heading(frame), layout[frame].first) << frame;
        EXPECT_EQ(marker_day_kind_index(frame), layout[frame].second) << frame;
        // The way back from heading and kind is checked for real markers only; for example west
        // (1) with pyathada (2) must give frame 7.
        if (frame > 0) {
            EXPECT_EQ(marker_frame(layout[frame].first, layout[frame].second), frame);
        }
    }
    EXPECT_EQ(marker_heading(16), -1);
    // The computed calendar's naga heads west, north, east, south land on frames 5, 12, 1, 9.
    const int ordinary_frame[4] = {5, 12, 1, 9};
    // Naga heads are numbered in a different order from the strip's headings: 0, 1, 2, 3 become
    // headings 1, 3, 0, 2.
    for (int naga = 0; naga < 4; ++naga) EXPECT_EQ(marker_frame(marker_heading_of_naga(naga), 0), ordinary_frame[naga]);
    EXPECT_EQ(marker_heading_of_naga(4), -1);
}

TEST(Markers, FramesFallIntoGroupsByLunarMonth) {
    struct Group {
        // An initializer_list does not own its numbers; they live as long as the groups array
        // initialised below, so a Group should not be copied out of this test.
        std::initializer_list<int> months;
        int lo, hi;
    };
    const Group groups[] = {
        {{6, 7, 8}, 1, 4}, {{12, 1, 2}, 5, 8}, {{9, 10, 11}, 9, 11}, {{3, 4, 5, 13, 14}, 12, 15}};
    Sequences seq;
    // This lunar kind contains no months 13 or 14, yet mg must still hold their rows, as the loop
    // below reads them.
    rebuild(seq, 0, 0, 2013);
    for (const Group& g : groups) {
        for (int m : g.months) {
            for (int w = 1; w <= 7; ++w) {
                SCOPED_TRACE(::testing::Message() << "month " << m << " weekday " << w);
                EXPECT_GE(marker(m, w), g.lo);
                EXPECT_LE(marker(m, w), g.hi);
                EXPECT_EQ(seq.mg[m][w], marker(m, w));
                // Frames 4 and 8 are the Wednesdays of months 8 and 12 alone.
                EXPECT_EQ(marker(m, w) == 4, m == 8 && w == kWednesday);
                EXPECT_EQ(marker(m, w) == 8, m == 12 && w == kWednesday);
            }
        }
    }
    // Months 13 and 14 take the place of month 4 in a leap lunar year and share its row.
    for (int m : {13, 14}) {
        for (int w = 1; w <= 7; ++w) EXPECT_EQ(marker(m, w), marker(4, w)) << m << " " << w;
    }
}

TEST(Markers, WholeTableByMonthAndWeekday) {
    // Sunday to Saturday for each lunar month.
    const std::map<int, std::string> rows = {
        {1, "5 5 5 6 7 6 7"},          {2, "5 5 5 7 6 7 6"},         {3, "14 14 13 12 13 12 12"},
        {4, "13 12 14 15 12 12 12"},   {5, "12 12 12 15 12 12 12"},  {6, "1 1 1 3 2 3 2"},
        {7, "3 3 2 1 2 1 1"},          {8, "2 1 3 4 1 1 1"},         {9, "9 9 9 10 11 10 11"},
        {10, "9 9 9 11 10 11 10"},     {11, "11 11 10 9 10 9 9"},    {12, "6 5 7 8 5 5 5"},
        {13, "13 12 14 15 12 12 12"},  {14, "13 12 14 15 12 12 12"},
    };
    for (const auto& [month, text] : rows) {
        std::istringstream in(text);
        for (int w = 1; w <= 7; ++w) {
            // Reset for each weekday, so a row with too few numbers compares against 0 and fails,
            // since no listed frame is 0.
            int frame = 0;
            in >> frame;
            EXPECT_EQ(marker(month, w), frame) << "month " << month << " weekday " << w;
        }
    }
    // A month or weekday just outside 1 to 14 or 1 to 7 gives frame 0, no marker, instead of
    // reading past the table.
    for (auto [m, w] : {std::pair{0, 1}, {15, 1}, {1, 0}, {1, 8}}) {
        EXPECT_EQ(marker(m, w), 0) << m << " " << w;
    }
}

TEST(Markers, CellsOfJanuary2011) {
    const auto s = cases::show(2011, 1);
    // Cell 4 is 29 December 2010, still in month 9; cell 11 is 5 January, the first day of month
    // 10. The same weekday therefore changes from frame 10 to 11 within one grid.
    const std::map<int, int> expected = {{4, 10}, {11, 11}};  // Wednesdays of months 9 and 10
    for (auto [k, frame] : expected) {
        const auto c = s->cell(k);
        EXPECT_EQ(c.column, kWednesday);
        EXPECT_EQ(s->seq.mg[s->seq.mm[c.l]][c.column], frame) << "cell " << k;
    }
}

}  // namespace
}  // namespace kl::model

// A whole calendar run drawn off-screen: what a person sees must follow the logic's frames,
// tints and opacities.
#include <gtest/gtest.h>

#include "images/catalogue.h"
#include "pixels.h"
#include "support/harness.h"

namespace kl::test {
namespace {

// April 2016 begins on a Friday: cell k lies at column (k-1)%7, row (k-1)/7.
Box cell_box(int k) {
    const int c = (k - 1) % 7, r = (k - 1) / 7;
    return {180 * c, 135 + 90 * r, 180 * c + 180, 135 + 90 * r + 90};
}
Box numeral_box(int k) {
    Box b = cell_box(k);
    return {b.x0, b.y0, b.x0 + 90, b.y0 + 50};
}

class AprilRun : public ::testing::Test {
protected:
    AprilRun() : run({2016, 4, 13}, folder.path()) { run.frames(1); }
    platform::Picture picture() { return render(run.session().last_frame()); }

    TempFolder folder;
    CalendarRun run;
};

TEST_F(AprilRun, NumeralsTakeTheirDayColours) {
    platform::Picture p = picture();
    const Box sunday = numeral_box(8), saturday = numeral_box(7), monday = numeral_box(9);  // 3, 2 and 4 April
    EXPECT_GT(count(p, sunday, reddish), 20);
    EXPECT_EQ(count(p, sunday, bluish), 0);
    EXPECT_GT(count(p, saturday, bluish), 20);
    EXPECT_EQ(count(p, saturday, reddish), 0);
    EXPECT_GT(count(p, monday, dark), 20);
    EXPECT_EQ(count(p, monday, reddish) + count(p, monday, bluish), 0);
}

TEST_F(AprilRun, HeaderFollowsTheMenuColour) {
    const Box bar{560, 4, 700, 20};  // clear of captions and weekday names
    platform::Picture p = picture();
    EXPECT_EQ(count(p, bar, bluish), 140 * 16);

    run.shared().c_Menucolor = colors::red;
    run.frames(1);
    p = picture();
    EXPECT_EQ(count(p, bar, reddish), 140 * 16);
}

// A frame scaled far beyond the canvas is drawn as the part of it that the canvas shows, both
// ways round: the top bar at 20 times its size covers the whole canvas in its tint.
TEST(LargeFrames, AreDrawnAsTheirShownPart) {
    for (double sx : {20.0, -20.0}) {
        SCOPED_TRACE(sx);
        DrawList frame;
        frame.quad({&images::Header, 0, sx < 0 ? 1260.0 : 0.0, 0, sx, 20, colors::blue, 1});
        EXPECT_EQ(count(render(frame), Box{0, 0, 1260, 720}, bluish), 1260 * 720);
    }
}

TEST_F(AprilRun, TodayStandsOutFromItsNeighbour) {
    platform::Picture p = picture();
    // The cells' middles, clear of numerals and labels: 13 April (today) and 12 April, both in
    // the same lunar month, so only the highlight tells them apart.
    const Rgb today = p.at(540 + 80, 315 + 47), neighbour = p.at(360 + 80, 315 + 47);
    EXPECT_GT(distance(today, neighbour), 80);
    EXPECT_GT(today.b, today.r + 40);  // the highlight is the menu colour, blue
}

TEST_F(AprilRun, DateLineReadsOnTheDarkBand) {
    platform::Picture p = picture();
    EXPECT_TRUE(dark(p.at(400, 700)));
    EXPECT_GT(count(p, {90, 690, 240, 716}, light), 40);
    EXPECT_TRUE(light(p.at(400, 600)));  // behind the grid: light, for the black page toggle
    EXPECT_GT(count(p, {360, 591, 570, 667}, dark), 100);
}

TEST_F(AprilRun, MarkerPageShowsMarkersAndTheirLegend) {
    const Box legend{590, 588, 1250, 672};
    platform::Picture lunar = picture();
    EXPECT_EQ(count(lunar, legend, greenish), 0);
    EXPECT_EQ(count(lunar, cell_box(8), greenish), 0);

    run.script("press 400 620\nrelease 400 620\nframe\n");
    platform::Picture markers = picture();
    EXPECT_GT(count(markers, legend, greenish), 20);
    EXPECT_GT(count(markers, cell_box(8), greenish), 20);  // 3 April: a yatyaza day
}

}  // namespace
}  // namespace kl::test

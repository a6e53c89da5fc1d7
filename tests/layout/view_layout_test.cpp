// The upright view over the real scene: where a press on the output lands on the canvas, and
// how far a drag must go to step, on the phone and tablet sizes.
#include <gtest/gtest.h>

#include "layout/view_layout.h"
#include "support/harness.h"

namespace kl::test {
namespace {

struct Shape {
    double w, h;
    layout::Insets insets;
};

class Upright : public ::testing::TestWithParam<Shape> {
protected:
    Upright() : run({2026, 12, 23}, folder.path()) {
        run.frames(2);
        view = layout::ViewLayout::make(GetParam().w, GetParam().h, {}, GetParam().insets);
        place();
    }
    void place() { view.place(run.session().last_frame(), out); }
    layout::Box box(const std::string& id) { return view.box_of(*run.scene().find(id)); }
    void press(double x, double y) {
        const layout::Point p = view.press(x, y);
        run.scene().press(p.x, p.y);
    }
    void move(double x, double y) {
        const layout::Point p = view.move(x, y);
        run.scene().move(p.x, p.y);
        run.frames();
    }
    void release(double x, double y) {
        const layout::Point p = view.release(x, y);
        run.scene().release(p.x, p.y);
        run.frames(2);
        place();
    }

    TempFolder folder;
    CalendarRun run;
    layout::ViewLayout view;
    DrawList out;
};

TEST_P(Upright, CellsTileTheWidthAndAPressLandsInItsCell) {
    const Shape s = GetParam();
    ASSERT_TRUE(view.portrait());
    for (int row = 0; row < 6; ++row) {
        double right = s.insets.left;
        for (int col = 0; col < 7 && row * 7 + col < 37; ++col) {
            const std::string id = "CF" + std::to_string(row * 7 + col + 1);
            const layout::Box b = box(id);
            EXPECT_NEAR(b.x0, right, 0.5) << id;  // each cell starts where the last ended
            right = b.x1;
            const layout::Point p = view.press((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2);
            view.release((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2);
            EXPECT_TRUE(run.scene().find(id)->contains(p.x, p.y)) << id << " pressed at " << p.x << ", " << p.y;
        }
        if (row < 5) {
            EXPECT_NEAR(right, s.w - s.insets.right, 0.5);
        }
    }
    EXPECT_GE(box("CF1").y0, s.insets.top);
}

TEST_P(Upright, ADragStepsOnlyPastItsShareOfAnUprightCell) {
    const layout::Box c = box("CF17");
    const double x = (c.x0 + c.x1) / 2, y = (c.y0 + c.y1) / 2, cw = c.x1 - c.x0, ch = c.y1 - c.y0;
    struct Drag {
        double dx, dy;
        int year, month;
    };
    // Sideways 0.83 of a cell steps the month, up or down 2.2 cells the year; half a cell never.
    for (const Drag d : {Drag{-0.45 * cw, 0, 2026, 12}, Drag{0.45 * cw, 0, 2026, 12}, Drag{0, 0.45 * ch, 2026, 12},
                         Drag{-1.2 * cw, 0, 2027, 1}, Drag{1.2 * cw, 0, 2026, 12}, Drag{0, 2.6 * ch, 2025, 12},
                         Drag{0, -2.6 * ch, 2026, 12}}) {
        press(x, y);
        move(x + d.dx / 2, y + d.dy / 2);
        move(x + d.dx, y + d.dy);
        release(x + d.dx, y + d.dy);
        EXPECT_EQ(run.shared().year, d.year) << d.dx << ", " << d.dy;
        EXPECT_EQ(run.shared().month, d.month) << d.dx << ", " << d.dy;
    }
}

TEST_P(Upright, APressOnTheHolidayListReachesNothing) {
    const double y = box("CF37").y1 + 30;  // on the list, under the grid's last row
    press(GetParam().w / 2, y);
    release(GetParam().w / 2, y);
    EXPECT_EQ(run.shared().month, 12);
    EXPECT_EQ(run.scene().find("DayCard")->frame, 0);
    EXPECT_EQ(run.shared().menu, 0);
}

// The list under the grid names every label of a day, as `kestrilune month` lists them: 24
// December 2026 is the full moon of Nadaw and Christmas Eve, though its cell shows one of them.
TEST_P(Upright, TheHolidayListNamesEveryLabelOfADay) {
    view.describe(run.session().last_frame());
    // A long entry may go on in a second line: the texts read as one.
    std::string all;
    for (const layout::ViewText& t : view.texts()) all += t.text + " ";
    for (const char* label : {"Full Moon of Nadaw", "Christmas Eve", "Christmas Day"})
        EXPECT_NE(all.find(label), std::string::npos) << label << " in " << all;
}

INSTANTIATE_TEST_SUITE_P(Sizes, Upright,
                         ::testing::Values(Shape{390, 844, {}}, Shape{360, 800, {}}, Shape{412, 915, {}},
                                           Shape{768, 1024, {}}, Shape{390, 844, {47, 0, 34, 0}}),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                             return std::to_string(static_cast<int>(i.param.w)) + "x" + std::to_string(static_cast<int>(i.param.h)) +
                                    (i.param.insets.top > 0 ? "_insets" : "");
                         });

TEST(Landscape, TheCanvasAsItIsAndPressesThroughTheLetterbox) {
    const layout::ViewLayout v = layout::ViewLayout::make(1400, 720, {1, 1, 70, 0});
    EXPECT_FALSE(v.portrait());
    layout::ViewLayout pressed = v;
    const layout::Point p = pressed.press(700, 400);
    EXPECT_DOUBLE_EQ(p.x, 630);
    EXPECT_DOUBLE_EQ(p.y, 400);
}

}  // namespace
}  // namespace kl::test

// Letter-boxing the canvas into a window.
#include <gtest/gtest.h>

#include <cmath>

#include "painters/view.h"

namespace kl::platform {
namespace {

struct Fit {
    int out_w, out_h;
    double scale;
    int left, top;
};

TEST(View, FitsTheCanvasCentredWithCellEdgesOnWholePixels) {
    const Fit cases[] = {
        {1260, 720, 1.0, 0, 0},              // the canvas itself
        {2520, 1440, 2.0, 0, 0},             // twice as large
        {1260, 1000, 1.0, 0, 140},           // bars above and below
        {2000, 720, 1.0, 370, 0},            // bars left and right
        {1600, 900, 56.0 / 45, 16, 2},       // a little smaller than fits, to stay on the pixel grid
        {630, 360, 22.0 / 45, 7, 4},
    };
    for (const Fit& c : cases) {
        const View v = View::fit(c.out_w, c.out_h);
        SCOPED_TRACE(std::to_string(c.out_w) + "x" + std::to_string(c.out_h));
        EXPECT_DOUBLE_EQ(v.scale, c.scale);
        EXPECT_EQ(v.left, c.left);
        EXPECT_EQ(v.top, c.top);
        EXPECT_LE(v.left + v.width, c.out_w);
        EXPECT_LE(v.top + v.height, c.out_h);
        // Every cell edge (x multiples of 180, y = 135 + 90 r) lands on a whole pixel.
        for (int x = 0; x <= 1260; x += 180) EXPECT_NEAR(std::fmod(x * v.scale + 1e-7, 1.0), 0.0, 1e-6);
        for (int y = 135; y <= 675; y += 90) EXPECT_NEAR(std::fmod(y * v.scale + 1e-7, 1.0), 0.0, 1e-6);
        // Pointer positions map back onto the canvas.
        EXPECT_NEAR(v.canvas_x(v.left + 630 * v.scale), 630, 1e-9);
        EXPECT_NEAR(v.canvas_y(v.top + 675 * v.scale), 675, 1e-9);
    }
}

}  // namespace
}  // namespace kl::platform

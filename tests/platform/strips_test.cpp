// The painted strips: tinted images are white so the tint gives their colour, untinted ones
// carry their own colour cues, blank frames show nothing, and a designer's PNG replaces a
// painted strip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <fstream>
#include <map>

#include "images/catalogue.h"
#include "pixels.h"
#include "painters/strip_painter.h"
#include "support/harness.h"

namespace kl::test {
namespace {

using namespace kl::images;

// Opacity is fixed at 1, and the default white tint leaves a strip's own colours unchanged. The
// command keeps a pointer to the strip, so the strip must outlive it, as the catalogue's do.
QuadCmd quad(const StripInfo& s, int frame, double x, double y, Rgb tint = colors::white, double sx = 1, double sy = 1) {
    return {&s, frame, x, y, sx, sy, tint, 1.0};
}

// The strip's origin (ox, oy) lands on the quad's position, so the box starts at the position less
// the scaled origin. Scales must be positive: a negative one puts x1 below x0, and count() would
// then scan nothing.
Box bounds(const QuadCmd& q) {
    const double x0 = q.x - q.strip->ox * q.sx, y0 = q.y - q.strip->oy * q.sy;
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0 + q.strip->w * q.sx),
            static_cast<int>(y0 + q.strip->h * q.sy)};
}

platform::Picture render_one(const QuadCmd& q) {
    DrawList list;
    list.quad(q);
    return render(list);
}

// The text becomes the end of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct Tinted {
    const char* what;
    QuadCmd q;
};

// GoogleTest finds this through the type's namespace and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Tinted& t, std::ostream* os) { *os << t.what; }

class TintedStrips : public ::testing::TestWithParam<Tinted> {};

// Each strip is drawn in two tints over the same box. The zero counts catch paint that keeps a
// colour of its own, and the lower bounds catch a strip that shows nothing or is too dull to carry
// the tint.
TEST_P(TintedStrips, TakeTheTintAsTheirColour) {
    QuadCmd q = GetParam().q;
    const Box b = bounds(q);
    q.tint = colors::red;
    platform::Picture red = render_one(q);
    q.tint = colors::blue;
    platform::Picture blue = render_one(q);
    EXPECT_GT(count(red, b, reddish), 10);
    EXPECT_EQ(count(red, b, bluish), 0);
    EXPECT_GT(count(blue, b, bluish), 10);
    EXPECT_EQ(count(blue, b, reddish), 0);
}

// Strips with blank frames need a drawn one here: menuText uses frame 1 because its frame 0 is
// blank and would count no pixels.
INSTANTIATE_TEST_SUITE_P(
    Platform, TintedStrips,
    ::testing::Values(Tinted{"day_numeral", quad(ED, 27, 90, 180)}, Tinted{"lunar_numeral", quad(MD, 3, 90, 180)},
                      Tinted{"tint_patch", quad(CC, 0, 90, 180)}, Tinted{"header", quad(Header, 0, 0, 0)},
                      Tinted{"weekdays", quad(obj_Day, 0, 0, 0)}, Tinted{"month", quad(obj_EMonth, 4, 1150, 0)},
                      Tinted{"year", quad(obj_EYear, 102, 1150, 0, colors::white, 1.1, 1.1)},
                      Tinted{"lunar_month", quad(obj_M_MMonth, 4, 390, 0)},
                      Tinted{"page_toggle", quad(Btn_Main_good, 1, 360, 585)},
                      Tinted{"link", quad(FB, 0, 600, 690, colors::white, 0.3, 0.3)},
                      Tinted{"menu_button", quad(Main_Menu, 0, 1220, 697)},
                      Tinted{"menu_label", quad(menuText, 1, 1260, 270)}, Tinted{"ok", quad(OK_color, 0, 1080, 510)},
                      Tinted{"chooser_toggle", quad(Choice_Color, 0, 30, 20)},
                      Tinted{"swatch", quad(C_check, 0, 300, 150, colors::white, 0.5, 1)}),
    [](const auto& info) { return std::string(info.param.what); });

// Untinted images speak through their own colours.
struct OwnColours {
    const char* what;
    QuadCmd q;
    // Whether more than 10 pixels of that colour must be found. False still allows up to 10.
    bool red, green;
};

void PrintTo(const OwnColours& c, std::ostream* os) { *os << c.what; }

class UntintedStrips : public ::testing::TestWithParam<OwnColours> {};

TEST_P(UntintedStrips, CarryTheirOwnColourCue) {
    const OwnColours& c = GetParam();
    platform::Picture p = render_one(c.q);
    const Box b = bounds(c.q);
    // Wider than reddish(), so paler reds count as well: (200, 100, 100) passes here, while
    // reddish() refuses it for its green and blue.
    auto strong_red = [](Rgb x) { return x.r > 140 && x.r > x.g + 80 && x.r > x.b + 80; };
    // Comparing the two booleans tests both ways: a missing cue fails, and so does one that should
    // not be there.
    EXPECT_EQ(count(p, b, strong_red) > 10, c.red);
    EXPECT_EQ(count(p, b, greenish) > 10, c.green);
}

INSTANTIATE_TEST_SUITE_P(Platform, UntintedStrips,
                         ::testing::Values(OwnColours{"holiday_label", quad(MH, 7, 90, 180), true, false},
                                           OwnColours{"observance_label", quad(MH, 40, 90, 180), false, false},
                                           OwnColours{"ordinary_day", quad(MG, 1, 90, 180), false, false},
                                           OwnColours{"yatyaza", quad(MG, 6, 90, 180), false, true},
                                           OwnColours{"pyathada", quad(MG, 11, 90, 180), true, false},
                                           OwnColours{"yatyaza_then_pyathada", quad(MG, 15, 90, 180), true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(MarkerStrip, EachDirectionHasItsOwnSign) {
    // Ordinary days of the four groups: East, West, South, North.
    const int frames[] = {1, 5, 9, 12};
    std::vector<platform::Picture> pics;
    for (int f : frames) pics.push_back(render_one(quad(MG, f, 90, 180)));
    // Columns 0 to 59, rows 180 to 269. Pixels that the quad does not reach are alike in all the
    // pictures and add nothing to the difference.
    const Box badge{0, 225 - 45, 60, 270};
    for (std::size_t i = 0; i < pics.size(); ++i)
        for (std::size_t j = i + 1; j < pics.size(); ++j) {
            int differing = 0;
            // Each pixel adds 0 or 1. The three channel differences must sum to more than 60, so
            // faint changes do not count as a different sign.
            for (int y = badge.y0; y < badge.y1; ++y)
                for (int x = badge.x0; x < badge.x1; ++x) differing += distance(pics[i].at(x, y), pics[j].at(x, y)) > 60;
            EXPECT_GT(differing, 20) << "frames " << frames[i] << " and " << frames[j];
        }
}

// The era label and lunar years are not tinted, yet stand on the theme-coloured top bar.
TEST(HeaderCaptions, UntintedLunarYearsReadOnAnyBarColour) {
    // Plain white captions would score 0 against the white bar and plain black ones 0 against the
    // black bar, so neither could pass all four rounds.
    for (Rgb bar : {colors::blue, colors::white, colors::black, Rgb{255, 220, 0}}) {
        DrawList list;
        // The bar goes in first so that the captions lie on top of it.
        list.quad(quad(Header, 0, 0, 0, bar));
        list.quad(quad(MM_YearText, 1, 0, 0));
        list.quad(quad(obj_M_MYear, 102, 190, 0));
        platform::Picture p = render(list);
        // Taken from the drawn bar at a spot clear of both captions, so contrast is measured
        // against what is really shown.
        const Rgb ground = p.at(640, 10);
        auto stands_out = [&](Rgb c) { return distance(c, ground) > 200; };
        SCOPED_TRACE(testing::Message() << "bar " << bar.r << "," << bar.g << "," << bar.b);
        EXPECT_GT(count(p, {190, 0, 290, 56}, stands_out), 40);
        EXPECT_GT(count(p, {0, 0, 180, 56}, stands_out), 15);
    }
}

// The painters are found by strip: a strip added to the catalogue without one, or listed by
// two groups, would silently paint nothing or the wrong picture.
TEST(Painters, EveryCatalogueStripHasExactlyOne) {
    std::map<const StripInfo*, int> listed;
    for (auto group : {platform::cell_painters(), platform::header_painters(), platform::control_painters()})
        for (const platform::StripPainter& p : group) ++listed[p.strip];
    // Looking up a strip that no painter lists inserts it with 0, which fails here and also makes
    // every catalogue strip a key of the map.
    for (const StripInfo* strip : all_strips()) EXPECT_EQ(listed[strip], 1) << strip->name;
    // With all catalogue strips now in the map, a larger size means that a painter names a strip
    // outside the catalogue. This check therefore has to follow the loop.
    EXPECT_EQ(listed.size(), all_strips().size());
}

TEST(BlankFrames, DrawNothing) {
    const platform::Picture empty = render(DrawList{});
    // The blank frame is not always 0: MH has one at 31 and obj_M_MMonth at 20.
    const QuadCmd blanks[] = {quad(MH, 31, 90, 180), quad(obj_EYear, 0, 1150, 0), quad(obj_M_MMonth, 20, 390, 0),
                              quad(obj_M_MYear, 0, 190, 0), quad(MM_YearText, 0, 0, 0), quad(menuText, 0, 1260, 270),
                              quad(MG, 0, 90, 180)};
    for (const QuadCmd& q : blanks) {
        platform::Picture p = render_one(q);
        // Whole pictures are compared, so a stray pixel anywhere fails. Testing the comparison
        // itself keeps a failure from printing both pixel vectors.
        EXPECT_TRUE(p.argb == empty.argb) << q.strip->name << " frame " << q.frame;
    }
}

// At twice the pixel scale the strips are painted anew, not enlarged: edges stay one pixel
// soft, so partly covered pixels grow with the outline while full ones grow with the area.
TEST(PixelScale, StripsArePaintedAtTheWindowScale) {
    DrawList list;
    list.quad(quad(ED, 28, 90, 180, colors::black));
    // Ratio of partly covered to full pixels in the numeral's part of the cell. Only scales 1 and
    // 2 fit: canvas() keeps one canvas for 1 and a single one for everything else.
    auto soft_to_solid = [&](double scale) {
        platform::Picture p = render(list, scale);
        const int s = static_cast<int>(scale);
        int soft = 0, solid = 0;
        for (int y = 135 * s; y < 180 * s; ++y)
            for (int x = 0; x < 90 * s; ++x) {
                const Rgb c = p.at(x, y);
                // The numeral is black on a light ground, so red alone tells coverage: below 20 is
                // full, 20 to 229 is an edge, and the rest is ground.
                if (c.r < 20) ++solid;
                else if (c.r < 230) ++soft;
            }
        return static_cast<double>(soft) / solid;
    };
    const double one = soft_to_solid(1), two = soft_to_solid(2);
    // With 40 soft and 100 solid pixels at scale 1, fresh painting gives about 80 and 400, halving
    // the ratio from 0.4 to 0.2. Plain enlargement multiplies both by four and leaves it at 0.4,
    // so the limit of 0.75 separates the two.
    EXPECT_LT(two, one * 0.75) << "scale 1: " << one << ", scale 2: " << two;
}

class DesignerPng : public ::testing::Test {
protected:
    void write_cell_png(int w, int h) {
        // Opaque magenta in ARGB order, which the tests look for as Rgb{255, 0, 255}.
        platform::Picture pic{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), 0xFFFF00FFu)};
        std::string error;
        ASSERT_TRUE(platform::save_png(pic, folder.path() / "CF.png", error)) << error;
    }
    platform::Picture draw_cell() {
        std::string error;
        // A new canvas for each call, because the shared one from canvas() outlives the test and
        // is not given this folder.
        auto c = platform::OffscreenCanvas::create(folder.path(), 1.0, error);
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // picture, hence the exception.
        if (!c) throw std::runtime_error(error);
        DrawList list;
        list.quad(quad(CF, 0, 90, 180));
        c->draw(list);
        return c->picture();
    }
    TempFolder folder;
};

TEST_F(DesignerPng, ReplacesThePaintedStripAtAnyWholeMultiple) {
    write_cell_png(360, 180);  // twice the frame size
    platform::Picture p = draw_cell();
    // The middle of the cell, then a point two pixels in from its top left corner, so the image
    // must fill the frame and not just its centre.
    EXPECT_EQ(p.at(90, 180), (Rgb{255, 0, 255}));
    EXPECT_EQ(p.at(2, 137), (Rgb{255, 0, 255}));
}

// A headless first picture paints its frames ahead on other threads: the designer's frame
// is still the one shown, among painted ones.
TEST_F(DesignerPng, ReplacesThePaintedStripInAFirstScreenshot) {
    write_cell_png(360, 180);
    std::string error;
    // Made here and not through draw_cell(), which would draw once beforehand, so that saving is
    // this canvas's first drawing.
    auto c = platform::OffscreenCanvas::create(folder.path(), 1.0, error);
    ASSERT_TRUE(c) << error;
    DrawList list;
    list.quad(quad(Header, 0, 0, 0));
    list.quad(quad(ED, 27, 450, 180));
    list.quad(quad(CF, 0, 90, 180));
    list.quad(quad(MD, 3, 450, 360));
    ASSERT_TRUE(c->draw_and_save_png(list, folder.path() / "shot.png", error)) << error;
    auto shot = platform::load_png(folder.path() / "shot.png", error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->at(90, 180), (Rgb{255, 0, 255}));
    EXPECT_EQ(shot->at(2, 137), (Rgb{255, 0, 255}));
    // A point on the header: the designer's colour must stay within its own strip.
    EXPECT_NE(shot->at(450, 10), (Rgb{255, 0, 255}));
}

// The wrong size, a file that is no PNG, and a PNG cut short: each skipped with a warning
// that names the file, and the painted strip shown instead.
TEST_F(DesignerPng, ThatCannotBeUsedIsSkippedWithAWarning) {
    // The cases run in order and overwrite the same CF.png. The first is 200 wide, which is no
    // whole multiple of the 180-pixel frame.
    const struct {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"wrong size", [&] { write_cell_png(200, 90); }},
        {"not a PNG", [&] { std::ofstream(folder.path() / "CF.png") << "GIF89a not a png"; }},
        {"cut short", [&] {
             write_cell_png(360, 180);
             // A PNG's signature and header chunk take 33 bytes, so 60 keeps the valid size of 360
             // by 180 and loses image data.
             std::filesystem::resize_file(folder.path() / "CF.png", 60);
         }},
    };
    for (const auto& c : cases) {
        c.write();
        ::testing::internal::CaptureStderr();
        // The canvas is both created and drawn while stderr is captured, so the warning is caught
        // whichever step prints it.
        platform::Picture p = draw_cell();
        // This also ends the capture, which must happen before the next round starts another.
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(p.at(90, 180), (Rgb{255, 0, 255})) << c.what;
        EXPECT_NE(err.find("CF.png ignored"), std::string::npos) << c.what << ": " << err;
    }
}

}  // namespace
}  // namespace kl::test

// Words stay readable in any colours the chooser offers: the OK button, the target toggle,
// the date line and the credit, read back from the drawn picture.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "../menu/menu_steps.h"
#include "pixels.h"

namespace kl::test {
namespace {

// The swatches' colours, and the grey that reads worst on both black and white.
const std::vector<Rgb>& colours() {
    static const std::vector<Rgb> all = [] {
        TempFolder dir;
        CalendarRun run(kToday, dir.path());
        open_chooser(run);
        std::vector<Rgb> c = swatch_colours(run);
        c.push_back({118, 118, 118});
        return c;
    }();
    return all;
}

// WCAG 2 contrast ratio, from its definition.
double wcag_luminance(Rgb c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double wcag_contrast(Rgb a, Rgb b) {
    const double x = wcag_luminance(a) + 0.05, y = wcag_luminance(b) + 0.05;
    return std::max(x, y) / std::min(x, y);
}

// The ground is the commonest colour in the box, the ink the commonest of the colours far from
// it (a word's full pixels outnumber its soft edges). A box without ink reads 1:1.
double word_contrast(const platform::Picture& p, Box b) {
    auto key = [](Rgb c) { return std::make_tuple(c.r, c.g, c.b); };
    std::map<std::tuple<int, int, int>, int> seen;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) ++seen[key(p.at(x, y))];
    auto commonest = [&](auto keep) {
        std::tuple<int, int, int> best{-1, -1, -1};
        int n = 0;
        for (const auto& [c, k] : seen)
            if (keep(c) && k > n) std::tie(best, n) = std::tie(c, k);
        return Rgb{std::get<0>(best), std::get<1>(best), std::get<2>(best)};
    };
    const Rgb ground = commonest([](const auto&) { return true; });
    const Rgb ink = commonest([&](const auto& c) {
        return distance(Rgb{std::get<0>(c), std::get<1>(c), std::get<2>(c)}, ground) > 60;
    });
    return ink.r < 0 ? 1.0 : wcag_contrast(ground, ink);
}

struct Word {
    const char* what;
    Box box;
};
constexpr Word kToggleWord{"toggle", {60, 36, 260, 62}};
constexpr Word kOkWord{"OK", {1115, 528, 1195, 564}};
constexpr Word kDateLine{"date line", {88, 688, 260, 714}};
constexpr Word kCredit{"credit", {898, 688, 1012, 714}};

std::string name(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// By index into colours(), which a calendar run makes once the tests run.
class Legible : public ::testing::TestWithParam<int> {};

// The chooser edits the text colour (its first target); the menu colour is set beside it.
TEST_P(Legible, WordsReadOnTheirGroundForEveryPairOfThemeColours) {
    const Rgb text = colours().at(static_cast<std::size_t>(GetParam()));
    for (Rgb menu : colours()) {
        SCOPED_TRACE("text " + name(text) + " on menu " + name(menu));
        TempFolder dir;
        CalendarRun run(kToday, dir.path());
        open_chooser(run);
        run.shared().c_Menucolor = menu;
        set_knobs(run, text);
        ASSERT_EQ(run.shared().c_MenuTextcolor, text);
        const platform::Picture chooser = render(run.session().last_frame());
        for (const Word& w : {kToggleWord, kOkWord}) EXPECT_GE(word_contrast(chooser, w.box), 4.5) << w.what;

        run.script(kOk + "frame 2\n");
        ASSERT_EQ(run.shared().changecolor, 0);
        const platform::Picture calendar = render(run.session().last_frame());
        for (const Word& w : {kDateLine, kCredit}) EXPECT_GE(word_contrast(calendar, w.box), 4.5) << w.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Platform, Legible, ::testing::Range(0, 9),
                         [](const auto& info) { return "text_" + std::to_string(info.index); });

// The chooser reads as one card: between the swatches and beside the toggle lies the card,
// not the calendar, and what shows of the calendar around it is dimmed.
TEST(ChooserCard, HoldsTheSwatchesAndToggleOverADimmedCalendar) {
    TempFolder dir;
    CalendarRun run(kToday, dir.path());
    run.frames(1);
    const platform::Picture closed = render(run.session().last_frame());
    open_chooser(run);
    const platform::Picture open = render(run.session().last_frame());
    for (auto [x, y] : {std::pair{350, 150}, std::pair{650, 120}, std::pair{300, 60}, std::pair{160, 100}})
        EXPECT_EQ(open.at(x, y), (Rgb{255, 255, 255})) << x << "," << y;
    for (auto [x, y] : {std::pair{5, 400}, std::pair{600, 700}, std::pair{1255, 300}}) {
        const Rgb before = closed.at(x, y), after = open.at(x, y);
        EXPECT_LT(wcag_luminance(after), wcag_luminance(before) * 0.5) << x << "," << y;
    }
}

}  // namespace
}  // namespace kl::test

// Every Burmese text the calendar can show shapes with Padauk, regular and bold, as SDL2_ttf
// shapes it through HarfBuzz: no missing glyph (glyph 0) and no dotted circle (U+25CC), which
// HarfBuzz puts in for a mark with nothing to sit on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/calendar_texts.h"
#include "support/harness.h"
#include "support/shaper.h"

namespace kl::test {
namespace {

// The language of the texts, unless a test says otherwise.
constexpr Language lang = Language::en;

std::vector<std::string> burmese_texts() { return calendar_texts(Language::my); }

TEST(Shaping, EveryBurmeseTextShapesWithPadauk) {
    const std::vector<std::string> texts = burmese_texts();
    for (bool bold : {false, true}) {
        const std::string file = padauk_file(bold);
        ASSERT_NE(file.find("adauk"), std::string::npos) << "Padauk not found; install fonts-sil-padauk";
        Shaper shaper(file);
        ASSERT_TRUE(shaper.has_glyphs());
        for (const std::string& t : texts) EXPECT_EQ(shaper.fault(t), "") << t << " (" << file << ")";
    }
}

// A check that cannot fail proves nothing: badly ordered text must show the dotted circle.
TEST(Shaping, BadlyOrderedTextIsCaught) {
    Shaper shaper(padauk_file(false));
    EXPECT_NE(shaper.fault("ေမ"), "");
    EXPECT_NE(shaper.fault("ြ"), "");
    EXPECT_EQ(shaper.fault("မေ"), "");
}

}  // namespace
}  // namespace kl::test

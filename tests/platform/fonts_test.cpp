// The faces' measures, kept once measured: they must stay what the face itself says at that
// size, whichever sizes and words were asked before, and with the faces warmed on a thread.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "platform/fonts.h"

namespace kl::test {
namespace {

using platform::FontRole;
using platform::Fonts;

struct Asked {
    FontRole role;
    double px;
    const char* text;
};

// Measured straight from a fresh face set to the size.
int measured(FontRole role, double px, const char* text) {
    std::string error;
    auto fonts = Fonts::load(error);
    TTF_Font* f = fonts ? fonts->get(role, px) : nullptr;
    int w = -1, h = 0;
    if (f != nullptr) TTF_SizeUTF8(f, text, &w, &h);
    return w;
}

TEST(FontMeasures, StayTheFacesOwnAcrossSizesWordsAndFaces) {
    // The same word at sizes that round alike and apart, other words between, both scripts.
    const Asked asked[] = {
        {FontRole::Sans, 13.0, "Wednesday"},      {FontRole::Sans, 13.4, "Wednesday"},
        {FontRole::Sans, 13.6, "Wednesday"},      {FontRole::SansBold, 13.0, "Wednesday"},
        {FontRole::Sans, 40.0, "12"},             {FontRole::Sans, 13.0, "Wednesday"},
        {FontRole::Burmese, 20.0, "\u1041\u1042"}, {FontRole::BurmeseBold, 16.0, "\u1010\u1014\u1004\u103A\u1039\u1002\u1004\u103A\u1038"},
        {FontRole::Burmese, 21.0, "\u1041\u1042"}, {FontRole::Burmese, 20.0, "\u1041\u1042"},
    };
    std::string error;
    auto fonts = Fonts::load(error);
    ASSERT_TRUE(fonts) << error;
    fonts->warm_up({FontRole::SansBold, FontRole::Sans, FontRole::Burmese});
    for (int pass = 0; pass < 2; ++pass) {
        for (const Asked& a : asked) {
            SCOPED_TRACE(std::string(a.text) + " at " + std::to_string(a.px));
            EXPECT_EQ(fonts->text_width(a.role, a.px, a.text), measured(a.role, a.px, a.text));
            int ascent = 0, descent = 0;
            ASSERT_TRUE(fonts->ascent_descent(a.role, a.px, ascent, descent));
            TTF_Font* f = fonts->get(a.role, a.px);
            EXPECT_EQ(ascent, TTF_FontAscent(f));
            EXPECT_EQ(descent, TTF_FontDescent(f));
        }
    }
    EXPECT_NE(fonts->text_width(FontRole::Sans, 13, "Wednesday"), fonts->text_width(FontRole::Sans, 40, "Wednesday"));
}

}  // namespace
}  // namespace kl::test

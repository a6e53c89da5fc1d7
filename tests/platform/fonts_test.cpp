// The faces' text: measured and drawn exactly as SDL2_ttf measures and draws it (blended, light
// hinting, Myanmar script on Padauk), for every text the calendar shows in both languages; and
// the measures kept once measured stay what the face says at that size, whichever sizes and
// words were asked before, with the faces warmed on a thread.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/fonts.h"
#include "platform/text_face.h"
#include "support/calendar_texts.h"
#include "support/harness.h"

namespace kl::test {
namespace {

using platform::FontRole;
using platform::Fonts;
using platform::TextFace;

bool burmese(FontRole role) { return role == FontRole::Burmese || role == FontRole::BurmeseBold; }

// SDL2_ttf on the same file, set up as the app set up its faces before it drew its own.
struct TtfFace {
    TTF_Font* font = nullptr;
    TtfFace(const std::string& file, bool myanmar, bool bold, int px) {
        if (TTF_WasInit() == 0) TTF_Init();
        font = TTF_OpenFont(file.c_str(), px);
        if (font == nullptr) return;
        if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (myanmar) TTF_SetFontScriptName(font, "Mymr");
    }
    ~TtfFace() {
        if (font != nullptr) TTF_CloseFont(font);
    }
};

// The same picture: both missing, or the same size and every pixel alike.
std::string difference(SDL_Surface* a, SDL_Surface* b) {
    if (a == nullptr || b == nullptr) return a == b ? "" : (a == nullptr ? "ours missing" : "SDL2_ttf's missing");
    if (a->w != b->w || a->h != b->h)
        return std::to_string(a->w) + "x" + std::to_string(a->h) + " against " + std::to_string(b->w) + "x" +
               std::to_string(b->h);
    if (a->format->format != SDL_PIXELFORMAT_ARGB8888 || b->format->format != SDL_PIXELFORMAT_ARGB8888)
        return "not ARGB8888";
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const auto pa = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch + x * 4);
            const auto pb = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch + x * 4);
            if (pa != pb) return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    return "";
}

struct Library {
    FT_Library lib = nullptr;
    std::mutex mutex;
    Library() { FT_Init_FreeType(&lib); }
    ~Library() { FT_Done_FreeType(lib); }
};

// Holds one face to SDL2_ttf over `texts` at `sizes`: widths, heights, metrics and pixels.
// `apart`: two threads shape the texts apart (last first) while this one measures and draws
// them, as painting threads share a Padauk face, so that lines of both kinds are held to it.
void expect_as_sdl_ttf(const std::string& file, bool myanmar, bool bold, const std::set<std::string>& texts,
                       std::initializer_list<int> sizes, bool apart = false) {
    std::string bytes = read_file(file);
    ASSERT_FALSE(bytes.empty()) << file;
    Library lib;
    std::unique_ptr<TextFace> ours = TextFace::open(lib.lib, lib.mutex, bytes.data(), bytes.size(), myanmar, bold, 16);
    ASSERT_TRUE(ours) << file;
    for (int px : sizes) {
        TtfFace theirs(file, myanmar, bold, px);
        ASSERT_NE(theirs.font, nullptr) << file;
        ASSERT_TRUE(ours->set_size(px));
        std::vector<std::thread> shapers;
        if (apart)
            for (int t = 0; t < 2; ++t)
                shapers.emplace_back([&] {
                    for (auto it = texts.rbegin(); it != texts.rend(); ++it) EXPECT_TRUE(ours->shape_apart(px, *it));
                });
        EXPECT_EQ(ours->ascent(), TTF_FontAscent(theirs.font)) << file << " at " << px;
        EXPECT_EQ(ours->descent(), TTF_FontDescent(theirs.font)) << file << " at " << px;
        int failures = 0;
        for (const std::string& t : texts) {
            int w = -1, h = -1, tw = -2, th = -2;
            const bool measured = ours->measure(t, w, h);
            const bool their_measured = TTF_SizeUTF8(theirs.font, t.c_str(), &tw, &th) == 0;
            SDL_Surface* a = ours->render(t);
            SDL_Surface* b = TTF_RenderUTF8_Blended(theirs.font, t.c_str(), SDL_Color{255, 255, 255, 255});
            const std::string diff = difference(a, b);
            SDL_FreeSurface(a);
            SDL_FreeSurface(b);
            if (measured != their_measured || w != tw || h != th || !diff.empty()) {
                ADD_FAILURE() << "\"" << t << "\" at " << px << " (" << file << "): " << w << "x" << h << " against "
                              << tw << "x" << th << "; " << diff;
                if (++failures == 5) break;
            }
        }
        for (std::thread& t : shapers) t.join();
    }
}

std::set<std::string> texts_of(Language lang) {
    const std::vector<std::string> all = calendar_texts(lang);
    std::set<std::string> out(all.begin(), all.end());
    // Edges of a line: nothing, only spaces, a leading mark, a NUL inside.
    for (const char* t : {"", " ", "  12  ", "\xE1\x80\xBA\xE1\x80\x80"}) out.insert(t);
    out.insert(std::string("12\0 34", 6));
    return out;
}

TEST(FontFaces, DrawAndMeasureEveryCalendarTextAsSdlTtf) {
    std::string error;
    auto fonts = Fonts::load(error);
    ASSERT_TRUE(fonts) << error;
    const std::set<std::string> english = texts_of(Language::en), myanmar = texts_of(Language::my);
    // Sizes of the cells, the header and the day card at scales 1 to 3, and a small one.
    for (FontRole role : {FontRole::Sans, FontRole::SansBold, FontRole::Burmese, FontRole::BurmeseBold}) {
        SCOPED_TRACE(fonts->file(role));
        expect_as_sdl_ttf(fonts->file(role), burmese(role), false, burmese(role) ? myanmar : english, {6, 13, 22, 41},
                          burmese(role));
    }
    // Latin words and digits on Padauk (the lunar numerals in English), and Myanmar on DejaVu.
    expect_as_sdl_ttf(fonts->file(FontRole::Burmese), true, false, english, {17}, true);
    expect_as_sdl_ttf(fonts->file(FontRole::Sans), false, false, {"\xE1\x80\x81\xE1\x80\x84\xE1\x80\xBA", "a\xE1\x81\x81"}, {17});
}

// A bold face made from a regular one when no bold file is installed, as TTF_STYLE_BOLD makes it.
TEST(FontFaces, SyntheticBoldAsSdlTtf) {
    std::string error;
    auto fonts = Fonts::load(error);
    ASSERT_TRUE(fonts) << error;
    expect_as_sdl_ttf(fonts->file(FontRole::Sans), false, true, {"Wednesday", "12", "iii", "W W"}, {9, 20, 40});
    expect_as_sdl_ttf(fonts->file(FontRole::Burmese), true, true,
                      {"\xE1\x80\x90\xE1\x80\x94\xE1\x80\x84\xE1\x80\xBA\xE1\x80\xB9\xE1\x80\x82\xE1\x80\x84\xE1\x80\xBA\xE1\x80\xB8"},
                      {16, 30});
}

// A line shaped once is kept by size and text: drawn again after other texts and sizes on the
// face, and after it was measured at another size, it is still SDL2_ttf's line at that size.
TEST(FontFaces, KeptLinesStayTheirSizesAndTexts) {
    std::string error;
    auto fonts = Fonts::load(error);
    ASSERT_TRUE(fonts) << error;
    const std::string file = fonts->file(FontRole::Burmese);
    std::string bytes = read_file(file);
    Library lib;
    std::unique_ptr<TextFace> ours = TextFace::open(lib.lib, lib.mutex, bytes.data(), bytes.size(), true, false, 16);
    ASSERT_TRUE(ours);
    const char* texts[] = {"\u1041\u1042", "\u1010\u1014\u1004\u103A\u1039\u1002\u1004\u103A\u1038", "12"};
    // Text by text across sizes, then size by size across texts: every line kept is asked for
    // again with others shaped between.
    const int sizes[] = {13, 22, 41};
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const char* t = texts[pass == 0 ? i : j];
                const int px = sizes[pass == 0 ? j : 2 - i];
                SCOPED_TRACE(std::string(t) + " at " + std::to_string(px));
                TtfFace theirs(file, true, false, px);
                ASSERT_TRUE(ours->set_size(px));
                int w = -1, h = -1, tw = -2, th = -2;
                ASSERT_TRUE(ours->measure(t, w, h));
                TTF_SizeUTF8(theirs.font, t, &tw, &th);
                EXPECT_EQ(w, tw);
                EXPECT_EQ(h, th);
                SDL_Surface* a = ours->render(t);
                SDL_Surface* b = TTF_RenderUTF8_Blended(theirs.font, t, SDL_Color{255, 255, 255, 255});
                EXPECT_EQ(difference(a, b), "");
                SDL_FreeSurface(a);
                SDL_FreeSurface(b);
            }
}

struct Asked {
    FontRole role;
    double px;
    const char* text;
};

// Measured straight from a fresh SDL2_ttf face set to the size.
int measured(const Fonts& fonts, FontRole role, double px, const char* text) {
    TtfFace f(fonts.file(role), burmese(role), false, static_cast<int>(std::lround(px)));
    int w = -1, h = 0;
    if (f.font != nullptr) TTF_SizeUTF8(f.font, text, &w, &h);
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
            EXPECT_EQ(fonts->text_width(a.role, a.px, a.text), measured(*fonts, a.role, a.px, a.text));
            int ascent = 0, descent = 0;
            ASSERT_TRUE(fonts->ascent_descent(a.role, a.px, ascent, descent));
            TtfFace f(fonts->file(a.role), burmese(a.role), false, static_cast<int>(std::lround(a.px)));
            EXPECT_EQ(ascent, TTF_FontAscent(f.font));
            EXPECT_EQ(descent, TTF_FontDescent(f.font));
        }
    }
    EXPECT_NE(fonts->text_width(FontRole::Sans, 13, "Wednesday"), fonts->text_width(FontRole::Sans, 40, "Wednesday"));
}

}  // namespace
}  // namespace kl::test

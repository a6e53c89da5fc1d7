// What each frame says as painted: the words the dump reports as "shows".
#include <gtest/gtest.h>

#include "images/catalogue.h"
#include "images/texts.h"
#include "model/caption_frames.h"

namespace kl::images {
namespace {

// The language of the texts, unless a test says otherwise.
constexpr Language lang = Language::en;

TEST(FrameWords, EachStripSaysWhatItsFrameShows) {
    struct Case {
        const StripInfo* strip;
        int frame;
        const char* words;
    } cases[] = {
        {&ED, 24, "24"},
        {&MD, 14, "\xE1\x81\x81\xE1\x81\x84"},  // Burmese 14
        {&MD, 30, ""},                           // the new moon is only its sign
        {&MH, 1, "Full Moon of Tabaung"},
        {&MH, 31, ""},
        {&MG, 5, "West"},
        {&MG, 15, "North, Yatyaza \xC2\xB7 pm Pyathada"},  // as the cell paints it
        {&MG, 10, "South, Yatyaza"},
        {&obj_EYear, 97, "2011"},
        {&obj_EYear, 186, "2100"},
        {&obj_EYear, 187, "1900"},
        {&obj_EYear, 501, "2400"},
        {&obj_EYear, 502, "1739"},
        {&obj_EYear, 0, ""},
        {&obj_M_MYear, 97, "1372"},
        {&obj_M_MYear, 188, "1261"},
        {&obj_M_MYear, 502, "1762"},
        {&obj_M_MYear, 503, "1100"},
        {&obj_EMonth, 12, "December"},
        {&MM_YearText, 1, "ME"},
        {&obj_M_MMonth, 13, "Nayon–First Waso"},
        {&obj_M_MMonth, 27, "Tawthalin–Thadingyut–Tazaungmon"},
        {&obj_M_MMonth, 20, ""},
        {&Btn_Main_good, 0, "Markers"},
        {&Go_to_today, 0, "Today"},
        {&OK_word, 0, "OK"},
        {&CF, 0, ""},  // a picture
        {&FB, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(frame_words(lang, *c.strip, c.frame), c.words) << c.strip->name << " " << c.frame;
}

// Every run of lunar months has a frame of the caption strip, and every such frame has words.
TEST(FrameWords, EveryLunarMonthRunHasItsCaption) {
    EXPECT_EQ(obj_M_MMonth.frames, model::caption_frames());
    int runs = 0;
    for (int f = 1; f < obj_M_MMonth.frames; ++f) {
        const model::MonthRun run = model::months_of_caption(f);
        if (run.count == 0) continue;
        ++runs;
        std::string want;
        for (int i = 0; i < run.count; ++i)
            want += (i ? "–" : "") + std::string(lunar_month_name(lang, run.months[static_cast<std::size_t>(i)]));
        EXPECT_EQ(frame_words(lang, obj_M_MMonth, f), want) << f;
    }
    EXPECT_EQ(runs, 16 + 14 + 15);  // the tables' runs, the single months, the other runs of three
    EXPECT_FALSE(frame_words(Language::my, obj_M_MMonth, 45).empty());
    EXPECT_EQ(frame_words(Language::my, obj_EYear, 112), "\xE1\x81\x82\xE1\x81\x80\xE1\x81\x82\xE1\x81\x86");  // ၂၀၂၆
}

}  // namespace
}  // namespace kl::images

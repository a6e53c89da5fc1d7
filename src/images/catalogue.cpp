/*
 * Tells what each strip frame says and where the lines of a day card stand. frame_words drops
 * blank and out-of-range frames through frame_shows, then picks the text by the strip's address,
 * so a strip laid out for another view is first replaced by its base. For a card, day_card_spots
 * puts the lines into rows and day_card_rows counts them; that row count, not the number of lines,
 * is what the height functions take as `lines`.
 */
#include "images/catalogue.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "images/texts.h"
#include "version.h"

namespace kl::images {
namespace {

// The size is written out and must follow the list: with too few entries the array would end in
// null pointers.
constexpr std::array<const StripInfo*, 32> kStrips{
    &CF,         &CC,          &ED,          &MD,           &MH,      &MG,           &obj_EYear,
    &obj_EMonth, &MM_YearText, &obj_M_MYear, &obj_M_MMonth, &obj_Day, &Header,       &Btn_Main_good,
    &Go_to_today, &FB,         &Legend,      &Control,      &Main_Menu, &menuBar,    &menuText,
    &Bottom_bar, &Main_Color,  &Chooser_head, &Backdrop,    &col_select, &OK_color,  &OK_word,
    &Choice_Color, &Choice_word, &C_check,    &DayCard};

// Strips with blank frames among their numbered ones; the others show every frame but a
// blank frame 0.
struct BlankFrames {
    const StripInfo* strip;
    bool (*shows)(int frame);
};
// For the two strips with words, blankness is asked of the English text and taken to hold in every
// language.
constexpr std::array<BlankFrames, 4> kBlankFrames{{
    {&obj_EYear, [](int f) { return model::year_of_frame(f) != 0; }},
    {&obj_M_MYear, [](int f) { return model::era_of_frame(f) != 0; }},
    {&MH, [](int f) { return !label_text(Language::en, f).empty(); }},
    {&obj_M_MMonth, [](int f) { return !lunar_caption(Language::en, f).empty(); }},
}};

// The text face at 20 px: Latin 23 px from ascent to descent, Padauk 29 px.
constexpr std::array<double, kLanguages> kDayCardLineHeights{28, 35};

}  // namespace

double day_card_line_height(Language lang, int lines) {
    // The room is 500 - 2 * 16 - 10 = 458. Sixteen rows get 28.6 each, so Latin lines keep their
    // 28, while Burmese lines keep 35 up to 13 rows and close up to about 32.7 at 14. The max
    // keeps an empty card from dividing by zero.
    const double room = (DayCard.h - 2 * kDayCardPadding - kDayCardTitleGap) / std::max(1, lines);
    return std::min(kDayCardLineHeights[static_cast<std::size_t>(lang)], room);
}

double day_card_line_top(Language lang, int line, int lines) {
    return kDayCardPadding + line * day_card_line_height(lang, lines) + (line > 0 ? kDayCardTitleGap : 0);
}

// Asking for the row after the last gives the bottom edge of the text: three rows of 28 end at 16
// + 84 + 10 = 110, so the card is 126 high.
double day_card_height(Language lang, int lines) { return day_card_line_top(lang, lines, lines) + kDayCardPadding; }

std::vector<DayCardSpot> day_card_spots(const std::vector<bool>& half) {
    std::vector<DayCardSpot> spots(half.size());
    int row = 0;
    for (std::size_t i = 0; i < half.size(); ++i) {
        // A half line pairs only with a half line directly after it; otherwise it spans its row.
        // Flags no, yes, yes, yes give row 0 whole, row 1 left and right, and row 2 whole.
        const bool pair = half[i] && i + 1 < half.size() && half[i + 1];
        if (pair) {
            spots[i] = {row, 1};
            spots[i + 1] = {row, 2};
            ++i;
        } else {
            spots[i] = {row, 0};
        }
        ++row;
    }
    return spots;
}

// Rows never decrease along the list, so the last spot holds the highest.
int day_card_rows(const std::vector<DayCardSpot>& spots) { return spots.empty() ? 0 : spots.back().row + 1; }

double day_card_column_x(int column) {
    return column == 2 ? kDayCardPadding + day_card_text_room(1) + kDayCardColumnGap : kDayCardPadding;
}

// The whole width is 520 - 32 = 488 and a half is (488 - 16) / 2 = 236, which puts the right
// column at 16 + 236 + 16 = 268.
double day_card_text_room(int column) {
    const double whole = DayCard.w - 2 * kDayCardPadding;
    return column == 0 ? whole : (whole - kDayCardColumnGap) / 2;
}

std::span<const StripInfo* const> all_strips() { return kStrips; }

bool frame_shows(const StripInfo& shown, int frame) {
    // The table below compares addresses, so a relaid strip has to be looked up as its base.
    const StripInfo& strip = shown.base ? *shown.base : shown;
    if (frame < 0 || frame >= strip.frames || (frame == 0 && strip.frame0_blank)) return false;
    for (const BlankFrames& b : kBlankFrames)
        if (b.strip == &strip) return b.shows(frame);
    return true;
}

std::string frame_words(Language lang, const StripInfo& shown, int frame) {
    const StripInfo& strip = shown.base ? *shown.base : shown;
    if (!frame_shows(strip, frame)) return {};
    if (&strip == &ED) return std::to_string(frame);
    if (&strip == &MD) {
        // The new moon is only its sign.
        const int n = lunar_day_number(frame);
        char buf[16];
        return n == 0 ? std::string() : std::string(burmese_digits(n, buf, sizeof buf));
    }
    if (&strip == &MH) return std::string(label_text(lang, frame));
    if (&strip == &MG) {
        // The direction, then the kind of day; yatyaza with an afternoon pyathada reads
        // "Yatyaza · pm Pyathada".
        std::string words(marker_direction(lang, frame));
        const int kind = marker_day_kind_index(frame);
        // Relies on the marker numbering: the frame two below one of kind 3 must be a yatyaza
        // frame, whose word is used here.
        if (kind == 3) words += ", " + std::string(marker_day_kind(lang, frame - 2)) + std::string(text(lang, Text::marker_pm_pyathada));
        else if (kind != 0) words += ", " + std::string(marker_day_kind(lang, frame));
        return words;
    }
    if (&strip == &obj_EYear) return numerals(lang, model::year_of_frame(frame));
    if (&strip == &obj_EMonth) return std::string(month_name(lang, frame));
    if (&strip == &MM_YearText) return std::string(text(lang, Text::era_short));
    if (&strip == &obj_M_MYear) return numerals(lang, model::era_of_frame(frame));
    if (&strip == &obj_M_MMonth) return std::string(lunar_caption(lang, frame));
    if (&strip == &Btn_Main_good) return std::string(text(lang, frame == 0 ? Text::show_markers : Text::show_lunar_days));
    if (&strip == &Go_to_today) return std::string(text(lang, Text::today));
    if (&strip == &menuText) return std::string(frame == 1 ? text(lang, Text::colours) : app_title());
    if (&strip == &OK_word) return std::string(text(lang, Text::ok));
    if (&strip == &Choice_word) return std::string(text(lang, frame == 0 ? Text::menu_colour : Text::text_colour));
    if (&strip == &Main_Color) {
        constexpr std::array<Text, 3> tracks{Text::red, Text::green, Text::blue};
        // frame_shows has already limited the frame to 0..2, so the index stays inside the array.
        return std::string(text(lang, tracks[static_cast<std::size_t>(frame)]));
    }
    if (&strip == &Legend) return std::string(text(lang, Text::legend_title));
    return {};
}

std::string_view app_title() { return KL_APP_NAME " " KL_VERSION; }
std::string_view credit() { return KL_APP_NAME; }

int lunar_day_number(int frame) {
    if (frame >= 1 && frame <= 15) return frame;
    // The waning days count from 1 again: 16 gives 1 and 29 gives 14. Frame 30 falls through to 0,
    // which frame_words turns into no words.
    if (frame >= 16 && frame <= 29) return frame - 15;
    return 0;
}

// The result is a view into `buf`, without a terminating zero, so the buffer must outlive it. A
// buffer too small for three bytes a digit gives an empty view; zero and negative numbers give the
// single digit zero.
std::string_view burmese_digits(int n, char* buf, std::size_t size) {
    // Myanmar digits U+1040..U+1049 are three bytes each in UTF-8: E1 81 80..89.
    char tmp[16];
    int len = 0;
    if (n <= 0) n = 0;
    do {
        tmp[len++] = static_cast<char>(n % 10);
        n /= 10;
    } while (n > 0 && len < 15);
    std::size_t need = static_cast<std::size_t>(len) * 3;
    if (need > size) return {};
    for (int i = 0; i < len; ++i) {
        buf[i * 3] = static_cast<char>(0xE1);
        buf[i * 3 + 1] = static_cast<char>(0x81);
        // tmp holds the lowest digit first, so it is read backwards: 12 is stored as 2, 1 and
        // written with last bytes 81, 82.
        buf[i * 3 + 2] = static_cast<char>(0x80 + tmp[len - 1 - i]);
    }
    return {buf, need};
}

}  // namespace kl::images

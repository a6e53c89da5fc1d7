// The catalogue of image strips: the size and origin of every strip's frames, the scale they
// are drawn at, which frames are blank, and what each frame says. The platform draws the
// frames from these tables (a designer's PNG may replace any strip); the logic uses only the
// geometry and the frame numbers.
// Each strip: name, frames, width, height, origin x, y, frame 0 blank, drawn scale x, y.
#pragma once

#include <span>
#include <string_view>

#include <string>
#include <vector>

#include "core/canvas.h"
#include "core/language.h"
#include "engine/strip.h"
#include "model/caption_frames.h"
#include "model/marker_frames.h"

namespace kl::images {

// Cells: 180 x 90, origin at the centre.
inline constexpr StripInfo CF{"CF", 1, 180, 90, 90, 45};
inline constexpr StripInfo CC{"CC", 1, 180, 90, 90, 45};
inline constexpr StripInfo ED{"ED", 32, 180, 90, 90, 45, true};
inline constexpr StripInfo MD{"MD", 31, 180, 90, 90, 45, true};
inline constexpr StripInfo MH{"MH", 70, 180, 90, 90, 45, true};
inline constexpr StripInfo MG{"MG", 16, 180, 90, 90, 45, true};

// Captions in the top bar. The Gregorian month is right-aligned to the left of (1150, 0),
// the year, a little larger, to its right.
// The year and era captions number their frames as model/caption_frames.h says.
inline constexpr StripInfo obj_EYear{"obj_EYear", model::kYearFrames, 100, 80, 0, 0, true, 1.1, 1.1};
inline constexpr StripInfo obj_EMonth{"obj_EMonth", 13, 500, 80, 500, 0, true};
inline constexpr StripInfo MM_YearText{"MM_YearText", 2, 180, 56, 0, 0, true};
inline constexpr StripInfo obj_M_MYear{"obj_M_MYear", model::kEraFrames, 100, 56, 0, 0, true};
// The lunar month caption sits on the second line, starting under the lunar-year label.
// Frames 1-15 and 27 are the tables' runs of lunar months, 28-41 single months, 42-56 the
// other runs of three (model::months_of_caption).
inline constexpr StripInfo obj_M_MMonth{"obj_M_MMonth", 57, 560, 90, 260, 0, true};
inline constexpr StripInfo obj_Day{"obj_Day", 1, kCanvasW, 135, 0, 0};
inline constexpr StripInfo Header{"Header", 1, kCanvasW, 135, 0, 0};

// Buttons.
inline constexpr StripInfo Btn_Main_good{"Btn_Main_good", 2, 210, 76, 0, -6};
inline constexpr StripInfo Go_to_today{"Go_to_today", 1, 66, 40, 0, 12};
inline constexpr StripInfo FB{"FB", 1, 120, 120, 0, 40, false, 0.3, 0.3};
// Marker legend in the free part of the last row, shown on the marker page.
inline constexpr StripInfo Legend{"Legend", 1, 660, 84, 0, -3};

// Swipe handle: the size of the grid from its rest position (0, 100).
inline constexpr StripInfo Control{"Control", 1, kCanvasW, 540, 0, -35};

// Menu: bars and labels are anchored at their right edge.
inline constexpr StripInfo Main_Menu{"Main_Menu", 1, 64, 44, 32, 22};
inline constexpr StripInfo menuBar{"menuBar", 1, 420, 72, 420, 36};
inline constexpr StripInfo menuText{"menuText", 3, 420, 72, 420, 36, true};

// Under the date line: a plate, tinted so that the text colour reads on it.
inline constexpr StripInfo Bottom_bar{"Bottom_bar", 1, kCanvasW, 45, 0, 0};

// Colour chooser. The three tracks stack into one card; the card's head, drawn at the red
// track's position, carries the toggle and the swatches; a backdrop dims the calendar.
inline constexpr StripInfo Main_Color{"Main_Color", 3, 1240, 150, 10, 75};
inline constexpr StripInfo Chooser_head{"Chooser_head", 1, 1240, 170, 10, 245};
inline constexpr StripInfo Backdrop{"Backdrop", 1, kCanvasW, kCanvasH, 0, 0};
inline constexpr StripInfo col_select{"col_select", 1, 56, 56, 28, 28};
// The buttons take the chosen colour; their words, drawn over them, black or white.
inline constexpr StripInfo OK_color{"OK_color", 1, 150, 72, 0, 0};
inline constexpr StripInfo OK_word{"OK_word", 1, 150, 72, 0, 0};
inline constexpr StripInfo Choice_Color{"Choice_Color", 2, 260, 60, 0, 0};
inline constexpr StripInfo Choice_word{"Choice_word", 2, 260, 60, 0, 0};
inline constexpr StripInfo C_check{"C_check", 1, 90, 80, 45, 40, false, 0.5, 1};

// Day card: frame n is the panel for n rows of text, drawn from its top-left corner; the
// first row is set apart from the rest by a rule. Short lines stand two to a row. Myanmar's stacked marks reach further above
// and below a line than Latin letters do, so Burmese lines stand further apart; a card too
// long for its panel closes its lines up to fit.
inline constexpr int kDayCardLines = 16;
inline constexpr double kDayCardPadding = 16;
inline constexpr double kDayCardTitleGap = 10;
inline constexpr StripInfo DayCard{"DayCard", kDayCardLines + 1, 520, 500, 0, 0, true};
double day_card_line_height(Language lang, int lines);         // between the rows of a card of `lines` rows
double day_card_line_top(Language lang, int line, int lines);  // of row 0.. of such a card, from its top
double day_card_height(Language lang, int lines);
// Where each line of a card stands: a line marked `half` shares its row with the next line
// so marked, the first on the left. `column` 0 spans the row, 1 is the left half, 2 the right.
struct DayCardSpot {
    int row = 0;
    int column = 0;
};
std::vector<DayCardSpot> day_card_spots(const std::vector<bool>& half);
int day_card_rows(const std::vector<DayCardSpot>& spots);
inline constexpr double kDayCardColumnGap = 16;
double day_card_column_x(int column);     // left edge of a line's text, from the card's left
double day_card_text_room(int column);    // the width a line's text may take

// Every strip, for the painter and for loading designer PNGs by name.
std::span<const StripInfo* const> all_strips();

// False for a frame that shows nothing (outside the strip, or a number with no words), so
// that nobody paints or draws it.
bool frame_shows(const StripInfo& strip, int frame);

// The words or number a frame shows as painted ("2026", "Nadaw–Pyatho", "Full Moon of
// Tabaung"); empty for a blank frame or one that is only a picture. The painters draw these
// words and the dump reports them.
std::string frame_words(Language lang, const StripInfo& strip, int frame);

// What the frames say, in the language given (images/texts.h).
std::string_view month_name(Language lang, int month);             // 1..12: "January".."December"
std::string_view weekday_name(Language lang, int weekday);         // 1..7: "Sun".."Sat"
std::string_view lunar_month_name(Language lang, int number);      // 1..14: "Tagu".."Second Waso"
std::string_view late_lunar_month_name(Language lang, int number); // 1, 2: "Late Tagu", "Late Kason"; "" otherwise
std::string_view lunar_caption(Language lang, int frame);          // obj_M_MMonth frame: "Tagu–Kason"; "" if blank
std::string_view label_text(Language lang, int code);              // MH frame 1..69; "" if blank
std::string_view marker_direction(Language lang, int frame);       // MG frame 1..15: "East", "West", "South", "North"
using model::marker_heading;                        // 0 East, 1 West, 2 South, 3 North; -1 for none
std::string_view marker_day_kind(Language lang, int frame);        // "", "Yatyaza", "Pyathada", "Yatyaza, afternoon Pyathada"
using model::marker_day_kind_index;                 // 0 ordinary, 1 yatyaza, 2 pyathada, 3 both
std::string_view app_title();                       // "Kestrilune 1.0.0"
std::string_view credit();                          // "Kestrilune", under the grid
std::string_view weekday_full_name(Language lang, int weekday);    // 1..7: "Sunday".."Saturday"
std::string_view naga_direction(Language lang, int nagahle);       // 0..3: "West", "North", "East", "South"
std::string_view day_kind(Language lang, int index);               // marker_day_kind by its index 0..3


// Lunar day frame as Burmese digits: 1..14 waxing day, 15 full moon, 16..29 waning day 1..14,
// 30 new moon. The phase is drawn as a sign next to it.
int lunar_day_number(int frame);                    // 1..15 for 1..15, 1..14 for 16..29, 0 for 30
std::string_view burmese_digits(int n, char* buf, std::size_t size);

}  // namespace kl::images

// The top bar: its ground, the weekday names and the month and year captions.
#include <algorithm>
#include <array>
#include <string>

#include "images/catalogue.h"
#include "images/texts.h"
#include "painters/paint_parts.h"
#include "painters/palette.h"
#include "painters/strip_painter.h"
#include "painters/text_fit.h"

namespace kl::platform {

void paint_logo(Pen& pen, double cx, double cy, double r, Rgba c) {
    pen.crescent(cx, cy, r, r * 0.42, -r * 0.28, r * 0.86, c);
    // A small four-pointed star beside the crescent.
    const double sx = cx + r * 0.55, sy = cy - r * 0.05, s = r * 0.32, t = s * 0.28;
    std::array<Pt, 8> star{Pt{sx, sy - s}, Pt{sx + t, sy - t}, Pt{sx + s, sy}, Pt{sx + t, sy + t},
                           Pt{sx, sy + s}, Pt{sx - t, sy + t}, Pt{sx - s, sy}, Pt{sx - t, sy - t}};
    pen.polygon(star, c);
}

namespace {

constexpr double kColumn = 180;
constexpr double kTopBaseline = 64;   // month and year, right
constexpr double kLunarMonthBaseline = 78;

// White with a soft fall towards the grid; the theme colour tints it.
void paint_header(Pen& pen) {
    const double w = pen.width(), h = pen.height();
    pen.round_rect_vgradient(0, 0, w, h, 0, white(), hex(0xE2E2E2));
    pen.rect(0, 0, w, 1.5, white(0.6));
}

void paint_weekdays(Pen& pen) {
    paint_logo(pen, 62, 50, 30, white(0.95));
    pen.rect(0, 96, pen.width(), 1, white(0.22));
    // Under the rule, above the grid.
    const double top = 98, bottom = pen.height();
    for (int d = 1; d <= 7; ++d) {
        const std::string_view name = images::weekday_name(pen.language, d);
        const double size = fit_on_baseline(pen, FontRole::SansBold, 14, name, kColumn - 10, 124, top, bottom);
        pen.text(FontRole::SansBold, size, name, kColumn / 2 + kColumn * (d - 1), 124, white(0.92), Align::Center);
    }
}

// A caption on the top line: on its baseline, smaller where a taller script needs the room.
// The shadow lies one pixel under it.
void paint_top_caption(Pen& pen, FontRole role, double size, std::string_view text, double x, Rgba c, Align align) {
    const double fitted = fit_on_baseline(pen, role, size, text, pen.width() - 16, kTopBaseline, 0, pen.height() - 1);
    pen.text_shadowed(role, fitted, text, x, kTopBaseline, c, align);
}

void paint_month(Pen& pen, int month) {
    paint_top_caption(pen, FontRole::SansBold, 40, images::month_name(pen.language, month), pen.width() - 12, white(), Align::Right);
}

// Drawn at 1.1: the pen's units are already the canvas's.
void paint_year(Pen& pen, int frame) {
    paint_top_caption(pen, FontRole::Sans, 38, images::frame_words(pen.language, images::obj_EYear, frame), 4, white(0.92), Align::Left);
}

// The era label and the lunar years keep their own colours on a bar of any colour: white on a
// dark translucent capsule reads on blue as well as on white.
constexpr double kCapsuleTop = 16, kCapsuleH = 30;

// Words in a capsule, on the capsule's baseline unless a taller script needs the room.
void paint_capsule_text(Pen& pen, double size, std::string_view text, double cx, double baseline, double max_w) {
    const PlacedLine at =
        place_line(pen, FontRole::SansBold, size, text, max_w, baseline, kCapsuleTop + 1, kCapsuleTop + kCapsuleH - 1);
    pen.text(FontRole::SansBold, at.size, text, cx, at.baseline, white(), Align::Center);
}

// The capsule grows to the left for a longer word; it ends where the lunar years begin.
void paint_era(Pen& pen) {
    const double w = pen.width();
    const std::string word = images::frame_words(pen.language, images::MM_YearText, 1);
    const double bw = std::clamp(pen.text_width(FontRole::SansBold, 13, word) + 20, 44.0, w - 8);
    const double x = w - bw - 4;
    pen.round_rect(x, kCapsuleTop, bw, kCapsuleH, kCapsuleH / 2, black(0.28));
    paint_capsule_text(pen, 13, word, x + bw / 2, kCapsuleTop + 20, bw - 12);
}

void paint_lunar_year(Pen& pen, int frame) {
    pen.round_rect(2, kCapsuleTop, 88, kCapsuleH, kCapsuleH / 2, black(0.28));
    paint_capsule_text(pen, 20, images::frame_words(pen.language, images::obj_M_MYear, frame), 46, kCapsuleTop + 22, 80);
}

void paint_lunar_month(Pen& pen, int frame) {
    const std::string_view caption = images::lunar_caption(pen.language, frame);
    const double size =
        fit_on_baseline(pen, FontRole::Sans, 21, caption, pen.width() - 12, kLunarMonthBaseline, 0, pen.height() - 1);
    pen.text_shadowed(FontRole::Sans, size, caption, 6, kLunarMonthBaseline, white(0.95));
}

}  // namespace

std::span<const StripPainter> header_painters() {
    static constexpr std::array<StripPainter, 7> painters{{
        {&images::Header, [](Pen& pen, int) { paint_header(pen); }},
        {&images::obj_Day, [](Pen& pen, int) { paint_weekdays(pen); }},
        {&images::obj_EMonth, paint_month},
        {&images::obj_EYear, paint_year},
        {&images::MM_YearText, [](Pen& pen, int) { paint_era(pen); }},
        {&images::obj_M_MYear, paint_lunar_year},
        {&images::obj_M_MMonth, paint_lunar_month},
    }};
    return painters;
}

}  // namespace kl::platform

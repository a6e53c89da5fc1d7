// The top bar: its ground, the weekday names and the month and year captions.
#include <array>
#include <string>

#include "images/catalogue.h"
#include "platform/palette.h"
#include "platform/strip_painter.h"

namespace kl::platform {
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

void paint_logo(Pen& pen, double cx, double cy, double r, Rgba c) {
    pen.crescent(cx, cy, r, r * 0.42, -r * 0.28, r * 0.86, c);
    // A small four-pointed star beside the crescent.
    const double sx = cx + r * 0.55, sy = cy - r * 0.05, s = r * 0.32, t = s * 0.28;
    std::array<Pt, 8> star{Pt{sx, sy - s}, Pt{sx + t, sy - t}, Pt{sx + s, sy}, Pt{sx + t, sy + t},
                           Pt{sx, sy + s}, Pt{sx - t, sy + t}, Pt{sx - s, sy}, Pt{sx - t, sy - t}};
    pen.polygon(star, c);
}

void paint_weekdays(Pen& pen) {
    paint_logo(pen, 62, 50, 30, white(0.95));
    pen.rect(0, 96, pen.width(), 1, white(0.22));
    for (int d = 1; d <= 7; ++d) {
        pen.text(FontRole::SansBold, 14, images::weekday_name(d), kColumn / 2 + kColumn * (d - 1), 124, white(0.92),
                 Align::Center);
    }
}

void paint_month(Pen& pen, int month) {
    pen.text_shadowed(FontRole::SansBold, 40, images::month_name(month), pen.width() - 12, kTopBaseline, white(),
                      Align::Right);
}

// Drawn at 1.1: the pen's units are already the canvas's.
void paint_year(Pen& pen, int frame) {
    pen.text_shadowed(FontRole::Sans, 38, images::frame_words(images::obj_EYear, frame), 4, kTopBaseline, white(0.92));
}

// The era label and the lunar years keep their own colours on a bar of any colour: white on a
// dark translucent capsule reads on blue as well as on white.
constexpr double kCapsuleTop = 16, kCapsuleH = 30;

void paint_era(Pen& pen) {
    const double w = pen.width();
    const double bw = 44, x = w - bw - 4;
    pen.round_rect(x, kCapsuleTop, bw, kCapsuleH, kCapsuleH / 2, black(0.28));
    pen.text(FontRole::SansBold, 13, images::frame_words(images::MM_YearText, 1), x + bw / 2, kCapsuleTop + 20, white(), Align::Center);
}

void paint_lunar_year(Pen& pen, int frame) {
    pen.round_rect(2, kCapsuleTop, 88, kCapsuleH, kCapsuleH / 2, black(0.28));
    pen.text(FontRole::SansBold, 20, images::frame_words(images::obj_M_MYear, frame), 46, kCapsuleTop + 22, white(),
             Align::Center);
}

void paint_lunar_month(Pen& pen, int frame) {
    pen.text_shadowed(FontRole::Sans, 21, images::lunar_caption(frame), 6, kLunarMonthBaseline, white(0.95));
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

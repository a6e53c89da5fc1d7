// Buttons, the swipe panel, the menu and the colour chooser.
#include <array>
#include <string>

#include "images/catalogue.h"
#include "images/texts.h"
#include "painters/palette.h"
#include "painters/strip_painter.h"
#include "painters/text_fit.h"

namespace kl::platform {
namespace {

using namespace palette;

// Small glyphs in front of a button's word.
void paint_compass(Pen& pen, double cx, double cy, double r, Rgba c) {
    pen.ring(cx, cy, r, 1.6, c);
    std::array<Pt, 4> needle{Pt{cx, cy - r * 0.72}, Pt{cx + r * 0.3, cy}, Pt{cx, cy + r * 0.72}, Pt{cx - r * 0.3, cy}};
    pen.polygon(needle, c);
}

void paint_moon(Pen& pen, double cx, double cy, double r, Rgba c) {
    pen.crescent(cx, cy, r, r * 0.5, -r * 0.3, r * 0.85, c);
}

// Page toggle: the logic tints it black, so it is white in shades of alpha.
void paint_page_toggle(Pen& pen, int frame) {
    const double w = pen.width();
    const double x = 8, y = 14, bw = w - 16, bh = 50;
    pen.round_rect(x, y, bw, bh, bh / 2, white(0.06));
    pen.round_rect_stroke(x, y, bw, bh, bh / 2, 1.8, white(0.85));
    const std::string word = images::frame_words(pen.language, images::Btn_Main_good, frame);
    const double icon = 9, gap = 9;
    const double cy = y + bh / 2;
    const PlacedLine at =
        place_line(pen, FontRole::SansBold, 17, word, bw - 2 * icon - gap - bh / 2, cy + 6, y + 2, y + bh - 2);
    const double size = at.size;
    const double tw = pen.text_width(FontRole::SansBold, size, word);
    const double left = (w - (2 * icon + gap + tw)) / 2;
    if (frame == 0)
        paint_compass(pen, left + icon, cy, icon, white());
    else
        paint_moon(pen, left + icon, cy, icon, white());
    pen.text(FontRole::SansBold, size, word, left + 2 * icon + gap, at.baseline, white());
}

// In its own colours on a capsule of its own, so that it reads on a dark or a light bar.
void paint_today(Pen& pen) {
    const double w = pen.width();
    pen.round_rect(1, 8, w - 2, 28, 14, hex(0x3B424E));
    pen.round_rect_stroke(1, 8, w - 2, 28, 14, 1.2, white(0.55));
    const std::string word = images::frame_words(pen.language, images::Go_to_today, 0);
    const PlacedLine at = place_line(pen, FontRole::SansBold, 12.5, word, w - 12, 27, 9, 35);
    pen.text(FontRole::SansBold, at.size, word, w / 2, at.baseline, white(), Align::Center);
}

// Share sign: three nodes joined by two strokes. Drawn at 0.3: units are canvas pixels.
void paint_share(Pen& pen) {
    const double a = 26, b = 10, top = 9, mid = 18, bot = 27, r = 4.6;
    pen.line(b, mid, a, top, 2.4, white());
    pen.line(b, mid, a, bot, 2.4, white());
    pen.circle(a, top, r, white());
    pen.circle(b, mid, r, white());
    pen.circle(a, bot, r, white());
}

void paint_swipe_panel(Pen& pen) {
    pen.round_rect(4, 4, pen.width() - 8, pen.height() - 8, 18, hex(0x1E293B));
}

void paint_menu_button(Pen& pen) {
    const double w = pen.width(), h = pen.height();
    pen.round_rect(6, 4, w - 12, h - 8, 10, white(0.12));
    for (int i = -1; i <= 1; ++i) pen.line(w / 2 - 12, h / 2 + 8 * i, w / 2 + 12, h / 2 + 8 * i, 3, white());
}

// Anchored at its right edge: rounded on the left only.
void paint_menu_bar(Pen& pen) {
    const double w = pen.width(), h = pen.height();
    pen.round_rect(0, 0, w + 20, h, 14, panel);
    pen.round_rect_stroke(0, 0, w + 20, h, 14, 1, panel_edge);
}

void paint_palette_glyph(Pen& pen, double cx, double cy, double r) {
    pen.ring(cx, cy, r, 2, white());
    pen.circle(cx - r * 0.4, cy - r * 0.3, r * 0.2, white());
    pen.circle(cx + r * 0.1, cy - r * 0.5, r * 0.2, white());
    pen.circle(cx + r * 0.5, cy - r * 0.05, r * 0.2, white());
    pen.circle(cx - r * 0.05, cy + r * 0.45, r * 0.24, white(0.7));
}

void paint_info_glyph(Pen& pen, double cx, double cy, double r) {
    pen.ring(cx, cy, r, 2, white());
    pen.circle(cx, cy - r * 0.45, r * 0.15, white());
    pen.line(cx, cy - r * 0.1, cx, cy + r * 0.5, r * 0.22, white());
}

void paint_menu_label(Pen& pen, int frame) {
    const double h = pen.height(), w = pen.width();
    const double cx = 38, cy = h / 2;
    if (frame == 1) {
        paint_palette_glyph(pen, cx, cy, 13);
        const std::string word = images::frame_words(pen.language, images::menuText, 1);
        const PlacedLine at = place_line(pen, FontRole::SansBold, 20, word, w - 66 - 44, cy + 7, 2, h - 2);
        pen.text(FontRole::SansBold, at.size, word, 66, at.baseline, white());
        pen.line(w - 34, cy - 7, w - 27, cy, 2.4, white(0.7));
        pen.line(w - 27, cy, w - 34, cy + 7, 2.4, white(0.7));
    } else if (frame == 2) {
        paint_info_glyph(pen, cx, cy, 13);
        pen.text(FontRole::Sans, 18, images::frame_words(pen.language, images::menuText, 2), 66, cy + 6.5, white(0.9));
    }
}

// A stretch of the chooser card, from `top` to `bottom` in the frame (beyond the frame where
// the card goes on in the next one): the head and the three tracks stack into one card.
constexpr double kCardWidth = 1226, kCardRadius = 18;

void paint_card(Pen& pen, double top, double bottom) {
    const double w = kCardWidth, r = kCardRadius;
    // A soft shadow to the right and below, inside the frame; only its rim shows.
    pen.round_rect_stroke(1, top + 2, w + 2, bottom - top + 2, r + 1, 4, black(0.05));
    pen.round_rect_stroke(0.5, top + 1, w + 1, bottom - top + 1, r, 4, black(0.06));
    pen.round_rect(0, top, w, bottom - top, r, white());
    pen.round_rect_stroke(0, top, w, bottom - top, r, 1, hairline);
}

// The card's top, under the target toggle and the swatches.
void paint_chooser_head(Pen& pen) { paint_card(pen, 3, pen.height() + 40); }

// A flat white plate for the logic to tint: the bottom bar, and the backdrop that dims the
// calendar behind the open chooser.
void paint_plate(Pen& pen) { pen.rect(0, 0, pen.width(), pen.height(), white()); }

void paint_track(Pen& pen, int frame) {
    const double h = pen.height();
    paint_card(pen, -40, frame == 2 ? h - 6 : h + 40);
    pen.rect(20, 0, kCardWidth - 40, 1, hex(0xEEF1F5));
    // Under the swatches, which the hint speaks of.
    if (frame == 0) {
        const std::string_view hint = images::text(pen.language, images::Text::chooser_hint);
        const PlacedLine at = place_line(pen, FontRole::Sans, 13, hint, kCardWidth - 20, 17, 1, 33);
        pen.text(FontRole::Sans, at.size, hint, 10, at.baseline, slate);
    }

    constexpr std::array<Rgba, 3> full{hex(0xFF0000), hex(0x00FF00), hex(0x0000FF)};
    // Above the knob's reach, so that a knob at the left end leaves it in sight.
    // Thin, so that the readout just above it stays clear.
    const double x0 = 10, x1 = 1030, cy = 75, th = 9;
    const std::string name = images::frame_words(pen.language, images::Main_Color, frame);
    const PlacedLine at = place_line(pen, FontRole::SansBold, 13, name, 200, 47, 33, cy - th / 2);
    pen.text(FontRole::SansBold, at.size, name, 10, at.baseline, slate);
    pen.round_rect_hgradient(x0 - th / 2, cy - th / 2, x1 - x0 + th, th, th / 2, hex(0x000000), full[frame]);
    pen.round_rect_stroke(x0 - th / 2, cy - th / 2, x1 - x0 + th, th, th / 2, 1, black(0.12));
}

void paint_knob(Pen& pen) {
    const double c = pen.width() / 2;
    pen.circle(c, c + 2, 24, black(0.16));
    pen.circle(c, c, 22, white());
    pen.ring(c, c, 22, 2, hex(0x64748B));
    pen.circle(c, c, 6, hex(0x64748B));
}

// Chooser buttons are white under the chosen colour's tint, with a black rim; their word is
// a strip of its own, white, tinted black or white by the logic to read on the colour.
void paint_tinted_button(Pen& pen) {
    const double w = pen.width(), h = pen.height();
    pen.round_rect(2, 4, w - 4, h - 4, 14, black(0.12));
    pen.round_rect(2, 2, w - 4, h - 4, 14, white());
    pen.round_rect_stroke(2, 2, w - 4, h - 4, 14, 2.2, black());
}

void paint_button_word(Pen& pen, std::string_view word, double size) {
    const double w = pen.width(), h = pen.height();
    const PlacedLine at = place_line(pen, FontRole::SansBold, size, word, w - 24, h / 2 + size * 0.36, 5, h - 5);
    pen.text(FontRole::SansBold, at.size, word, w / 2, at.baseline, white(), Align::Center);
}

// Drawn at half width: units are canvas pixels, 45 x 80.
void paint_swatch(Pen& pen) {
    const double w = pen.width(), h = pen.height(), s = 36;
    const double x = (w - s) / 2, y = (h - s) / 2;
    pen.round_rect(x, y + 2, s, s, 8, black(0.14));
    pen.round_rect(x, y, s, s, 8, white());
    pen.round_rect_stroke(x, y, s, s, 8, 1.4, hex(0x334155));
}

// White under the menu colour's tint, like the top bar; as tall as its `lines` need.
void paint_day_card(Pen& pen, int lines) {
    const double w = pen.width(), h = images::day_card_height(pen.language, lines), r = 14;
    pen.round_rect(2, 4, w - 4, h - 2, r, black(0.25));
    pen.round_rect(0, 0, w - 2, h - 2, r, white());
    pen.round_rect_stroke(0, 0, w - 2, h - 2, r, 1.2, white(0.6));
    const double rule = images::day_card_line_top(pen.language, 1, lines) - images::kDayCardTitleGap / 2;
    if (lines > 1) pen.rect(images::kDayCardPadding, rule, w - 2 * images::kDayCardPadding, 1.2, black(0.35));
}

}  // namespace

std::span<const StripPainter> control_painters() {
    static constexpr std::array<StripPainter, 18> painters{{
        {&images::Btn_Main_good, paint_page_toggle},
        {&images::Go_to_today, [](Pen& pen, int) { paint_today(pen); }},
        {&images::FB, [](Pen& pen, int) { paint_share(pen); }},
        // One flat colour seen at opacity 0.1: a quarter of the pixels will do.
        {&images::Control, [](Pen& pen, int) { paint_swipe_panel(pen); }, 0.25},
        {&images::Main_Menu, [](Pen& pen, int) { paint_menu_button(pen); }},
        {&images::menuBar, [](Pen& pen, int) { paint_menu_bar(pen); }},
        {&images::menuText, paint_menu_label},
        {&images::Bottom_bar, [](Pen& pen, int) { paint_plate(pen); }},
        {&images::Main_Color, paint_track},
        {&images::Chooser_head, [](Pen& pen, int) { paint_chooser_head(pen); }},
        // Stretched over the canvas: flat, so a few pixels will do.
        {&images::Backdrop, [](Pen& pen, int) { paint_plate(pen); }, 0.05},
        {&images::col_select, [](Pen& pen, int) { paint_knob(pen); }},
        {&images::OK_color, [](Pen& pen, int) { paint_tinted_button(pen); }},
        {&images::OK_word, [](Pen& pen, int) { paint_button_word(pen, images::frame_words(pen.language, images::OK_word, 0), 24); }},
        {&images::Choice_Color, [](Pen& pen, int) { paint_tinted_button(pen); }},
        {&images::Choice_word,
         [](Pen& pen, int frame) { paint_button_word(pen, images::frame_words(pen.language, images::Choice_word, frame), 18); }},
        {&images::C_check, [](Pen& pen, int) { paint_swatch(pen); }},
        {&images::DayCard, paint_day_card},
    }};
    return painters;
}

void paint_icon(Pen& pen) {
    pen.round_rect_vgradient(2, 2, 60, 60, 14, hex(0x3B5BDB), hex(0x2438A8));
    paint_moon(pen, 30, 32, 19, white());
}

}  // namespace kl::platform

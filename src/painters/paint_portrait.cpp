// The strips an upright screen paints anew at its own sizes: the cell's numerals, its mark
// for a holiday or observance, its marker, the weekday names and the marker legend. Sizes
// come from layout/portrait_cells.h, which the view's account of its texts also reads.
#include <array>
#include <cmath>
#include <string>

#include "images/catalogue.h"
#include "images/texts.h"
#include "layout/portrait_cells.h"
#include "model/calendar_model.h"
#include "model/labels.h"
#include "painters/paint_parts.h"
#include "painters/palette.h"
#include "painters/strip_painter.h"
#include "painters/text_fit.h"

namespace kl::platform {
namespace {

using namespace palette;

void paint_numeral(Pen& pen, int day) {
    const double w = pen.width(), h = pen.height(), px = layout::numeral_px(w, h);
    pen.text(FontRole::SansBold, px, images::frame_words(pen.language, images::ED, day), 4, 3 + px * 0.93, white());
}

double phase_r(double w) { return std::clamp(w * 0.085, 4.0, 8.0); }

// The moon's phase at the cell's top right (a piece of its own, layout::kLunarPhase).
void paint_phase(Pen& pen, int frame) {
    const double w = pen.width(), r = phase_r(w);
    const double cx = w - r - 4, cy = r + 5;
    if (frame == 15) {
        pen.circle(cx, cy, r, white());
    } else {
        pen.ring(cx, cy, r, std::max(1.2, r * 0.22), white());
        if (frame != 30) pen.half_disc(cx, cy, r, frame < 15, white());
    }
}

// The lunar day's digits under the phase.
void paint_lunar(Pen& pen, int frame) {
    const double w = pen.width(), h = pen.height();
    const std::string digits = images::frame_words(pen.language, images::MD, frame);
    if (digits.empty()) return;
    const double px = layout::lunar_px(w, h);
    const double top = 5 + layout::numeral_px(w, h) * 1.05;
    pen.text(FontRole::Burmese, px, digits, w - 4, first_baseline(pen, FontRole::Burmese, px, top), white(), Align::Right);
}

// The words where they fit legibly under the lunar day; else a bar at the cell's foot, red
// for a public holiday, grey for an observance, and the list under the grid names them.
void paint_mark(Pen& pen, int code) {
    const double w = pen.width(), h = pen.height(), bh = std::clamp(h * 0.07, 4.0, 7.0);
    const bool holiday_day = model::always_public_holiday(code);
    const std::string_view text = images::label_text(pen.language, code);
    const FontRole role = face_for(holiday_day ? FontRole::SansBold : FontRole::Sans, text);
    const layout::CellLabel label = layout::cell_label(
        text, w, h, [&](double px, const std::string& s) { return pen.text_width(role, px, s); },
        [&](double px) { return line_height(pen, role, px); });
    if (label.lines.empty()) {
        pen.round_rect(5, h - bh - 5, w - 10, bh, bh / 2, holiday_day ? holiday : muted);
        return;
    }
    // The block stands on the cell's foot.
    const double top = layout::label_bottom(h) - label.line_h * static_cast<double>(label.lines.size());
    double baseline = first_baseline(pen, role, label.px, top);
    for (const std::string& l : label.lines) {
        pen.text(role, label.px, l, layout::kLabelSide, baseline, holiday_day ? holiday : slate);
        baseline += label.line_h;
    }
}

// The naga's direction as an arrow on the day's colour, the kind of day under it where it fits.
void paint_upright_marker(Pen& pen, int frame) {
    const double w = pen.width(), h = pen.height();
    const int kind = images::marker_day_kind_index(frame);
    const FontRole role = face_for(FontRole::Sans, images::marker_day_kind(pen.language, frame));
    const layout::MarkerWord word =
        layout::marker_word(pen.language, frame, w, [&](double px, const std::string& s) { return pen.text_width(role, px, s); });
    const double word_h = word.text.empty() ? 0 : line_height(pen, role, word.px);
    const double r = std::clamp(w * 0.13, 6.0, 12.0);
    const double cy = std::max(r + 2, h - word_h - r - 5);
    paint_marker_badge(pen, frame, 4 + r, cy, r);
    if (!word.text.empty())
        pen.text(role, word.px, word.text, layout::kMarkerWordSide, h - 4 - pen.descent(role, word.px), kind_colour(kind == 3 ? 1 : kind));
}

void paint_upright_weekdays(Pen& pen) {
    const double w = pen.width(), h = pen.height(), u = h / 138, cw = w / 7;
    paint_logo(pen, 30 * u, 40 * u, 22 * u, white(0.95));
    const double baseline = h - 8 * u;
    // One face and size for the whole strip, keeping a visible gap between neighbours: a long
    // name (a Burmese Thursday) may reach into the room a shorter neighbour leaves. Bold where
    // that holds at a size that reads, else the narrower regular face.
    const double gap = std::max(6.0, cw * 0.1);
    auto fits = [&](FontRole role, double size) {
        double prev_right = 0;
        for (int d = 1; d <= 7; ++d) {
            const std::string_view name = images::weekday_name(pen.language, d);
            const FontRole face = face_for(role, name);
            if (baseline - pen.ascent(face, size) < h - 30 * u || baseline + pen.descent(face, size) > h) return false;
            const double tw = pen.text_width(face, size, name), x0 = cw / 2 + cw * (d - 1) - tw / 2;
            if (x0 < (d == 1 ? 0 : prev_right + gap) || (d == 7 && x0 + tw > w)) return false;
            prev_right = x0 + tw;
        }
        return true;
    };
    FontRole role = FontRole::SansBold;
    double size = layout::weekday_px(u);
    while (size > layout::kMinTextPx && !fits(role, size)) size -= 0.5;
    if (!fits(role, size)) {
        role = FontRole::Sans;
        size = layout::weekday_px(u);
        while (size > layout::kMinTextPx && !fits(role, size)) size -= 0.5;
    }
    for (int d = 1; d <= 7; ++d)
        pen.text(role, size, images::weekday_name(pen.language, d), cw / 2 + cw * (d - 1), baseline, white(0.92), Align::Center);
}

// The legend under the grid: its title, then the four kinds of day two by two.
void paint_upright_legend(Pen& pen) {
    using images::Text;
    const double w = pen.width(), h = pen.height();
    pen.round_rect(0, 0, w, h, 12, white());
    pen.round_rect_stroke(0, 0, w, h, 12, 1, hairline);
    const double side = 12, px = layout::legend_px(h);
    const std::string title = images::frame_words(pen.language, images::Legend, 0);
    const double row = h / 3.2;
    pen.text(face_for(FontRole::SansBold, title), px, title, side, first_baseline(pen, FontRole::SansBold, px, 8), ink);
    // The short forms the cells above use, spelled out at the title line's end.
    const std::string note = layout::short_forms_note(
        pen.language, w, [&](double at, const std::string& s) { return pen.text_width(face_for(FontRole::Sans, s), at, s); });
    if (!note.empty()) {
        const FontRole nr = face_for(FontRole::Sans, note);
        const double room = w - 2 * side - pen.text_width(face_for(FontRole::SansBold, title), px, title) - 12;
        const double ns = pen.fit(nr, px * 0.85, layout::kMinTextPx, note, room);
        pen.text(nr, ns, note, w - side, first_baseline(pen, FontRole::SansBold, px, 8), slate, Align::Right);
    }
    const std::string_view arrow = images::text(pen.language, Text::legend_arrow);
    const double asize = pen.fit(face_for(FontRole::Sans, arrow), px * 0.9, 11, arrow, w - 2 * side);
    pen.text(face_for(FontRole::Sans, arrow), asize, arrow, side, first_baseline(pen, FontRole::Sans, asize, 8 + row * 0.75), slate);
    struct Item {
        int frame;
        Text text;
    };
    constexpr std::array<Item, 4> items{Item{5, Text::legend_ordinary}, Item{6, Text::legend_yatyaza},
                                        Item{7, Text::legend_pyathada}, Item{8, Text::legend_both}};
    const double r = px * 0.6, top = 8 + row * 1.55, iw = (w - 2 * side) / 2;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double x = side + (i % 2) * iw, cy = top + (i / 2) * row * 0.85 + r;
        paint_marker_badge(pen, items[i].frame, x + r, cy, r);
        const std::string_view t = images::text(pen.language, items[i].text);
        const FontRole role = face_for(FontRole::Sans, t);
        const double size = pen.fit(role, px, 11, t, iw - 2 * r - 10);
        pen.text(role, size, t, x + 2 * r + 6, centred_baseline(pen, role, size, cy), ink);
    }
}

// The chooser's card, whole: the toggle, the swatches and the tracks stand on it; the hint
// under the swatches.
void paint_upright_chooser(Pen& pen) {
    const double w = pen.width(), h = pen.height(), u = h / layout::kChooserH;
    pen.round_rect(0, 2, w, h, 18, black(0.10));
    pen.round_rect(0, 0, w, h, 18, white());
    pen.round_rect_stroke(0, 0, w, h, 18, 1, hairline);
    const std::string_view hint = images::text(pen.language, images::Text::chooser_hint);
    const FontRole role = face_for(FontRole::Sans, hint);
    const double size = pen.fit(role, 12.5 * u, layout::kMinTextPx, hint, w - 24 * u);
    if (pen.text_width(role, size, hint) <= w - 24 * u)
        pen.text(role, size, hint, 12 * u, first_baseline(pen, role, size, 154 * u), slate);
}

// A track across the card: its name on the label line, the bar from black to its colour.
void paint_upright_track(Pen& pen, int frame) {
    const double w = pen.width(), u = pen.height() / layout::kChooserTrackH, side = layout::kChooserSide * u;
    constexpr std::array<Rgba, 3> full{hex(0xFF0000), hex(0x00FF00), hex(0x0000FF)};
    pen.rect(20 * u, 0, w - 40 * u, 1, hex(0xEEF1F5));
    const std::string name = images::frame_words(pen.language, images::Main_Color, frame);
    const FontRole role = face_for(FontRole::SansBold, name);
    pen.text(role, 14 * u, name, side, first_baseline(pen, role, 14 * u, 10 * u), slate);
    const double cy = layout::kChooserBarY * u, th = 10 * u;
    pen.round_rect_hgradient(side - th / 2, cy - th / 2, w - 2 * side + th, th, th / 2, hex(0x000000),
                             full[static_cast<std::size_t>(std::clamp(frame, 0, 2))]);
    pen.round_rect_stroke(side - th / 2, cy - th / 2, w - 2 * side + th, th, th / 2, 1, black(0.12));
}

}  // namespace

std::span<const StripPainter> upright_painters() {
    static constexpr std::array<StripPainter, 10> painters{{
        {&images::Chooser_head, [](Pen& pen, int) { paint_upright_chooser(pen); }},
        {&images::Main_Color, paint_upright_track},
        {&images::ED, paint_numeral},
        {&images::MD, paint_lunar},
        {&layout::kLunarPhase, paint_phase},
        {&layout::kLunarDay,
         [](Pen& pen, int frame) {
             paint_phase(pen, frame);
             paint_lunar(pen, frame);
         }},
        {&images::MH, paint_mark},
        {&images::MG, paint_upright_marker},
        {&images::obj_Day, [](Pen& pen, int) { paint_upright_weekdays(pen); }},
        {&images::Legend, [](Pen& pen, int) { paint_upright_legend(pen); }},
    }};
    return painters;
}

}  // namespace kl::platform

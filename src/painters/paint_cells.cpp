// The day cells' layers and the marker legend.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "images/catalogue.h"
#include "images/texts.h"
#include "model/calendar_model.h"
#include "model/labels.h"
#include "painters/paint_parts.h"
#include "painters/palette.h"
#include "painters/strip_painter.h"
#include "painters/text_fit.h"

namespace kl::platform {

using namespace palette;

Rgba kind_colour(int kind) {
    switch (kind) {
        case 1: return yatyaza;
        case 2: return pyathada;
        default: return neutral_day;
    }
}

// Arrow pointing East, West, South or North, centred on (cx, cy).
void paint_arrow(Pen& pen, int heading, double cx, double cy, double len, Rgba c) {
    constexpr std::array<Pt, 4> steps{Pt{1, 0}, Pt{-1, 0}, Pt{0, 1}, Pt{0, -1}};
    if (heading < 0) return;
    const double dx = steps[static_cast<std::size_t>(heading)].x, dy = steps[static_cast<std::size_t>(heading)].y;
    const double hl = len / 2;
    const double tx = cx + dx * hl, ty = cy + dy * hl;  // tip
    const double bx = cx - dx * hl, by = cy - dy * hl;
    pen.line(bx, by, tx - dx * 2, ty - dy * 2, len * 0.2, c);
    const double hw = len * 0.42, hb = len * 0.5;  // head half width and length
    const double px = -dy, py = dx;                // perpendicular
    std::array<Pt, 3> head{Pt{tx + dx * 1, ty + dy * 1}, Pt{tx - dx * hb + px * hw, ty - dy * hb + py * hw},
                           Pt{tx - dx * hb - px * hw, ty - dy * hb - py * hw}};
    pen.polygon(head, c);
}

// Round badge in the day's colour with the naga head's direction as an arrow.
void paint_marker_badge(Pen& pen, int frame, double cx, double cy, double r) {
    const int kind = images::marker_day_kind_index(frame);
    if (kind == 3) {
        pen.half_disc(cx, cy, r, false, yatyaza);
        pen.half_disc(cx, cy, r, true, pyathada);
    } else {
        pen.circle(cx, cy, r, kind_colour(kind));
    }
    paint_arrow(pen, images::marker_heading(frame), cx, cy, r * 1.15, white());
}

namespace {

using namespace palette;

// Lines of one pixel (at least) along the right and bottom edges make the grid.
void paint_cell_frame(Pen& pen) {
    const double w = pen.width(), h = pen.height();
    const double line = std::max(1.0, std::round(pen.k())) / pen.k();
    pen.rect(0, 0, w, h, cell);
    pen.rect(w - line, 0, line, h, hairline);
    pen.rect(0, h - line, w, line, hairline);
}

// White card inset in the cell: the lunar-month tint and today's highlight colour it.
void paint_cell_patch(Pen& pen) { pen.round_rect(4, 4, pen.width() - 9, pen.height() - 9, 10, white()); }

void paint_day_numeral(Pen& pen, int day) {
    pen.text(FontRole::SansBold, 30, images::frame_words(pen.language, images::ED, day), 12, 38, white());
}

// Moon phase sign: lit on the right while waxing, on the left while waning.
void paint_phase(Pen& pen, int frame, double cx, double cy, double r) {
    if (frame == 15) {
        pen.circle(cx, cy, r, white());
        return;
    }
    pen.ring(cx, cy, r, 1.6, white());
    if (frame == 30) return;
    pen.half_disc(cx, cy, r, frame < 15, white());
}

void paint_lunar_numeral(Pen& pen, int frame) {
    const double w = pen.width();
    const double sign_cx = w - 17, sign_cy = 22, sign_r = 7;
    paint_phase(pen, frame, sign_cx, sign_cy, sign_r);
    const std::string digits = images::frame_words(pen.language, images::MD, frame);
    if (digits.empty()) return;  // new moon: the sign says it all
    pen.text(FontRole::Burmese, 26, digits, sign_cx - sign_r - 5, 31, white(), Align::Right);
}

// Room for the label's lines: under the numerals, above the chip's padding at the foot.
constexpr double kLabelTop = 40, kChipPad = 7, kFoot = 6;

// The day's holiday or observance as a chip at the cell's foot.
void paint_label(Pen& pen, int code) {
    const std::string_view text = images::label_text(pen.language, code);
    if (text.empty()) return;
    // A frame is painted once for every year it shows in: a label that is a holiday only from
    // some year on (Chinese New Year) keeps the observance chip, and the numeral tells the year's.
    const bool holiday_day = model::always_public_holiday(code);
    const double w = pen.width(), h = pen.height();
    const double pad = 7, max_w = w - 12 - 2 * pad;
    const FittedText t = fit_lines(pen, holiday_day ? FontRole::SansBold : FontRole::Sans, 12.5, text, max_w,
                                   h - kFoot - kChipPad - kLabelTop);
    const double chip_h = t.line_height * t.lines.size() + kChipPad;
    const double chip_y = h - kFoot - chip_h;
    pen.round_rect(6, chip_y, w - 12, chip_h, 6, holiday_day ? holiday_chip : observance_chip);
    pen.rect(6, chip_y + 3, 2.5, chip_h - 6, holiday_day ? holiday : muted);
    double baseline = first_baseline(pen, t.role, t.size, chip_y + 3.5);
    for (const std::string& l : t.lines) {
        pen.text(t.role, t.size, l, 6 + pad + 1, baseline, holiday_day ? holiday : slate);
        baseline += t.line_height;
    }
}

// Room for the marker's words: right of its badge, under the numerals.
constexpr double kMarkerTop = 40, kMarkerBottom = 87;

void paint_marker(Pen& pen, int frame) {
    const double w = pen.width();
    const double cx = 27, cy = 66, r = 15;
    paint_marker_badge(pen, frame, cx, cy, r);
    const double x = cx + r + 7, max_w = w - x - 8, room = kMarkerBottom - kMarkerTop;
    const int kind = images::marker_day_kind_index(frame);
    const std::string_view direction = images::marker_direction(pen.language, frame);
    const FontRole bold = face_for(FontRole::SansBold, direction);
    // An ordinary day needs no word: the grey sign says it, and the marked days stand out.
    if (kind == 0) {
        const double size = fit_on_baseline(pen, bold, 13.5, direction, max_w, centred_baseline(pen, bold, 13.5, cy),
                                            kMarkerTop, kMarkerBottom);
        pen.text(bold, size, direction, x, centred_baseline(pen, bold, size, cy), ink);
        return;
    }
    // Yatyaza with an afternoon pyathada reads "Yatyaza · pm Pyathada", each part in its colour.
    const std::string first(kind == 3 ? images::marker_day_kind(pen.language, frame - kind + 1) : images::marker_day_kind(pen.language, frame));
    const std::string_view rest = kind == 3 ? images::text(pen.language, images::Text::marker_pm_pyathada) : std::string_view{};
    const FontRole plain = face_for(FontRole::Sans, first);
    double top_size = pen.fit(bold, 13.5, 5, direction, max_w);
    double kind_size = pen.fit(plain, 11.5, 5, first + std::string(rest), max_w);
    const double total = line_height(pen, bold, top_size) + line_height(pen, plain, kind_size);
    if (total > room) {
        top_size = std::floor(top_size * room / total * 2) / 2;
        kind_size = std::floor(kind_size * room / total * 2) / 2;
    }
    const double top_h = line_height(pen, bold, top_size);
    const double block = top_h + line_height(pen, plain, kind_size);
    const double top = std::clamp(cy - block / 2, kMarkerTop, kMarkerBottom - block);
    pen.text(bold, top_size, direction, x, first_baseline(pen, bold, top_size, top), ink);
    const double baseline = first_baseline(pen, plain, kind_size, top + top_h);
    const double wa = pen.text(plain, kind_size, first, x, baseline, kind_colour(kind == 3 ? 1 : kind));
    if (!rest.empty()) pen.text(plain, kind_size, rest, x + wa, baseline, pyathada);
}

// What the markers mean, in the free part of the last row: a title line, then the four kinds.
void paint_legend(Pen& pen) {
    using images::Text;
    const double w = pen.width(), h = pen.height();
    constexpr double kTitleBaseline = 27, kItemsBaseline = 62.5, kRowSplit = 44, kSide = 16;
    pen.round_rect(0, 0, w, h, 12, white());
    pen.round_rect_stroke(0, 0, w, h, 12, 1, hairline);
    const std::string title = images::frame_words(pen.language, images::Legend, 0);
    const std::string_view arrow = images::text(pen.language, Text::legend_arrow);
    const double title_size = fit_on_baseline(pen, FontRole::SansBold, 13, title, w / 3, kTitleBaseline, 2, kRowSplit);
    const double x = kSide + pen.text(FontRole::SansBold, title_size, title, kSide, kTitleBaseline, ink) +
                     pen.text_width(FontRole::Sans, 12.5, "  ");
    const double arrow_size = fit_on_baseline(pen, FontRole::Sans, 12.5, arrow, w - kSide - x, kTitleBaseline, 2, kRowSplit);
    pen.text(FontRole::Sans, arrow_size, arrow, x, kTitleBaseline, slate);

    struct Item {
        int frame;
        Text text;
    };
    constexpr std::array<Item, 4> items{Item{5, Text::legend_ordinary}, Item{6, Text::legend_yatyaza},
                                        Item{7, Text::legend_pyathada}, Item{8, Text::legend_both}};
    const double r = 9, gap_icon = 7, min_gap = 14;
    auto total = [&](double at) {
        double t = 0;
        for (const Item& it : items) t += 2 * r + gap_icon + pen.text_width(FontRole::Sans, at, images::text(pen.language, it.text));
        return t;
    };
    double size = 12;
    while (size > 5 && total(size) > w - 2 * kSide - 3 * min_gap) size -= 0.5;
    for (const Item& it : items) {
        const std::string_view t = images::text(pen.language, it.text);
        size = std::min(size, fit_on_baseline(pen, FontRole::Sans, size, t, w, kItemsBaseline, kRowSplit, h - 2));
    }
    const double gap = (w - 2 * kSide - total(size)) / 3;
    double at = kSide;
    for (const Item& it : items) {
        paint_marker_badge(pen, it.frame, at + r, 58, r);
        at += 2 * r + gap_icon;
        at += pen.text(FontRole::Sans, size, images::text(pen.language, it.text), at, kItemsBaseline, ink) + gap;
    }
}

}  // namespace

std::span<const StripPainter> cell_painters() {
    static constexpr std::array<StripPainter, 7> painters{{
        {&images::CF, [](Pen& pen, int) { paint_cell_frame(pen); }},
        {&images::CC, [](Pen& pen, int) { paint_cell_patch(pen); }},
        {&images::ED, paint_day_numeral},
        {&images::MD, paint_lunar_numeral},
        {&images::MH, paint_label},
        {&images::MG, paint_marker},
        {&images::Legend, [](Pen& pen, int) { paint_legend(pen); }},
    }};
    return painters;
}

}  // namespace kl::platform

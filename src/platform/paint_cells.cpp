// The day cells' layers and the marker legend.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "images/catalogue.h"
#include "model/calendar_model.h"
#include "platform/palette.h"
#include "platform/strip_painter.h"

namespace kl::platform {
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
    pen.text(FontRole::SansBold, 30, images::frame_words(images::ED, day), 12, 38, white());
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
    const std::string digits = images::frame_words(images::MD, frame);
    if (digits.empty()) return;  // new moon: the sign says it all
    pen.text(FontRole::Burmese, 26, digits, sign_cx - sign_r - 5, 31, white(), Align::Right);
}

// Splits a label into at most two lines so that the wider line is as narrow as possible.
std::vector<std::string> two_lines(Pen& pen, FontRole role, double size, const std::string& text, double max_w) {
    if (pen.text_width(role, size, text) <= max_w) return {text};
    std::vector<std::size_t> spaces;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == ' ') spaces.push_back(i);
    if (spaces.empty()) return {text};
    std::vector<std::string> best;
    double best_w = 1e9;
    for (std::size_t s : spaces) {
        std::string a = text.substr(0, s), b = text.substr(s + 1);
        double w = std::max(pen.text_width(role, size, a), pen.text_width(role, size, b));
        if (w < best_w) {
            best_w = w;
            best = {a, b};
        }
    }
    return best;
}

// The day's holiday or observance as a chip at the cell's foot.
void paint_label(Pen& pen, int code) {
    std::string text(images::label_text(code));
    if (text.empty()) return;
    const bool holiday_day = model::is_holiday_code(code);
    const FontRole role = holiday_day ? FontRole::SansBold : FontRole::Sans;
    const double w = pen.width(), h = pen.height();
    const double pad = 7, max_w = w - 12 - 2 * pad;
    double size = 12.5;
    const std::vector<std::string> lines = two_lines(pen, role, size, text, max_w);
    auto widest = [&](double at) {
        double m = 0;
        for (const std::string& l : lines) m = std::max(m, pen.text_width(role, at, l));
        return m;
    };
    // Text width follows the size closely: one guess, then small steps if hinting disagrees.
    if (const double w0 = widest(size); w0 > max_w) {
        size = std::max(9.0, std::floor(size * max_w / w0 * 2) / 2);
        while (size > 9 && widest(size) > max_w) size -= 0.5;
    }
    const double lh = size * 1.22;
    const double chip_h = lh * lines.size() + 7;
    const double chip_y = h - 6 - chip_h;
    pen.round_rect(6, chip_y, w - 12, chip_h, 6, holiday_day ? holiday_chip : observance_chip);
    pen.rect(6, chip_y + 3, 2.5, chip_h - 6, holiday_day ? holiday : muted);
    double baseline = chip_y + 3.5 + pen.ascent(role, size) * 0.86;
    for (const std::string& l : lines) {
        pen.text(role, size, l, 6 + pad + 1, baseline, holiday_day ? holiday : slate);
        baseline += lh;
    }
}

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

void paint_marker(Pen& pen, int frame) {
    const double w = pen.width();
    const double cx = 27, cy = 66, r = 15;
    paint_marker_badge(pen, frame, cx, cy, r);
    const double x = cx + r + 7, max_w = w - x - 8;
    const int kind = images::marker_day_kind_index(frame);
    pen.text(FontRole::SansBold, 13.5, images::marker_direction(frame), x, kind == 0 ? 71 : 62, ink);
    if (kind == 3) {
        const std::string a = "Yatyaza", b = " \xC2\xB7 pm Pyathada";
        double size = pen.fit(FontRole::Sans, 11.5, 9.5, a + b, max_w);
        double wa = pen.text(FontRole::Sans, size, a, x, 79, yatyaza);
        pen.text(FontRole::Sans, size, b, x + wa, 79, pyathada);
        return;
    }
    // An ordinary day needs no word: the grey sign says it, and the marked days stand out.
    if (kind != 0) pen.text(FontRole::Sans, 11.5, images::marker_day_kind(frame), x, 79, kind_colour(kind));
}

// What the markers mean, in the free part of the last row.
void paint_legend(Pen& pen) {
    const double w = pen.width(), h = pen.height();
    pen.round_rect(0, 0, w, h, 12, white());
    pen.round_rect_stroke(0, 0, w, h, 12, 1, hairline);
    const double title = pen.text(FontRole::SansBold, 13, "Markers", 16, 27, ink);
    pen.text(FontRole::Sans, 12.5, "  The arrow points where the naga's head lies this season.", 16 + title, 27, slate);

    struct Item {
        int frame;
        const char* text;
    };
    constexpr std::array<Item, 4> items{Item{5, "Ordinary day"}, Item{6, "Yatyaza, auspicious"},
                                        Item{7, "Pyathada, inauspicious"}, Item{8, "Yatyaza, afternoon Pyathada"}};
    const double r = 9, gap_icon = 7;
    double size = 12;
    auto total = [&] {
        double t = 0;
        for (const Item& it : items) t += 2 * r + gap_icon + pen.text_width(FontRole::Sans, size, it.text);
        return t;
    };
    while (size > 9 && total() > w - 32 - 3 * 14) size -= 0.5;
    const double gap = (w - 32 - total()) / 3;
    double x = 16;
    for (const Item& it : items) {
        paint_marker_badge(pen, it.frame, x + r, 58, r);
        x += 2 * r + gap_icon;
        x += pen.text(FontRole::Sans, size, it.text, x, 62.5, ink) + gap;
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

#include "layout/view_layout.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <limits>
#include <string_view>

#include "images/catalogue.h"
#include "images/texts.h"
#include "layout/portrait_cells.h"
#include "layout/strip_variants.h"
#include "model/calendar_model.h"
#include "core/canvas.h"

namespace kl::layout {
namespace {


constexpr double kCellW = 180, kCellH = 90;
constexpr double kOff = -1e5;  // a pointer over nothing lands here, on no element
constexpr Rgb kHolidayInk{180, 35, 24}, kObservanceInk{71, 85, 105}, kFootInk{255, 255, 255};

bool is(const StripInfo* s, const StripInfo& what) { return s != nullptr && &base_of(*s) == &what; }

bool any_of(const StripInfo* s, std::initializer_list<const StripInfo*> list) {
    for (const StripInfo* w : list)
        if (is(s, *w)) return true;
    return false;
}

Box canvas_box(const QuadCmd& q) {
    const StripInfo& s = *q.strip;
    double x0 = q.x - s.ox * q.sx, x1 = x0 + s.w * q.sx;
    double y0 = q.y - s.oy * q.sy, y1 = y0 + s.h * q.sy;
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    return {x0, y0, x1, y1};
}

Box map_box(const Affine& a, const Box& b) { return {a.x(b.x0), a.y(b.y0), a.x(b.x1), a.y(b.y1)}; }

double quantized(double k) { return static_cast<double>(std::lround(k * 1000)) / 1000; }

double sign(double v) { return v < 0 ? -1 : 1; }

// A uniform map of scale `k` that takes canvas point (cx, cy) to output point (ox, oy).
Affine uniform(double k, double cx, double cy, double ox, double oy) { return {k, k, ox - cx * k, oy - cy * k}; }

// Width of a line of text at `px`, without the fonts: DejaVu Sans averages a little over half
// an em a letter; Myanmar marks that stack on a letter take no width of their own, those beside it some.
// `ems` so far, then those of `s` added one by one: a line grown a word at a time adds up to
// what its whole text adds up to.
// Calls `add(ems)` for each letter of `s` that takes room, in order.
template <typename Add>
void each_ems(std::string_view s, Add add) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp = c;
        int n = 1;
        if (c >= 0xF0) n = 4, cp = c & 0x07;
        else if (c >= 0xE0) n = 3, cp = c & 0x0F;
        else if (c >= 0xC0) n = 2, cp = c & 0x1F;
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += n;
        const bool mark = (cp >= 0x102B && cp <= 0x103E) || (cp >= 0x1056 && cp <= 0x1059) || (cp >= 0x105E && cp <= 0x1060) ||
                          (cp >= 0x1062 && cp <= 0x1064) || (cp >= 0x1067 && cp <= 0x106D) || (cp >= 0x1071 && cp <= 0x1074) ||
                          (cp >= 0x1082 && cp <= 0x108D) || cp == 0x200B || cp == 0x200C || cp == 0x200D;
        if (mark) {
            // Vowels and medials that stand beside their letter take room of their own.
            if (cp == 0x102B || cp == 0x102C || cp == 0x1031) add(0.45);
            else if (cp == 0x103C) add(0.35);
            else if (cp == 0x1038 || cp == 0x103B) add(0.3);
            continue;
        }
        if (cp >= 0x1040 && cp <= 0x1049) add(0.6);  // Myanmar digits
        else if (cp >= 0x1000 && cp <= 0x109F) add(0.9);
        else if (cp == ' ') add(0.32);
        else if (cp >= 'A' && cp <= 'Z') add(0.68);
        else if (cp >= '0' && cp <= '9') add(0.64);
        else add(0.6);
    }
}

double add_ems(double ems, std::string_view s) {
    each_ems(s, [&](double e) { ems += e; });
    return ems;
}

double estimated_width(const std::string& s, double px) { return add_ems(0, s) * px; }

// The size the catalogue's painter draws a strip's words at, in its own units.
double nominal_px(const StripInfo& base) {
    using namespace images;
    if (&base == &obj_EMonth) return 40;
    if (&base == &obj_EYear) return 38 * base.scale_x;
    if (&base == &MM_YearText) return 13;
    if (&base == &obj_M_MYear) return 20;
    if (&base == &obj_M_MMonth) return 21;
    if (&base == &Btn_Main_good) return 17;
    if (&base == &Go_to_today) return 12.5;
    if (&base == &menuText) return 22;
    if (&base == &OK_word) return 24;
    if (&base == &Choice_word) return 18;
    if (&base == &ED) return 30;
    if (&base == &MD) return 26;
    if (&base == &MH) return 12.5;
    if (&base == &MG) return 13.5;
    return 13;
}

// Where a caption's painter sets its words, in its own units: the line's anchor and how it
// aligns there, or the capsule that holds them. Null for pictures that hold their words inside.
std::optional<Box> words_box(const StripInfo& base, const Box& frame, double px, const std::string& words) {
    using namespace images;
    const double k = frame.w() / (base.w * base.scale_x);
    const double ew = estimated_width(words, px);
    auto line = [&](double x, int align, double baseline) {
        const double ox = frame.x0 + x * k, oy = frame.y0 + baseline * k;
        const double x0 = align < 0 ? ox : align > 0 ? ox - ew : ox - ew / 2;
        return Box{x0, oy - px * 0.95, x0 + ew, oy + px * 0.3};
    };
    if (&base == &obj_EMonth) return line(base.w - 12, 1, 64);
    if (&base == &obj_EYear) return line(4, -1, 64);
    if (&base == &obj_M_MMonth) return line(6, -1, 78);
    if (&base == &Btn_Main_good) return Box{frame.x0 + 8 * k, frame.y0 + 14 * k, frame.x1 - 8 * k, frame.y0 + 64 * k};
    if (&base == &Go_to_today) return Box{frame.x0 + 1 * k, frame.y0 + 8 * k, frame.x1 - 1 * k, frame.y0 + 36 * k};
    if (&base == &obj_M_MYear) return Box{frame.x0 + 2 * k, frame.y0 + 16 * k, frame.x0 + 90 * k, frame.y0 + 46 * k};
    if (&base == &MM_YearText) {
        const double bw = std::max(44.0, ew / k + 20);
        return Box{frame.x1 - (bw + 4) * k, frame.y0 + 16 * k, frame.x1 - 4 * k, frame.y0 + 46 * k};
    }
    return std::nullopt;
}

bool burmese(const std::string& s) { return s.find("\xE1\x80") != std::string::npos || s.find("\xE1\x81") != std::string::npos; }

}  // namespace

ViewLayout ViewLayout::make(double w, double h, Affine letterbox, Insets in) {
    ViewLayout v;
    v.w_ = std::max(1.0, w);
    v.h_ = std::max(1.0, h);
    v.letterbox_ = letterbox;
    v.insets_ = in;
    v.portrait_ = h > w;
    v.fallback_ = letterbox;
    if (!v.portrait_) return v;
    const double iw = std::max(1.0, v.w_ - in.left - in.right), ih = std::max(1.0, v.h_ - in.top - in.bottom);
    const double u = std::clamp(std::min(iw / 390, ih / 800), 0.85, 1.8);
    v.u_ = u;
    v.left_ = in.left;
    v.inner_w_ = iw;
    v.head_h_ = std::round(in.top + 138 * u);
    v.foot_top_ = std::round(v.h_ - in.bottom - 84 * u);
    const double cw = iw / 7;
    v.cell_h_ = std::max(24.0, std::min(cw * 1.3, (v.foot_top_ - v.head_h_ - 150 * u) / 6));
    v.grid_top_ = v.head_h_;
    v.grid_bottom_ = std::round(v.grid_top_ + 6 * v.cell_h_);
    v.list_bottom_ = v.foot_top_;
    const double ky = (v.grid_bottom_ - v.grid_top_) / (kGridBottom - kGridTop);
    v.grid_ = {iw / kCanvasW, ky, in.left, v.grid_top_ - kGridTop * ky};
    // The menu slides in from the right edge and stands above the buttons, within the thumb's reach.
    const double km = quantized(std::min(1.0 * u, (iw - 16 * u) / 420));
    v.menu_ = uniform(km, kCanvasW, 546, v.w_ - in.right, v.foot_top_ - 8 * u);
    v.chooser_x0_ = std::round(in.left + 8 * u);
    v.chooser_x1_ = std::round(in.left + iw - 8 * u);
    v.chooser_top_ = std::round(std::max(in.top + 8 * u, in.top + (ih - kChooserH * u) / 2));
    const double kc = quantized(std::min(1.0, (iw - 8) / 1240));
    v.chooser_ = uniform(kc, kCanvasW / 2.0, kCanvasH / 2.0, in.left + iw / 2, in.top + ih / 2);
    const double kf = quantized(std::min(iw / kCanvasW, ih / kCanvasH));
    v.fallback_ = uniform(kf, kCanvasW / 2.0, kCanvasH / 2.0, in.left + iw / 2, in.top + ih / 2);
    return v;
}

// The knob's canvas range, x 30 to 1050 on each track's y, along the upright bar.
Affine ViewLayout::track(int i) const {
    const double x0 = chooser_x0_ + kChooserSide * u_, x1 = chooser_x1_ - kChooserSide * u_;
    const double kx = (x1 - x0) / 1020, ky = u_;
    const double bar = chooser_top_ + (kChooserTracksTop + kChooserTrackH * i + kChooserBarY) * u_;
    return {kx, ky, x0 - 30 * kx, bar - (250 + 150 * i) * ky};
}

double ViewLayout::band_top() const { return portrait_ ? grid_top_ : kGridTop; }
double ViewLayout::band_bottom() const { return portrait_ ? list_bottom_ : kGridBottom; }

void ViewLayout::pressed_on_canvas(double, double cy) { press_canvas_y_ = cy; }

// A cell's picture lands where that layer's picture of that cell always lands: found once
// for the output's geometry.
const ViewLayout::CellPlace& ViewLayout::cell_at(const QuadCmd& q, int layer) const {
    const int col = std::clamp(static_cast<int>(std::floor(q.x / kCellW)), 0, 6);
    const int row = std::clamp(static_cast<int>(std::floor((q.y - kGridTop) / kCellH)), 0, 5);
    CellPlace& c = cells_[static_cast<std::size_t>((layer * 6 + row) * 7 + col)];
    if (c.strip == nullptr || c.from != q.strip) {
        // Whole pixels on both edges, so that neighbouring cells meet.
        const double cw = inner_w_ / 7;
        const double x0 = std::round(left_ + col * cw), y0 = std::round(grid_top_ + row * cell_h_);
        const double x1 = std::round(left_ + (col + 1) * cw), y1 = std::round(grid_top_ + (row + 1) * cell_h_);
        const int bw = std::max(1, static_cast<int>(std::lround(x1 - x0))), bh = std::max(1, static_cast<int>(std::lround(y1 - y0)));
        const int ox = static_cast<int>(std::lround(bw * 0.5)), oy = static_cast<int>(std::lround(bh * 0.5));
        const bool lunar_day = q.strip == &images::MD;
        c.from = q.strip;
        c.strip = resized(lunar_day && whole_lunar_day_ ? kLunarDay : *q.strip, bw, bh, ox, oy);
        c.x = std::round(x0) + ox;
        c.y = std::round(y0) + oy;
        c.box = Box{std::round(x0), std::round(y0), std::round(x0) + bw, std::round(y0) + bh};
        c.phase = lunar_day && !whole_lunar_day_ ? resized(kLunarPhase, bw, bh, ox, oy) : nullptr;
    }
    return c;
}

const ViewLayout::CellPlace& ViewLayout::place_cell(const QuadCmd& q, int layer, QuadCmd& o) const {
    const CellPlace& c = cell_at(q, layer);
    o = q;
    o.strip = c.strip;
    o.x = c.x;
    o.y = c.y;
    o.sx = sign(q.sx);
    o.sy = sign(q.sy);
    return c;
}

void ViewLayout::set_pixel_scale(double k) {
    whole_lunar_day_ = k < 2;
    cells_ = {};
}

// Which of the cells' layers a canvas strip is (its row in the cells' places), or -1.
int ViewLayout::cell_layer(const StripInfo& s) {
    using namespace images;
    const StripInfo* const layers[] = {&CF, &CC, &ED, &MD, &MH, &MG};
    for (int i = 0; i < kCellLayers; ++i)
        if (&s == layers[i]) return i;
    return s.base != nullptr ? cell_layer(*s.base) : -1;
}


// Where the quad goes on the upright output (`out`, if given) and how a press there maps back.
Box ViewLayout::place_quad(const QuadCmd& q, QuadCmd* out, std::optional<Affine>* input) const {
    using namespace images;
    QuadCmd o = q;
    std::optional<Affine> in;
    const double u = u_, W = w_, H = h_, L = left_, R = insets_.right, T = insets_.top, B = insets_.bottom;
    // The picture drawn `k` times larger, placed by the uniform map `a`.
    auto scale_by = [&](const Affine& a) {
        const double k = a.kx;
        o.strip = scaled(*q.strip, k);
        o.x = a.x(q.x);
        o.y = a.y(q.y);
        o.sx = q.sx * k;
        o.sy = q.sy * k;
        return map_box(a, canvas_box(q));
    };
    // Painted anew for the box: a picture that fills whatever room it is given.
    auto fill_box = [&](double x0, double y0, double x1, double y1, double ox_share, double oy_share) {
        const int bw = std::max(1, static_cast<int>(std::lround(x1 - x0))), bh = std::max(1, static_cast<int>(std::lround(y1 - y0)));
        const int ox = static_cast<int>(std::lround(bw * ox_share)), oy = static_cast<int>(std::lround(bh * oy_share));
        o.strip = resized(*q.strip, bw, bh, ox, oy);
        o.x = std::round(x0) + ox;
        o.y = std::round(y0) + oy;
        o.sx = sign(q.sx);
        o.sy = sign(q.sy);
        return Box{std::round(x0), std::round(y0), std::round(x0) + bw, std::round(y0) + bh};
    };
    // Stretched by the map `a`, painted at the stretched size.
    auto stretch = [&](const Affine& a) {
        const Box c = canvas_box(q), b = map_box(a, c);
        const StripInfo& s = *q.strip;
        return fill_box(b.x0, b.y0, b.x1, b.y1, s.ox / static_cast<double>(s.w), s.oy / static_cast<double>(s.h));
    };
    Box box;
    const StripInfo* s = q.strip;
    if (const int layer = cell_layer(*s); layer >= 0) {
        box = place_cell(q, layer, o).box;
        in = grid_;
    } else if (is(s, Control)) {
        box = stretch(grid_);
        in = grid_;
    } else if (is(s, Header)) {
        box = fill_box(0, 0, W, head_h_, 0, 0);
    } else if (is(s, obj_Day)) {
        box = fill_box(L, T, L + inner_w_, T + 138 * u, 0, 0);
    } else if (is(s, obj_EMonth) || is(s, obj_EYear)) {
        // The month and the year on the first line, to the right of the moon.
        const double k = quantized(0.58 * u);
        box = scale_by(uniform(k, 1150, 64, W - R - 70 * u, T + 40 * u));
    } else if (is(s, MM_YearText) || is(s, obj_M_MYear)) {
        // The era and its years in their capsules on the second line.
        const double k = quantized(std::max(0.9 * u, 11.2 / 13));  // "ME" at 13 stays legible
        box = scale_by(uniform(k, 380, 31, W - R - 8 * u, T + 64 * u));
    } else if (is(s, obj_M_MMonth)) {
        const double k = quantized(0.72 * u);
        box = scale_by(uniform(k, 136, 78, L + 8 * u, T + 104 * u));
    } else if (is(s, Legend)) {
        box = fill_box(L + 6 * u, grid_bottom_ + 6 * u, L + inner_w_ - 6 * u, list_bottom_ - 4 * u, 0, 0);
        o.y = box.y0;
        o.x = box.x0;
    } else if (is(s, Bottom_bar)) {
        box = fill_box(0, foot_top_, W, H, 0, 0);
    } else if (any_of(s, {&Go_to_today, &Btn_Main_good, &FB, &Main_Menu})) {
        // One row at the foot: Today and the page toggle on the left, the link and the menu on
        // the right.
        const Box c = canvas_box(q);
        const double cy = H - B - 29 * u, cmid = (c.y0 + c.y1) / 2;
        double k = u, x0 = 0;
        if (is(s, Go_to_today)) {
            k = quantized(1.1 * u);
            x0 = L + 8 * u;
        } else if (is(s, Btn_Main_good)) {
            k = quantized(0.78 * u);
            x0 = L + 8 * u + 66 * 1.1 * u + 8 * u;
        } else if (is(s, Main_Menu)) {
            k = quantized(u);
            x0 = W - R - 6 * u - c.w() * k;
        } else {
            k = quantized(u);
            x0 = W - R - 6 * u - 64 * u - 12 * u - c.w() * k;
        }
        const Affine a = uniform(k, c.x0, cmid, x0, cy);
        box = scale_by(a);
        in = a;
        // Drawn in shades of white: the logic inks it black for the light grid, and here it
        // stands on the dark foot.
        if (is(s, Btn_Main_good)) o.tint = colors::white;
    } else if (is(s, menuBar) || is(s, menuText)) {
        box = scale_by(menu_);
        in = menu_;
    } else if (is(s, DayCard)) {
        // A sheet from the bottom, or from the top when the tapped day is in the lower half.
        const double k = quantized(std::min(1.1 * u, (inner_w_ - 16 * u) / DayCard.w));
        const double sheet = day_card_height(language_, std::max(1, q.frame)) * k;
        const bool lower = press_canvas_y_ >= (kGridTop + kGridBottom) / 2;
        const double top = lower ? T + 8 * u : foot_top_ - 8 * u - sheet;
        const Affine a = uniform(k, q.x, q.y, L + (inner_w_ - DayCard.w * k) / 2, top);
        box = scale_by(a);
        box.y1 = box.y0 + sheet;  // the panel, not the frame's room for the longest card
        in = a;
    } else if (is(s, Backdrop)) {
        box = fill_box(0, 0, W, H, 0, 0);
        in = chooser_;
    } else if (is(s, Chooser_head)) {
        // The whole card: the tracks and buttons stand on it.
        box = fill_box(chooser_x0_, chooser_top_, chooser_x1_, chooser_top_ + kChooserH * u, 0, 0);
        in = chooser_;
    } else if (is(s, Main_Color) || is(s, col_select)) {
        // The bars fill the card's width; a knob moves along its bar as the pointer does.
        const int i = std::clamp(static_cast<int>(std::lround((q.y - 250) / 150)), 0, 2);
        const Affine a = track(i);
        if (is(s, Main_Color)) {
            const double top = chooser_top_ + (kChooserTracksTop + kChooserTrackH * i) * u;
            box = fill_box(chooser_x0_, top, chooser_x1_, top + kChooserTrackH * u, 0, 0);
        } else {
            const double k = quantized(0.75 * u);
            o.strip = scaled(*q.strip, k);
            o.x = a.x(q.x);
            o.y = a.y(q.y);
            o.sx = q.sx * k;
            o.sy = q.sy * k;
            box = map_box(uniform(k, q.x, q.y, o.x, o.y), canvas_box(q));
        }
        in = a;
    } else if (is(s, C_check)) {
        // Eight swatches in two rows of four under the toggle.
        const int k = std::clamp(static_cast<int>(std::lround((q.x - 300) / 100)), 0, 7);
        const double cw = (chooser_x1_ - chooser_x0_) / 4;
        const Affine a = uniform(quantized(1.1 * u), q.x, q.y, chooser_x0_ + cw * (k % 4 + 0.5),
                                 chooser_top_ + (86 + 46 * (k / 4)) * u);
        box = scale_by(a);
        in = a;
    } else if (is(s, Choice_Color) || is(s, Choice_word)) {
        const Affine a = uniform(quantized(0.8 * u), 30, 20, chooser_x0_ + 12 * u, chooser_top_ + 12 * u);
        box = scale_by(a);
        in = a;
    } else if (is(s, OK_color) || is(s, OK_word)) {
        const double k = quantized(0.8 * u);
        const Affine a = uniform(k, 1080, 510, chooser_x1_ - 12 * u - 150 * k, chooser_top_ + (kChooserH - 12) * u - 72 * k);
        box = scale_by(a);
        in = a;
    } else {
        box = scale_by(fallback_);
        in = fallback_;
    }
    if (out) *out = o;
    if (input) *input = in;
    return box;
}

void ViewLayout::describe(const DrawList& canvas) {
    describing_ = true;
    DrawList out;
    place(canvas, out);
    describing_ = false;
}

void ViewLayout::place(const DrawList& canvas, DrawList& out) {
    language_ = canvas.language;
    placed_.clear();
    texts_.clear();
    if (!portrait_) {
        out = canvas;
        if (!describing_) return;  // the renderer letter-boxes it; presses take the letterbox's map
        for (const DrawCmd& c : canvas.cmds) {
            if (c.type != DrawCmd::Type::Quad) continue;
            const Box b = map_box(letterbox_, canvas_box(c.quad));
            placed_.push_back({b, letterbox_});
            const std::string words = images::frame_words(canvas.language, *c.quad.strip, c.quad.frame);
            const StripInfo& base = base_of(*c.quad.strip);
            const double px = nominal_px(base) * std::abs(c.quad.sx) / base.scale_x * letterbox_.kx;
            if (!words.empty() && c.quad.opacity > 0) texts_.push_back({words, px, b});
        }
        for (const TextCmd& t : canvas.texts) {
            const double px = kTextSize * letterbox_.kx;
            const double x = letterbox_.x(t.x), y = letterbox_.y(t.y);
            texts_.push_back({t.text, px, {x, y, x + estimated_width(t.text, px), y + px * 1.25}});
        }
        return;
    }
    place_portrait(canvas, out);
}

void ViewLayout::place_portrait(const DrawList& canvas, DrawList& out) {
    out.clear();
    out.language = canvas.language;
    const double u = u_;
    Box card;  // the canvas rectangle of the day card on show, if any
    bool card_shown = false, chooser_shown = false;
    std::optional<Affine> card_map;
    // The holidays under the grid, unless the marker page shows its legend there; under
    // whatever opens over the calendar (the menu, the day card, the chooser).
    bool legend = false;
    for (const DrawCmd& c : canvas.cmds) {
        if (c.type != DrawCmd::Type::Quad || c.quad.strip == nullptr) continue;
        const StripInfo& base = base_of(*c.quad.strip);
        if (&base == &images::DayCard) {
            card = canvas_box(c.quad);
            card_shown = true;
        }
        if (&base == &images::Chooser_head) chooser_shown = true;
        if (&base == &images::Legend && c.quad.opacity > 0) legend = true;
    }
    bool list_placed = legend;
    for (const DrawCmd& c : canvas.cmds) {
        if (c.type == DrawCmd::Type::Quad) {
            QuadCmd o;
            if (const int layer = cell_layer(*c.quad.strip); layer >= 0) {
                // Most of a frame: a cell's layers, each where that cell's always goes.
                const CellPlace& cell = cell_at(c.quad, layer);
                const QuadCmd& q = c.quad;
                // Written field by field where they are kept: a whole made on the stack and
                // copied reads back stores of another width, which the processor cannot forward.
                auto put = [&](const StripInfo* strip) {
                    QuadCmd& o = out.cmds.emplace_back().quad;
                    o.strip = strip;
                    o.frame = q.frame;
                    o.x = cell.x;
                    o.y = cell.y;
                    o.sx = sign(q.sx);
                    o.sy = sign(q.sy);
                    o.tint = q.tint;
                    o.opacity = q.opacity;
                    Placed& p = placed_.emplace_back();
                    p.box = cell.box;
                    p.input = grid_;
                };
                if (cell.phase != nullptr) put(cell.phase);
                put(cell.strip);
                continue;
            }
            std::optional<Affine> in;
            const Box b = place_quad(c.quad, &o, &in);
            if (is(c.quad.strip, images::DayCard)) card_map = in;
            if (!list_placed && any_of(c.quad.strip, {&images::DayCard, &images::menuBar, &images::menuText,
                                                      &images::Backdrop, &images::Chooser_head})) {
                place_list(canvas, out);
                list_placed = true;
            }
            out.quad(o);
            placed_.push_back({b, in});
            continue;
        }
        if (c.text < 0 || c.text >= static_cast<int>(canvas.texts.size())) continue;
        const TextCmd& t = canvas.texts[static_cast<std::size_t>(c.text)];
        double px = list_px(u), x = 0, y = 0;
        if (card_shown && card_map && card.contains(t.x, t.y)) {
            px = kTextSize * card_map->kx;
            x = card_map->x(t.x);
            y = card_map->y(t.y);
        } else if (t.y >= kGridBottom) {
            // The date line on the left above the buttons, the credit on the right.
            y = foot_top_ + 5 * u;
            x = t.x < kCanvasW / 2.0 ? left_ + 8 * u : w_ - insets_.right - 8 * u - estimated_width(t.text, px);
        } else if (chooser_shown && t.x < 200 && t.y > 150) {
            // A track's readout, at the right end of its label line.
            const int i = std::clamp(static_cast<int>(std::lround((t.y - 225) / 150)), 0, 2);
            px = list_px(u);
            x = chooser_x1_ - kChooserSide * u - estimated_width(t.text, px);
            y = chooser_top_ + (kChooserTracksTop + kChooserTrackH * i + 12) * u;
        } else if (chooser_shown) {
            // The contrast warning, left of OK.
            const double room = chooser_x1_ - chooser_x0_ - 24 * u - 130 * u;
            px = std::max(kMinTextPx, std::min(13 * u, room / std::max(1.0, estimated_width(t.text, 1))));
            x = chooser_x0_ + 12 * u;
            y = chooser_top_ + (kChooserH - 50) * u;
        } else {
            px = kTextSize * fallback_.kx;
            x = fallback_.x(t.x);
            y = fallback_.y(t.y);
        }
        out.text(t.text, x, y, t.color, px);
    }
    if (!list_placed) place_list(canvas, out);
    if (!describing_) return;

    for (const DrawCmd& c : out.cmds) {
        if (c.type == DrawCmd::Type::Text) {
            const TextCmd& t = out.texts[static_cast<std::size_t>(c.text)];
            texts_.push_back({t.text, t.size, {t.x, t.y, t.x + estimated_width(t.text, t.size), t.y + t.size * 1.25}});
            continue;
        }
        const QuadCmd& q = c.quad;
        if (q.opacity <= 0) continue;
        const StripInfo& base = base_of(*q.strip);
        const Box b = map_box({1, 1, 0, 0}, canvas_box(q));
        if (b.x1 <= 0 || b.y1 <= 0 || b.x0 >= w_ || b.y0 >= h_) continue;  // out of sight: a menu at rest
        if (&base == &images::MH) {
            // Its words where they fit, else a mark, which is not words.
            const std::string_view text = images::label_text(canvas.language, q.frame);
            const bool my = burmese(std::string(text));
            const CellLabel label = cell_label(
                text, b.w(), b.h(), [](double px, const std::string& s) { return estimated_width(s, px); },
                [my](double px) { return px * (my ? 1.75 : 1.25); });
            double top = b.y0 + label_bottom(b.h()) - label.line_h * static_cast<double>(label.lines.size());
            for (const std::string& l : label.lines) {
                texts_.push_back({l, label.px, {b.x0 + kLabelSide, top, b.x0 + kLabelSide + estimated_width(l, label.px), top + label.line_h}});
                top += label.line_h;
            }
            continue;
        }
        if (&base == &images::obj_Day) {
            for (int d = 1; d <= 7; ++d) {
                const double cw = b.w() / 7, px = weekday_px(u);
                texts_.push_back({std::string(images::weekday_name(canvas.language, d)), px,
                                  {b.x0 + cw * (d - 1), b.y1 - 26 * u, b.x0 + cw * d, b.y1 - 4 * u}});
            }
            continue;
        }
        std::string words = images::frame_words(canvas.language, *q.strip, q.frame);
        double px = 0;
        if (&base == &images::Legend) {
            px = legend_px(b.h());
            texts_.push_back({words, px, {b.x0 + 12, b.y0 + 8, b.x0 + 12 + estimated_width(words, px), b.y0 + 8 + px * 1.3}});
            const std::string note =
                short_forms_note(canvas.language, b.w(), [](double at, const std::string& t) { return estimated_width(t, at); });
            if (!note.empty()) {
                const double room = b.w() - 24 - estimated_width(words, px) - 12;
                const double ns = std::max(kMinTextPx, std::min(px * 0.85, room / std::max(1.0, estimated_width(note, 1))));
                const double nw = estimated_width(note, ns);
                texts_.push_back({note, ns, {b.x1 - 12 - nw, b.y0 + 8, b.x1 - 12, b.y0 + 8 + ns * 1.3}});
            }
            continue;
        }
        if (&base == &images::Main_Color && q.strip->w != base.w) {
            px = 14 * u;
            texts_.push_back({words, px, {b.x0 + kChooserSide * u, b.y0 + 10 * u, b.x0 + kChooserSide * u + estimated_width(words, px),
                                          b.y0 + 10 * u + px * 1.3}});
            continue;
        }
        if (&base == &images::Chooser_head && q.strip->w != base.w) {
            const std::string hint(images::text(canvas.language, images::Text::chooser_hint));
            const double room = b.w() - 24 * u;
            px = std::max(kMinTextPx, std::min(12.5 * u, room / std::max(1.0, estimated_width(hint, 1))));
            if (estimated_width(hint, px) <= room)
                texts_.push_back({hint, px, {b.x0 + 12 * u, b.y0 + 154 * u, b.x0 + 12 * u + estimated_width(hint, px), b.y0 + 154 * u + px * 1.3}});
            continue;
        }
        if (&base == &images::ED) px = numeral_px(b.w(), b.h());
        else if (&base == &images::MD || &base == &kLunarDay) {
            px = lunar_px(b.w(), b.h());
            words = images::frame_words(canvas.language, images::MD, q.frame);
        }
        else if (&base == &images::MG) {
            const MarkerWord word =
                marker_word(canvas.language, q.frame, b.w(), [](double at, const std::string& t) { return estimated_width(t, at); });
            words = word.text;
            px = word.px;
        } else if (q.strip->base && q.strip->w == base.w) {
            // A picture drawn larger: its words grow with it.
            const double k = std::abs(q.sx) / base.scale_x;
            px = nominal_px(base) * k;
            if (auto at = words_box(base, b, px, words)) {
                if (!words.empty()) texts_.push_back({words, px, *at});
                continue;
            }
        }
        if (!words.empty()) texts_.push_back({words, px, b});
    }
}

// Each day's holiday or observance as `kestrilune month` lists them: the weekday, the day and
// the label, red for a public holiday. Smaller, then in two columns, when the month has many.
void ViewLayout::place_list(const DrawList& canvas, DrawList& out) {
    struct Entry {
        int cell;
        std::string text;
        bool holiday;
    };
    // Cell -> day shown (the cells of six rows; none: no day of the month's own).
    constexpr int kNone = std::numeric_limits<int>::min(), kSixRows = 42;
    std::array<int, kSixRows> day_of;
    day_of.fill(kNone);
    for (const DrawCmd& c : canvas.cmds) {
        if (c.type != DrawCmd::Type::Quad || !is(c.quad.strip, images::ED)) continue;
        const QuadCmd& q = c.quad;
        const int col = static_cast<int>(std::floor(q.x / kCellW)), row = static_cast<int>(std::floor((q.y - kGridTop) / kCellH));
        // Only the month's own days: its neighbours are dimmed.
        const int cell = row * 7 + col;
        if (q.opacity >= 0.99 && cell >= 0 && cell < kSixRows) day_of[static_cast<std::size_t>(cell)] = q.frame;
    }
    // Every label of each day, as the grid's month cells have them.
    std::vector<Entry> entries;
    for (const DayLabel& l : canvas.day_labels) {
        if (l.cell < 0 || l.cell >= kSixRows || day_of[static_cast<std::size_t>(l.cell)] == kNone) continue;
        const int day = day_of[static_cast<std::size_t>(l.cell)];
        const std::string_view label = images::label_text(canvas.language, l.code);
        if (label.empty()) continue;
        // The day in the language's digits, as the terminal's list writes it (the cell's numeral is a picture).
        std::string text = images::numerals(canvas.language, day);
        text += "  ";
        text += label;
        entries.push_back({l.cell, std::move(text), l.holiday});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.cell < b.cell; });
    if (entries.empty()) return;
    const double u = u_;
    const Box area{left_ + 10 * u, grid_bottom_ + 6 * u, left_ + inner_w_ - 10 * u, list_bottom_ - 4 * u};
    bool my = false;
    for (const Entry& e : entries) my = my || burmese(e.text);
    const double leading = my ? 1.75 : 1.3;  // Padauk's stacked marks need their room
    // The largest size from list_px down to 11 at which every entry lies in one column, or else
    // in two, an entry too wide for its column going on in a second line (broken at a space);
    // with the weekdays first, then without them.
    struct Line {
        std::string text;
        bool holiday;
        double indent;
    };
    // Each entry's words, and the room of each of their letters, measured once for every size
    // tried: entry after entry, with the weekday, and without it only when no size fits with it;
    // where each word's letters end and where each entry's words begin (kept from frame to frame
    // only for their room in memory).
    ListScratch& m = list_scratch_;
    auto measure = [&](bool with_weekday) {
        const int v = with_weekday ? 1 : 0;
        m.one[v].clear();
        m.ems[v].clear();
        m.ends[v].clear();
        m.first[v].clear();
        m.text[v].clear();
        m.words[v].clear();
        for (const Entry& e : entries) {
            m.first[v].push_back(m.ends[v].size());
            const std::size_t begin = m.text[v].size();
            if (with_weekday) {
                m.text[v] += images::weekday_name(canvas.language, e.cell % 7 + 1);
                m.text[v] += ' ';
            }
            m.text[v] += e.text;
            const std::string_view text = std::string_view(m.text[v]).substr(begin);
            // Its room on one line as well, summed as its lines are (a space before every word
            // but the first that takes room, an empty word a space more).
            double one = 0;
            bool any = false;
            std::size_t lead = 0;
            for (std::size_t i = 0; i <= text.size();) {
                const std::size_t j = std::min(text.find(' ', i), text.size());
                if (any) one = add_ems(one, " ");
                else if (j > i) lead = m.ends[v].size();
                const std::size_t before = m.ems[v].size();
                each_ems(text.substr(i, j - i), [&](double x) {
                    m.ems[v].push_back(x);
                    one += x;
                });
                any = any || m.ems[v].size() > before;
                m.ends[v].push_back(m.ems[v].size());
                m.words[v].push_back({begin + i, j - i});
                i = j + 1;
            }
            // No words that take room: wrapped as ever.
            m.one[v].push_back({any ? one : std::numeric_limits<double>::infinity(), lead});
        }
        m.first[v].push_back(m.ends[v].size());
    };
    measure(true);
    // The lines of entry k at `at` within `max_w`, a word at a time, each line's width grown
    // with it: the word each line begins with, into `m.starts`; false where a line is too wide.
    // An empty word (the double space after the day) is a space more on its line.
    auto break_lines = [&m](int v, std::size_t k, double at, double max_w) {
        const std::vector<double>& ems_of = m.ems[v];
        m.starts.clear();
        std::size_t from = m.first[v][k] == 0 ? 0 : m.ends[v][m.first[v][k] - 1];
        double ems = 0;
        bool fits = true;
        for (std::size_t w = m.first[v][k]; w < m.first[v][k + 1]; ++w) {
            const std::size_t to = m.ends[v][w];
            if (to == from) {
                if (!m.starts.empty()) ems = add_ems(ems, " ");
                continue;
            }
            if (!m.starts.empty()) {
                double longer = add_ems(ems, " ");
                for (std::size_t i = from; i < to; ++i) longer += ems_of[i];
                if (longer * at <= max_w) {
                    ems = longer;
                    from = to;
                    continue;
                }
                fits = fits && !(ems * at > max_w);
            }
            m.starts.push_back(w);
            ems = 0;
            for (std::size_t i = from; i < to; ++i) ems += ems_of[i];
            from = to;
        }
        return fits && !(ems * at > max_w);
    };
    // The text of the line that begins with word `li` of `m.starts`: its words, a space apart.
    auto line_text = [&m](int v, std::size_t k, std::size_t li) {
        const std::size_t to = li + 1 < m.starts.size() ? m.starts[li + 1] : m.first[v][k + 1];
        std::string line;
        for (std::size_t w = m.starts[li]; w < to; ++w) {
            if (w > m.starts[li]) line += ' ';
            line.append(m.text[v], m.words[v][w].first, m.words[v][w].second);
        }
        return line;
    };
    // Whether the entries fit at `at` in `columns`; their lines into `out` when given.
    auto flow = [&](double at, int columns, bool with_weekday, std::vector<std::vector<Line>>* out) {
        const double col_w = columns == 1 ? area.w() : area.w() / 2 - 6 * u, indent = 1.5 * at;
        const std::size_t rows = static_cast<std::size_t>(std::floor(area.h() / (at * leading)));
        const int v = with_weekday ? 1 : 0;
        if (out != nullptr) out->assign(1, {});
        std::size_t in_col = 0;
        int col = 1;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            // An entry whose one line fits needs no wrapping tried: its sums only grow, word by word.
            std::size_t lines = 1;
            if (m.one[v][k].first * at <= col_w) {
                m.starts.assign(1, m.one[v][k].second);
            } else {
                if (!break_lines(v, k, at, col_w)) return false;
                if (m.starts.size() > 1 && !break_lines(v, k, at, col_w - indent)) return false;
                lines = m.starts.size();
            }
            if (in_col + lines > rows) {
                if (col == columns) return false;
                ++col;
                in_col = 0;
                if (out != nullptr) out->emplace_back();
            }
            in_col += lines;
            if (out != nullptr)
                for (std::size_t li = 0; li < lines; ++li)
                    out->back().push_back({line_text(v, k, li), entries[k].holiday, li == 0 ? 0 : indent});
        }
        return true;
    };
    std::vector<std::vector<Line>> cols;
    double px = kMinTextPx;
    for (const bool with_weekday : {true, false}) {
        if (!with_weekday) measure(false);
        // Lines are made only for the size that fits.
        for (double at = list_px(u); at >= kMinTextPx && cols.empty(); at -= 0.5)
            for (const int columns : {1, 2})
                if (cols.empty() && flow(at, columns, with_weekday, nullptr)) {
                    flow(at, columns, with_weekday, &cols);
                    px = at;
                }
        if (!cols.empty()) break;
    }
    if (cols.empty()) {
        // More than fits even so: what fits is shown whole, in order.
        cols.emplace_back();
        const std::size_t rows = static_cast<std::size_t>(std::floor(area.h() / (px * leading)));
        for (std::size_t k = 0; k < entries.size(); ++k) {
            break_lines(0, k, px, area.w());
            if (cols[0].size() + m.starts.size() > rows) break;
            for (std::size_t li = 0; li < m.starts.size(); ++li)
                cols[0].push_back({line_text(0, k, li), entries[k].holiday, li == 0 ? 0 : 1.5 * px});
        }
    }
    std::size_t most = 1;
    for (const auto& c : cols) most = std::max(most, c.size());
    const double lh = std::max(px * leading, std::min(px * leading * 1.15, area.h() / static_cast<double>(most)));
    for (std::size_t c = 0; c < cols.size(); ++c)
        for (std::size_t r = 0; r < cols[c].size(); ++r) {
            Line& l = cols[c][r];
            out.text(std::move(l.text), area.x0 + static_cast<double>(c) * area.w() / 2 + l.indent, area.y0 + static_cast<double>(r) * lh,
                     l.holiday ? kHolidayInk : kObservanceInk, px);
        }
    (void)kFootInk;
}

Point ViewLayout::to_canvas(double x, double y, bool hold, bool drop) {
    std::optional<Affine> a = held_;
    if (!a) {
        if (!portrait_) {
            a = letterbox_;
        } else {
            for (auto it = placed_.rbegin(); it != placed_.rend() && !a; ++it)
                if (it->input && it->box.contains(x, y)) a = it->input;
        }
    }
    if (hold) held_ = a;
    if (drop) held_.reset();
    if (!a) return {kOff, kOff};
    const Point p{a->canvas_x(x), a->canvas_y(y)};
    return p;
}

Point ViewLayout::press(double x, double y) {
    held_.reset();
    const Point p = to_canvas(x, y, true, false);
    if (p.y != kOff) press_canvas_y_ = p.y;
    return p;
}
Point ViewLayout::move(double x, double y) { return to_canvas(x, y, false, false); }
Point ViewLayout::release(double x, double y) { return to_canvas(x, y, false, true); }

Box ViewLayout::box_of(const Element& e) const {
    if (e.strip() == nullptr) return {};
    const QuadCmd q{e.strip(), e.frame, e.x, e.y, e.xscale, e.yscale, e.tint, e.opacity};
    if (!portrait_) return map_box(letterbox_, canvas_box(q));
    return place_quad(q, nullptr, nullptr);
}

}  // namespace kl::layout

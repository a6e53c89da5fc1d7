// The view: where the canvas's pictures land on an output of any size, and where a pointer
// on the output lands on the canvas. A landscape output shows the 1260 x 720 canvas as it is,
// letter-boxed; an upright one (taller than wide) lays the same elements out anew: the header
// in lines, the grid filling the width, the month's holidays listed under it, the buttons at
// the bottom. The scene never knows: it draws on its canvas, and every press reaches it in
// canvas coordinates.
//
// Drags keep the map of the place they started on: across the upright grid, one canvas cell
// is one upright cell, so a swipe's thresholds (0.83 of a cell sideways for a month, 2.2
// cells up or down for a year) are the same share of a cell in both layouts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/draw_list.h"
#include "engine/element.h"

namespace kl::layout {

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double w() const { return x1 - x0; }
    double h() const { return y1 - y0; }
    bool contains(double x, double y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// out = canvas * k + d, on each axis.
struct Affine {
    double kx = 1, ky = 1, dx = 0, dy = 0;
    double x(double cx) const { return cx * kx + dx; }
    double y(double cy) const { return cy * ky + dy; }
    double canvas_x(double ox) const { return (ox - dx) / kx; }
    double canvas_y(double oy) const { return (oy - dy) / ky; }
};

// Room the output keeps free at its edges (a phone's notch and home bar).
struct Insets {
    double top = 0, right = 0, bottom = 0, left = 0;
};

struct Point {
    double x = 0, y = 0;
};

struct ViewText {
    std::string text;
    double px = 0;  // the size it is drawn at, output pixels per em
    Box box;
};

class ViewLayout {
public:
    // An output `w` x `h` logical pixels. `letterbox` places the canvas on a landscape output
    // (the renderer's own fit, in the same logical pixels); an upright output ignores it.
    static ViewLayout make(double w, double h, Affine letterbox, Insets insets = {});
    // The canvas as it is: 1260 x 720, nothing moved.
    ViewLayout() = default;

    bool portrait() const { return portrait_; }
    // Output pixels per layout pixel: below 2, a cell's lunar day is drawn as one piece.
    void set_pixel_scale(double k);
    // The canvas's place on a landscape output.
    const Affine& letterbox() const { return letterbox_; }
    double width() const { return w_; }
    double height() const { return h_; }
    // Where the light band behind the grid lies, in output pixels (landscape: the canvas's).
    double band_top() const;
    double band_bottom() const;

    // The frame laid out for the output, in output pixels. Landscape: the frame itself, which
    // the renderer letter-boxes. Remembers where each picture went, for the pointer.
    void place(const DrawList& canvas, DrawList& out);

    // A pointer on the output, in canvas coordinates. A press picks the map of the picture
    // under it (in front first) and keeps it until the release; a pointer over nothing that
    // takes a press lands far off the canvas, where it hits nothing.
    Point press(double x, double y);
    Point move(double x, double y);
    Point release(double x, double y);
    // A press that reached the scene in canvas coordinates (a scenario): the day card then
    // knows which half the tapped day is on.
    void pressed_on_canvas(double cx, double cy);

    // For the dump: places `canvas` and notes every text it draws with its size, for texts().
    void describe(const DrawList& canvas);
    // Where an element's picture lies on the output, and every text of the last described frame.
    Box box_of(const Element& e) const;
    std::vector<ViewText> texts() const { return texts_; }

private:
    struct Placed {
        Box box;
        std::optional<Affine> input;  // null: takes no press
    };
    struct Frame;  // the upright geometry
    Box place_quad(const QuadCmd& q, QuadCmd* out, std::optional<Affine>* input) const;
    void place_portrait(const DrawList& canvas, DrawList& out);
    void place_list(const DrawList& canvas, DrawList& out);
    Point to_canvas(double x, double y, bool hold, bool drop);
    static int cell_layer(const StripInfo& s);

    bool portrait_ = false;
    double w_ = 1260, h_ = 720;
    Insets insets_;
    Affine letterbox_;
    // Upright geometry.
    double u_ = 1;  // the upright design's unit: 1 on a 390-pixel-wide phone
    double left_ = 0, inner_w_ = 0;
    double head_h_ = 0, grid_top_ = 0, cell_h_ = 0, grid_bottom_ = 0, list_bottom_ = 0, foot_top_ = 0;
    Affine grid_, menu_, card_, chooser_, fallback_;
    double chooser_x0_ = 0, chooser_x1_ = 0, chooser_top_ = 0;  // the chooser's card, upright
    Affine track(int i) const;  // canvas to output along the chooser's track i (0 red, 1 green, 2 blue)
    double press_canvas_y_ = 0;  // the last press, for the day card's side
    Language language_ = Language::en;  // of the frame being placed
    // Where each layer's picture of each upright cell lands (the same for every month).
    struct CellPlace {
        const StripInfo* from = nullptr;  // the canvas strip placed
        const StripInfo* strip = nullptr;  // null: not found yet
        const StripInfo* phase = nullptr;  // the numeral's phase piece, for the lunar day
        double x = 0, y = 0;
        Box box;
    };
    static constexpr int kCellLayers = 6;
    const CellPlace& cell_at(const QuadCmd& q, int layer) const;
    const CellPlace& place_cell(const QuadCmd& q, int layer, QuadCmd& o) const;
    mutable std::array<CellPlace, kCellLayers * 6 * 7> cells_{};
    bool whole_lunar_day_ = false;
    // The month list's words measured for its sizes, each frame anew (kept for their room).
    struct ListScratch {
        std::array<std::vector<double>, 2> ems;  // without, with the weekday
        std::array<std::vector<std::size_t>, 2> ends, first;
        std::array<std::string, 2> text;  // the entries' texts, one after another
        std::array<std::vector<std::pair<std::size_t, std::size_t>>, 2> words;  // each word's place in `text`
        // Each entry's room on one line, in ems, and the word that line begins with.
        std::array<std::vector<std::pair<double, std::size_t>>, 2> one;
        std::vector<std::size_t> starts;  // the word each line of an entry begins with
    };
    ListScratch list_scratch_;
    std::vector<Placed> placed_;
    std::vector<ViewText> texts_;
    std::optional<Affine> held_;
    bool describing_ = false;
};

}  // namespace kl::layout

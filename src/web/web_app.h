// The calendar in a page: one session over the browser's storage, driven by the page's
// animation frames, pointer and keys. A page never quits: after the back key has saved, the
// calendar starts again from what it saved, showing the month. Hiding the page is leaving it:
// the back key at once, so that a page closed or swiped away has saved as an exit does.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/session.h"
#include "engine/frontend.h"
#include "screen/grid_focus.h"
#include "web/canvas_renderer.h"
#include "web/local_storage.h"
#include "web/page_services.h"

namespace kl::web {

// The page is the session's frontend: each animation frame is one step of the session's loop.
class WebApp final : private Frontend {
public:
    // What the page's address sets, each empty when it does not: the same as the desktop's
    // --link-url, --lang and --calendar.
    struct Settings {
        std::string link_url, lang, calendar;
    };
    WebApp(Settings settings, std::optional<Date> today);

    // One step of `updates` frames (none while a scenario's result is shown), then the canvas
    // drawn when its picture changed. True when it drew.
    bool tick(int updates);
    // The canvas in device pixels, `dpr` to a CSS pixel, the safe area's insets in CSS pixels.
    void resize(int w, int h, double dpr = 1, layout::Insets insets = {});
    // A font came in: the strips are painted again with it.
    void repaint() { renderer_.repaint(); }
    // Idle work, once a picture is on the screen: the start's held save, then the frames last
    // painted onto the canvas go into the strip canvases.
    void settle();

    // Device pixels of the canvas.
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    // A key by its DOM name; true when the calendar takes it.
    bool key(const std::string& name);
    void back();
    // The page is hidden: the back key's exit now (its save included), then a fresh start from
    // what it saved, for a page shown again.
    void leave();

    // The document's outline (page_outline.h) when it changed since the last call, else "".
    std::string outline();
    // What has the document's focus: "grid" (the month grid: a ring around its day, and the
    // keys below move the day), an element's id (a ring around it), or "" (no ring).
    void focus(const std::string& id) { focused_ = id; }
    // Menu slides end where they go at once (the page's prefers-reduced-motion).
    void reduce_motion(bool on) { reduced_motion_ = on; }
    // A key on the focused grid by its DOM name: arrows, Page Up / Down, Home, Enter and Space
    // (the day's card), Escape (closes the card, else the back key). False when not taken.
    bool grid_key(const std::string& name);
    // A screen reader's click on cell k (1..37) of the grid: its day takes the focus and its
    // card opens, as Enter does.
    void open_cell(int k);
    // A tap on the element `id` (a button of the outline), released after the next frame.
    void activate(const std::string& id);
    // The chooser's slider `id` set to a channel value.
    void slide(const std::string& id, int value);

    // A scenario as the desktop's --script runs it: a fresh start from the saved state, the
    // scenario, one more frame. "" or the error.
    std::string run(const std::string& script);
    std::string dump() const;

private:
    // The session's step: an activation's release after the frame that saw its press; the
    // canvas drawn (after the menu settles, under reduced motion).
    bool poll(Scene& scene) override;
    bool present(const DrawList& frame) override;
    bool screenshot(const DrawList& frame, const std::filesystem::path& file, std::string& error) override;
    void wait_next_frame() override {}  // the browser's next animation frame is the wait
    // `live`: driven by the page, so its first save waits for the first frame on the canvas.
    void start(bool live);
    std::array<double, 12> menu_places() const;
    void settle_menu(const std::array<double, 12>& before);
    std::optional<Rect> ring() const;
    static constexpr int kMostSettleFrames = 120;
    // Device pixels through the view, in CSS pixels, onto the canvas.
    layout::Point at(double x, double y, int phase);
    Rect ring_box(const Element& e) const;

public:
    // The grid's rectangle in millionths of a CSS pixel, "x0 y0 x1 y1".
    std::string grid_box() const;

private:

    Settings settings_;
    PageClock clock_;
    LocalStorage storage_;
    PageBrowser browser_;
    CanvasRenderer renderer_;
    std::unique_ptr<Session> session_;
    bool scripted_ = false;
    GridFocus focus_;
    bool step_pending_ = false;  // a key stepped the month; no frame has shown it yet
    std::string focused_;
    bool reduced_motion_ = false;
    std::string outline_;
    std::optional<std::pair<double, double>> release_at_;  // an activation's release, after a frame
    bool release_due_ = false;                             // a frame has seen the activation's press
    std::array<double, 12> menu_before_{};                 // where the menu stood when the tick began
    bool drew_ = false;                                    // this tick drew the canvas
    bool on_screen_ = false;                               // a picture drawn is on the screen
};

}  // namespace kl::web

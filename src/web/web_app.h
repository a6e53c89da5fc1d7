// The calendar in a page: one session over the browser's storage, driven by the page's
// animation frames, pointer and keys. A page never quits: after the back key has saved, the
// calendar starts again from what it saved, showing the month. Hiding the page is leaving it:
// the back key at once, so that a page closed or swiped away has saved as an exit does.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/session.h"
#include "web/canvas_renderer.h"
#include "web/local_storage.h"
#include "web/page_services.h"

namespace kl::web {

class WebApp {
public:
    // What the page's address sets, each empty when it does not: the same as the desktop's
    // --link-url, --lang and --calendar.
    struct Settings {
        std::string link_url, lang, calendar;
    };
    WebApp(Settings settings, std::optional<Date> today);

    // Runs `updates` frames (none while a scenario's result is shown), then draws the
    // canvas when its picture changed. True when it drew.
    bool tick(int updates);
    void resize(int w, int h);
    // A font came in: the strips are painted again with it.
    void repaint() { renderer_.repaint(); }
    // Idle work: frames last painted onto the canvas go into the strip canvases.
    void settle() { renderer_.settle(); }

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

    // A scenario as the desktop's --script runs it: a fresh start from the saved state, the
    // scenario, one more frame. "" or the error.
    std::string run(const std::string& script);
    std::string dump() const;

private:
    // `live`: driven by the page, so its first save waits for the first frame on the canvas.
    void start(bool live);
    double canvas_x(double x) const { return renderer_.view().canvas_x(x); }
    double canvas_y(double y) const { return renderer_.view().canvas_y(y); }

    Settings settings_;
    PageClock clock_;
    LocalStorage storage_;
    PageBrowser browser_;
    CanvasRenderer renderer_;
    std::unique_ptr<Session> session_;
    bool scripted_ = false;
};

}  // namespace kl::web

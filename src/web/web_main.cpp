// The page's entry points: the page script calls these with plain numbers and texts.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "app/options.h"
#include "engine/one_line.h"
#include "engine/report.h"
#include "web/page_calls.h"
#include "web/web_app.h"

namespace {
std::unique_ptr<kl::web::WebApp> app;
std::string answer;  // the last text handed back, alive until the next call
}  // namespace

extern "C" {

// Settings from the page's address, "" when not given. 0 for a bad `today` (YYYY-MM-DD),
// reported on one bounded line.
EMSCRIPTEN_KEEPALIVE int kl_start(const char* link_url, const char* lang, const char* calendar, const char* today) {
    std::optional<kl::Date> date;
    if (today != nullptr && *today != '\0') {
        date = kl::parse_date(today);
        if (!date) {
            klj_report((kl::report_line("ignoring today=") + kl::one_line(today) + ": not a date YYYY-MM-DD").c_str());
            return 0;
        }
    }
    auto text = [](const char* s) { return std::string(s ? s : ""); };
    app = std::make_unique<kl::web::WebApp>(kl::web::WebApp::Settings{text(link_url), text(lang), text(calendar)}, date);
    return 1;
}

// Device pixels, the device pixel ratio, and the safe area's insets in CSS pixels.
EMSCRIPTEN_KEEPALIVE void kl_resize(int w, int h, double dpr, double top, double right, double bottom, double left) {
    app->resize(w, h, dpr, {top, right, bottom, left});
}
EMSCRIPTEN_KEEPALIVE int kl_tick(int updates) { return app->tick(updates) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void kl_press(double x, double y) { app->press(x, y); }
EMSCRIPTEN_KEEPALIVE void kl_move(double x, double y) { app->move(x, y); }
EMSCRIPTEN_KEEPALIVE void kl_release(double x, double y) { app->release(x, y); }
EMSCRIPTEN_KEEPALIVE int kl_key(const char* name) { return app->key(name) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void kl_back() { app->back(); }
EMSCRIPTEN_KEEPALIVE void kl_leave() { app->leave(); }
EMSCRIPTEN_KEEPALIVE void kl_repaint() { app->repaint(); }
EMSCRIPTEN_KEEPALIVE void kl_focus(const char* id) { app->focus(id); }
EMSCRIPTEN_KEEPALIVE void kl_reduce_motion(int on) { app->reduce_motion(on != 0); }
EMSCRIPTEN_KEEPALIVE int kl_grid_key(const char* name) { return app->grid_key(name) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void kl_activate(const char* id) { app->activate(id); }
EMSCRIPTEN_KEEPALIVE void kl_open_cell(int k) { app->open_cell(k); }
EMSCRIPTEN_KEEPALIVE void kl_slide(const char* id, int value) { app->slide(id, value); }

// The outline when it changed since the last call, else "".
EMSCRIPTEN_KEEPALIVE const char* kl_outline() {
    answer = app->outline();
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE void kl_settle() { app->settle(); }

// The grid's rectangle in millionths of a CSS pixel, "x0 y0 x1 y1": the part of the page that
// zooms not.
EMSCRIPTEN_KEEPALIVE const char* kl_grid_box() {
    answer = app->grid_box();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* kl_run(const char* script) {
    answer = app->run(script);
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* kl_dump() {
    answer = app->dump();
    return answer.c_str();
}

}  // extern "C"

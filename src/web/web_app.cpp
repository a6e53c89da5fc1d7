#include "web/web_app.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/dump.h"
#include "app/scenario.h"
#include "web/page_calls.h"

namespace kl::web {

namespace {

// The browser's language stands for the locale: "my-MM" reads as LANG=my_MM.
const char* browser_locale(const char* name) {
    static std::string lang;
    if (std::string_view(name) != "LANG") return nullptr;
    std::unique_ptr<char, decltype(&std::free)> got(klj_browser_language(), &std::free);
    if (!got) return nullptr;
    lang = got.get();
    for (char& c : lang)
        if (c == '-') c = '_';
    return lang.c_str();
}

}  // namespace

WebApp::WebApp(Settings settings, std::optional<Date> today) : settings_(std::move(settings)) {
    if (today) clock_.set(*today);
    start(true);
}

void WebApp::start(bool live) {
    session_.reset();
    SessionConfig config;
    config.clock = &clock_;
    config.storage_area = &storage_;
    config.link_url = settings_.link_url;
    config.lang = settings_.lang;
    config.calendar = settings_.calendar;
    config.env = browser_locale;
    config.browser = live ? &browser_ : nullptr;  // a scenario records, as a headless run does
    config.reporter = [](const std::string& line) { klj_report(line.c_str()); };
    config.hold_first_save = live;
    session_ = std::make_unique<Session>(std::move(config));
}

bool WebApp::tick(int updates) {
    if (!scripted_) {
        for (int i = 0; i < updates; ++i) {
            session_->frame();
            if (session_->scene().quit_requested()) {
                start(true);
                session_->frame();
            }
        }
    }
    if (!renderer_.draw(session_->last_frame())) return false;
    session_->release_held_save();  // the first frame is on the canvas; then a no-op
    return true;
}

void WebApp::resize(int w, int h) { renderer_.set_size(w, h); }

void WebApp::press(double x, double y) { session_->scene().press(canvas_x(x), canvas_y(y)); }
void WebApp::move(double x, double y) { session_->scene().move(canvas_x(x), canvas_y(y)); }
void WebApp::release(double x, double y) { session_->scene().release(canvas_x(x), canvas_y(y)); }
void WebApp::back() { session_->scene().set_back_down(true); }

void WebApp::leave() {
    scripted_ = false;
    if (!session_->scene().quit_requested()) {
        back();
        session_->frame();
    }
    start(true);  // the old session's held first save, if any, is written as it goes
}

bool WebApp::key(const std::string& name) {
    Scene& scene = session_->scene();
    if (name == "Escape" || name == "Backspace" || name == "GoBack" || name == "BrowserBack") {
        back();
    } else if (name == "ArrowLeft") {
        scene.key(Key::Left);
    } else if (name == "ArrowRight") {
        scene.key(Key::Right);
    } else if (name == "PageUp") {
        scene.key(Key::PageUp);
    } else if (name == "PageDown") {
        scene.key(Key::PageDown);
    } else if (name == "Home") {
        scene.key(Key::Home);
    } else if (name == " " || name == "Spacebar") {
        scene.key(Key::Space);
    } else {
        return false;
    }
    return true;
}

std::string WebApp::run(const std::string& script) {
    std::string error;
    auto steps = parse_scenario(script, error);
    if (!steps) return error;
    start(false);
    scripted_ = true;
    if (!session_->run(*steps, error)) return error;
    if (!session_->scene().quit_requested()) session_->frame();
    return {};
}

std::string WebApp::dump() const {
    return dump_text(session_->scene(), session_->calendar(), session_->last_frame(), session_->opened());
}

}  // namespace kl::web

#include "web/web_app.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/dump.h"
#include "app/scenario.h"
#include "menu/color_gen.h"
#include "screen/day_card.h"
#include "screen/gen_calendar.h"
#include "web/page_outline.h"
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
    config.make_first_save_late = live;
    session_ = std::make_unique<Session>(std::move(config));
    release_at_.reset();  // a press the last run saw is not released in this one
    release_due_ = false;
}

bool WebApp::tick(int updates) {
    // The browser shows a canvas after the task that drew it: from the next tick on it is shown.
    if (drew_) on_screen_ = true;
    menu_before_ = menu_places();
    drew_ = false;
    int left = scripted_ ? 0 : updates;
    for (;;) {
        const Session::Stepped stepped = session_->step(this, left);
        if (stepped.frames > 0) step_pending_ = false;
        if (stepped.next != Session::Next::quit || scripted_) break;
        // A page never quits: it starts again from what the back key saved, and the tick's
        // other updates are the new run's.
        left -= stepped.frames;
        start(true);
        session_->frame();
    }
    return drew_;
}

bool WebApp::poll(Scene& scene) {
    if (release_at_ && release_due_) {
        scene.release(release_at_->first, release_at_->second);
        release_at_.reset();
    }
    release_due_ = release_at_.has_value();  // the frame about to run sees the press
    return true;
}

bool WebApp::present(const DrawList&) {
    // A page that quit is started again before anything of it is shown.
    if (!scripted_ && session_->scene().quit_requested()) return false;
    if (reduced_motion_ && !scripted_) settle_menu(menu_before_);
    renderer_.set_ring(ring());
    drew_ = renderer_.draw(session_->last_frame()) || drew_;
    return on_screen_;
}

// Never asked: a scenario on the page runs without a frontend, as a headless run records.
bool WebApp::screenshot(const DrawList&, const std::filesystem::path&, std::string& error) {
    error = "the page writes no files";
    return false;
}

std::array<double, 12> WebApp::menu_places() const {
    std::array<double, 12> xs{};
    for (int i = 0; i < 6; ++i) {
        const Element* bar = session_->scene().find("MB" + std::to_string(i + 1));
        const Element* label = session_->scene().find("MT" + std::to_string(i + 1));
        xs[static_cast<std::size_t>(2 * i)] = bar ? bar->x : 0;
        xs[static_cast<std::size_t>(2 * i + 1)] = label ? label->x : 0;
    }
    return xs;
}

// A menu that moved in this tick runs on to where it stops.
void WebApp::settle_menu(const std::array<double, 12>& before) {
    if (menu_places() == before) return;
    for (int i = 0; i < kMostSettleFrames; ++i) {
        const auto now = menu_places();
        session_->frame();
        if (menu_places() == now || session_->scene().quit_requested()) break;
    }
}

// Around the element's picture: its hit rectangle on the canvas, its box when laid out upright.
Rect WebApp::ring_box(const Element& e) const {
    const layout::ViewLayout& v = renderer_.view_layout();
    if (!v.portrait()) return e.bbox();
    const layout::Box b = v.box_of(e);
    return {b.x0, b.y0, b.x1, b.y1};
}

std::string WebApp::grid_box() const {
    const Element* control = session_->scene().find("Control");
    if (control == nullptr) return {};
    const layout::ViewLayout& v = renderer_.view_layout();
    // At rest the swipe handle covers the grid.
    const layout::Box b = v.portrait() ? v.box_of(*control) : layout::Box{};
    Rect r = control->bbox();
    if (v.portrait()) r = {b.x0, b.y0, b.x1, b.y1};
    else r = {r.x0 * v.letterbox().kx + v.letterbox().dx, r.y0 * v.letterbox().ky + v.letterbox().dy,
              r.x1 * v.letterbox().kx + v.letterbox().dx, r.y1 * v.letterbox().ky + v.letterbox().dy};
    // In millionths, as whole numbers: no formatting of fractions (its code would be compiled
    // for this one call before the first picture).
    auto text = [](double v) { return std::to_string(std::llround(v * 1e6)); };
    return text(r.x0) + " " + text(r.y0) + " " + text(r.x1) + " " + text(r.y1);
}

std::optional<Rect> WebApp::ring() const {
    const Scene& scene = session_->scene();
    const SharedState& s = scene.shared;
    if (focused_ == "grid") {
        if (s.Ctrl != 1 || s.menu != 0 || s.changecolor != 0) return std::nullopt;
        const int k = focus_.cell(session_->calendar().cells());
        const Element* cell = k != 0 ? scene.find("CF" + std::to_string(k)) : nullptr;
        return cell ? std::optional<Rect>(ring_box(*cell)) : std::nullopt;
    }
    const Element* e = focused_.empty() ? nullptr : scene.find(focused_);
    if (e == nullptr || e->opacity <= 0) return std::nullopt;
    return ring_box(*e);
}

void WebApp::settle() {
    session_->release_held_save();
    renderer_.settle();
}

void WebApp::resize(int w, int h, double dpr, layout::Insets insets) { renderer_.set_size(w, h, dpr, insets); }

layout::Point WebApp::at(double x, double y, int phase) {
    layout::ViewLayout& v = renderer_.view_layout();
    const double k = renderer_.pixel_ratio();
    return phase < 0 ? v.press(x / k, y / k) : phase > 0 ? v.release(x / k, y / k) : v.move(x / k, y / k);
}

void WebApp::press(double x, double y) {
    const layout::Point p = at(x, y, -1);
    session_->scene().press(p.x, p.y);
}
void WebApp::move(double x, double y) {
    const layout::Point p = at(x, y, 0);
    session_->scene().move(p.x, p.y);
}
void WebApp::release(double x, double y) {
    const layout::Point p = at(x, y, 1);
    session_->scene().release(p.x, p.y);
}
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

std::string WebApp::outline() {
    // Until a frame has shown the month a key stepped to, the focus is already there.
    if (!step_pending_) focus_.follow(session_->calendar().cells(), session_->scene().today());
    std::string now = page_outline(session_->scene(), session_->calendar(), focus_);
    if (now == outline_) return {};
    outline_ = now;
    return now;
}

bool WebApp::grid_key(const std::string& name) {
    Scene& scene = session_->scene();
    const SharedState& s = scene.shared;
    auto* card = dynamic_cast<DayCard*>(scene.find("DayCard"));
    if (name == "Escape") {
        if (card != nullptr && card->shown()) card->close();
        else back();
        return true;
    }
    if (s.Ctrl != 1 || s.menu != 0 || s.changecolor != 0) return false;
    const model::MonthCells& cells = session_->calendar().cells();
    if (!step_pending_) focus_.follow(cells, scene.today());
    const model::YearSpan years = model::years_of(scene.settings.calendar);
    std::optional<Key> step;
    if (name == "ArrowRight") step = focus_.move_days(1, years);
    else if (name == "ArrowLeft") step = focus_.move_days(-1, years);
    else if (name == "ArrowDown") step = focus_.move_days(7, years);
    else if (name == "ArrowUp") step = focus_.move_days(-7, years);
    else if (name == "PageUp") step = focus_.move_years(-1, years);
    else if (name == "PageDown") step = focus_.move_years(1, years);
    else if (name == "Home") {
        focus_.go_to(scene.today());
        step = Key::Home;
    } else if (name == "Enter" || name == " " || name == "Spacebar") {
        if (card != nullptr) card->show_cell(focus_.cell(cells), scene.settings.language);
        return true;
    } else {
        return false;
    }
    if (card != nullptr) card->close();  // the card is the day's it was opened for
    if (step) {
        scene.key(*step);
        step_pending_ = true;
    }
    return true;
}

void WebApp::open_cell(int k) {
    Scene& scene = session_->scene();
    const SharedState& s = scene.shared;
    if (k < 1 || k > model::kCells || s.Ctrl != 1 || s.menu != 0 || s.changecolor != 0) return;
    focus_.go_to(session_->calendar().cells().cell(k).date);
    if (auto* card = dynamic_cast<DayCard*>(scene.find("DayCard"))) card->show_cell(k, scene.settings.language);
}

void WebApp::activate(const std::string& id) {
    const Element* e = session_->scene().find(id);
    if (e == nullptr || scripted_) return;
    const Rect b = e->bbox();
    const double x = (b.x0 + b.x1) / 2, y = (b.y0 + b.y1) / 2;
    Scene& scene = session_->scene();
    scene.move(x, y);
    scene.press(x, y);
    release_at_ = {x, y};
    release_due_ = false;
}

void WebApp::slide(const std::string& id, int value) {
    auto* knob = session_->scene().find(id);
    if (knob == nullptr || session_->scene().shared.changecolor != 1) return;
    knob->x = color_Gen::knob_x(value);
    if (auto* chooser = dynamic_cast<color_Gen*>(session_->scene().find("color_Gen"))) chooser->take_knobs(session_->scene());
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
    return dump_text(session_->scene(), session_->calendar(), session_->last_frame(), session_->opened(),
                     renderer_.view_layout());
}

}  // namespace kl::web

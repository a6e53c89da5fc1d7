/*
 * Sets up one run of the calendar and drives it. The constructor chooses the storage, connects the
 * services to the scene, settles link, language and calendar, and then has the scene built. The
 * window loop, plain frame counts and scripts all advance through step() and frame(), which leaves
 * its result in last_ for presenting, dumps and screenshots. The first save can be held back until
 * a frame has been presented, and the destructor releases whatever is still held.
 */
#include "app/session.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/choices.h"
#include "app/dump.h"
#include "app/language_choice.h"
#include "app/startup.h"
#include "engine/one_line.h"
#include "engine/report.h"
#include "engine/services.h"
#include "screen/gen_calendar.h"
#include "state/folder_storage.h"

namespace kl {

namespace {
// The address the link button opens when neither the option nor settings.json names one.
constexpr const char* kDefaultLinkUrl = "https://www.facebook.com/kestrilune";
}  // namespace

// A link_url that is not a text is reported by settings.text itself and then counts as absent.
std::string link_url_setting(const std::string& option, const SettingsFile& settings) {
    if (!option.empty()) return option;
    return settings.text("link_url").value_or(kDefaultLinkUrl);
}

// A given option wins outright: the settings key is then not even read, so a bad value there goes
// unreported, and a bad option falls back to automatic, not to the settings.
CalendarSource calendar_setting(const std::string& option, const SettingsFile* settings, const Date& today,
                                const Reporter& report) {
    auto choice_of = [&](const std::string& text, const std::string& where) {
        std::string complaint;
        auto choice = read_calendar_choice(text, where, complaint);
        if (!choice) report(report_line(complaint + "; using auto"));
        return choice.value_or(model::CalendarChoice::automatic);
    };
    model::CalendarChoice choice = model::CalendarChoice::automatic;
    if (!option.empty()) {
        choice = choice_of(option, "--calendar");
    } else if (settings) {
        if (auto text = settings->text("calendar")) choice = choice_of(*text, "calendar in settings.json");
    }
    return model::resolve(choice, today);
}

// The initialisers read config_ because the parameter has already been moved from. They also rely
// on the declaration order in the class, where config_ and own_storage_ come before storage_.
Session::Session(SessionConfig config)
    : config_(std::move(config)),
      own_storage_(config_.storage_area ? nullptr : std::make_unique<FolderStorage>(config_.storage)),
      storage_(config_.storage_area ? config_.storage_area : own_storage_.get()),
      browser_(config_.browser) {
    if (config_.hold_first_save) {
        // The wrapper replaces storage_ before the scene is created, so the scene's writes go
        // through it from the start.
        held_ = std::make_unique<HeldWrites>(*storage_);
        storage_ = held_.get();
    }
    scene_ = std::make_unique<Scene>(Services{config_.clock, storage_, &browser_});
    // The reporter is installed before the settings are read, since reading them can already
    // produce a report.
    if (config_.reporter) scene_->reporter = config_.reporter;
    // This has to happen before build_scene, whose last step may make the first save.
    if (config_.hold_first_save && config_.make_first_save_late) scene_->hold_saves();
    auto report = [this](const std::string& line) { scene_->report(line); };
    const SettingsFile settings(*storage_, report);
    scene_->settings.link_url = link_url_setting(config_.link_url, settings);
    scene_->settings.language = choose_language(config_.lang, settings, report, config_.env ? config_.env : process_environment);
    if (config_.frontend) config_.frontend->language_chosen(scene_->settings.language);
    scene_->settings.calendar = calendar_setting(config_.calendar, &settings, config_.clock->today(), report);
    calendar_ = &build_scene(*scene_);
}

// Whatever way the run ends, nothing held is lost.
Session::~Session() { release_held_save(); }

// The scene resumes first, so that a save made at that moment still passes through held_ before
// held_ is released.
void Session::release_held_save() {
    scene_->resume_saves();
    if (held_) held_->release([this](const std::string& line) { scene_->report(line); });
}

void Session::frame() {
    scene_->update();
    scene_->draw(last_);
    scene_->end_frame();
}

// With `updates` at 3, a quit during the second frame returns {quit, 2}, and an undisturbed run
// returns {wait, 3}. With 0 updates no frame runs, but the last one is still presented. A closed
// window returns early without presenting, which leaves a held save to the destructor.
Session::Stepped Session::step(Frontend* shown, int updates) {
    int frames = 0;
    for (; frames < updates && !scene_->quit_requested(); ++frames) {
        if (shown != nullptr && !shown->poll(*scene_)) {
            // A closed window is an exit, as the back key is (and as leaving the page is): the
            // same return to today's month and the same save, in one last frame not shown.
            if (!scene_->quit_requested()) {
                // The back key only takes effect through a frame, hence the extra one. It is not
                // included in the returned count.
                scene_->set_back_down(true);
                frame();
            }
            return {Next::closed, frames};
        }
        frame();
    }
    // When present returns false the save stays held, for a later step or the destructor to
    // release.
    if (shown != nullptr && shown->present(last_)) release_held_save();  // then a no-op
    return {scene_->quit_requested() ? Next::quit : Next::wait, frames};
}

void Session::run_frames(int count) { step(nullptr, count); }

void Session::show(Frontend& frontend) {
    // A script may already have quit the scene. Without this test, step would run no frame but
    // still present the old one.
    if (scene_->quit_requested()) return;
    while (step(&frontend, 1).next == Next::wait) frontend.wait_next_frame();
}

bool Session::write_dump(const std::filesystem::path& file, std::string& error) {
    const layout::ViewLayout* shown = config_.frontend ? config_.frontend->view_layout() : nullptr;
    const layout::ViewLayout view = shown ? *shown : layout::ViewLayout{};
    const std::string text = dump_text(*scene_, *calendar_, last_, browser_.opened, view);
    // Every write and the close are checked: a full disk must not leave a cut dump behind a 0.
    std::FILE* out = std::fopen(file.c_str(), "wb");
    bool ok = out != nullptr && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // fclose flushes buffered data, so a write error may first appear here. It is also called
    // after a short write, so the handle is not leaked.
    if (out != nullptr && std::fclose(out) != 0) ok = false;
    if (!ok) {
        error = "could not write " + one_line(file.string()) + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool Session::write_screenshot(const std::filesystem::path& file, std::string& error) {
    if (config_.frontend == nullptr) {
        error = "no renderer for screenshots";
        return false;
    }
    return config_.frontend->screenshot(last_, file, error);
}

// Only a frame step runs frames: a dump directly after a press still holds the draw list from
// before it. Once the scene has quit, the remaining steps are skipped, dumps and screenshots
// included, and the result is still true.
bool Session::run(const std::vector<ScenarioStep>& steps, std::string& error) {
    using Op = ScenarioStep::Op;
    // This is null for a clock that cannot be set, and "today" steps then do nothing.
    auto* settable = dynamic_cast<SettableClock*>(config_.clock);
    for (const ScenarioStep& s : steps) {
        if (scene_->quit_requested()) break;
        switch (s.op) {
            case Op::Frame: run_frames(s.count); break;
            case Op::Press:
                if (config_.frontend) config_.frontend->pressed_on_canvas(s.x, s.y);
                scene_->press(s.x, s.y);
                break;
            case Op::Move: scene_->move(s.x, s.y); break;
            case Op::Release: scene_->release(s.x, s.y); break;
            case Op::Back: scene_->set_back_down(true); break;
            case Op::Key: scene_->key(s.key); break;
            case Op::Today:
                if (settable) settable->set(s.date);
                break;
            case Op::Dump:
                if (!write_dump(s.path, error)) return false;
                break;
            case Op::Screenshot:
                if (!write_screenshot(s.path, error)) return false;
                break;
        }
    }
    return true;
}

}  // namespace kl

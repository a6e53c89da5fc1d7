// One run of the calendar: the services, the scene built in its creation order, and the one
// step of the frame loop that the window, the headless runner and the page all take.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/frontend.h"
#include "app/held_writes.h"
#include "app/options.h"
#include "app/scenario.h"
#include "app/settings_file.h"
#include "engine/scene.h"
#include "model/calendar_range.h"

namespace kl {

class Gen_Calendar;

// Records every address handed on; forwards to a real browser when there is one.
class RecordingBrowser final : public Browser {
public:
    explicit RecordingBrowser(Browser* real) : real_(real) {}
    bool open(const std::string& url, std::string& error) override {
        opened.push_back(url);
        return real_ == nullptr || real_->open(url, error);
    }
    std::vector<std::string> opened;

private:
    Browser* real_;
};

struct SessionConfig {
    Clock* clock = nullptr;                 // required
    std::filesystem::path storage;          // folder of Calendar.dat
    Storage* storage_area = nullptr;        // another storage area in place of the folder
    bool hold_first_save = false;           // until release_held_save(): the window's first frame first
    bool make_first_save_late = false;      // with it, the save's text is made then too, not at start
    std::string link_url;                   // empty: settings.json, else the built-in address
    std::string calendar;                   // "auto", "tables", "computed"; empty: settings.json, else auto
    Browser* browser = nullptr;             // null: record only
    Frontend* frontend = nullptr;           // null: no screenshots
    Reporter reporter;                      // null: stderr
    std::string lang;                       // --lang as given; empty: settings.json, else the locale
    const char* (*env)(const char*) = nullptr;  // null: the process environment
};

class Session {
public:
    explicit Session(SessionConfig config);
    ~Session();

    void frame();  // every update, then the draw

    // What a step leaves its loop to do: wait for the next step, or stop because the back key
    // quit or the window was closed (which leaves without the back key's save).
    enum class Next { wait, quit, closed };
    struct Stepped {
        Next next;
        int frames;  // the frames it ran
    };
    // The one step of every loop (the window's, the headless runner's, the page's): for each
    // of `updates` frames the frontend's input, then the frame, until the run ends; then the
    // last frame presented, and the held first save written once it is on the output. Without
    // a frontend, frames only. The wait between steps is the loop's own.
    Stepped step(Frontend* shown, int updates);
    // `count` frames, fewer when the run ends.
    void run_frames(int count);
    // The window's loop: steps of one frame with the frontend's wait between them, until the
    // back key or the window's close.
    void show(Frontend& frontend);
    // Runs a parsed scenario; false with `error` set when a file could not be written.
    bool run(const std::vector<ScenarioStep>& steps, std::string& error);
    bool write_dump(const std::filesystem::path& file, std::string& error);
    bool write_screenshot(const std::filesystem::path& file, std::string& error);

    Scene& scene() { return *scene_; }
    Gen_Calendar& calendar() { return *calendar_; }
    const DrawList& last_frame() const { return last_; }
    const std::vector<std::string>& opened() const { return browser_.opened; }
    Storage& storage() { return *storage_; }
    // Writes the save held since start-up (with hold_first_save); later saves go straight on.
    void release_held_save();

private:
    SessionConfig config_;
    std::unique_ptr<Storage> own_storage_;
    std::unique_ptr<HeldWrites> held_;
    Storage* storage_;
    RecordingBrowser browser_;
    std::unique_ptr<Scene> scene_;
    Gen_Calendar* calendar_ = nullptr;
    DrawList last_;
};

// The link address: the option, else "link_url" of settings.json in the storage folder,
// else the built-in one.
std::string link_url_setting(const std::string& option, const SettingsFile& settings);

// The calendar source: the option, else "calendar" of settings.json (when there are
// settings), else auto, which takes the tables for a clock in their years. A bad value is
// reported on one line and auto taken.
CalendarSource calendar_setting(const std::string& option, const SettingsFile* settings, const Date& today,
                                const Reporter& report);

}  // namespace kl

// A calendar run for tests: a fixed clock, a temporary storage folder that is removed
// afterwards, and the real scene built as at start-up.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "app/session.h"
#include "controls/control.h"
#include "images/texts.h"
#include "engine/scene.h"
#include "screen/gen_calendar.h"

namespace kl::test {

// A whole file as bytes; empty when it cannot be read.
inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("kestrilune-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A process environment with nothing set, so that no locale of the test machine leaks in.
inline const char* no_environment(const char*) { return nullptr; }

// A session as the window and the page start one: its first save held until the first
// picture is shown.
inline SessionConfig held_save_config(FixedClock& clock, std::filesystem::path storage) {
    SessionConfig c;
    c.clock = &clock;
    c.storage = std::move(storage);
    c.hold_first_save = true;
    return c;
}

// One run of the calendar. Several runs may share a folder to test restarts. It chooses its
// language as at start-up.
class CalendarRun {
public:
    // `calendar` as the --calendar option: "" takes settings.json, else auto.
    explicit CalendarRun(Date today, std::filesystem::path storage, std::string link_url = "", std::string lang = "",
                         const char* (*env)(const char*) = no_environment, std::string calendar = "")
        : clock_(today) {
        SessionConfig c;
        c.clock = &clock_;
        c.storage = std::move(storage);
        c.link_url = std::move(link_url);
        c.lang = std::move(lang);
        c.env = env;
        c.calendar = std::move(calendar);
        c.reporter = [this](const std::string& line) { reports.push_back(line); };
        session_ = std::make_unique<Session>(std::move(c));
    }

    // Runs scenario lines; fails the test on a bad line.
    void script(const std::string& text) {
        std::string error;
        auto steps = parse_scenario(text, error);
        if (!steps) throw std::runtime_error(error);
        if (!session_->run(*steps, error)) throw std::runtime_error(error);
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) session_->frame();
    }
    // Shows a month (and a page, when given) the way any refresh request does: in one frame.
    void show(int year, int month, int page = -1) {
        shared().year = year;
        shared().month = month;
        if (page >= 0) shared().Show_page = page;
        shared().change = 1;
        frames(1);
    }
    // The first frame's refresh of the start month, then the month asked for.
    void start_then_show(int year, int month) {
        frames(1);
        show(year, month);
        ASSERT_EQ(shared().change, 0);
    }

    Session& session() { return *session_; }
    Scene& scene() { return session_->scene(); }
    SharedState& shared() { return scene().shared; }
    Gen_Calendar& calendar() { return session_->calendar(); }
    Element& el(const std::string& id) {
        Element* e = scene().find(id);
        if (!e) throw std::runtime_error("no element " + id);
        return *e;
    }
    FixedClock& clock() { return clock_; }
    Control& handle() { return dynamic_cast<Control&>(el("Control")); }

    std::vector<std::string> reports;

private:
    FixedClock clock_;
    std::unique_ptr<Session> session_;
};

}  // namespace kl::test

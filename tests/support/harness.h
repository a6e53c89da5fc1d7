// A calendar run for tests: a fixed clock, a temporary storage folder that is removed
// afterwards, and the real scene built as at start-up.
#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "app/session.h"
#include "engine/scene.h"
#include "screen/gen_calendar.h"

namespace kl::test {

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

// One run of the calendar. Several runs may share a folder to test restarts.
class CalendarRun {
public:
    explicit CalendarRun(Date today, std::filesystem::path storage, std::string link_url = "")
        : clock_(today) {
        SessionConfig c;
        c.clock = &clock_;
        c.storage = std::move(storage);
        c.link_url = std::move(link_url);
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

    std::vector<std::string> reports;

private:
    FixedClock clock_;
    std::unique_ptr<Session> session_;
};

}  // namespace kl::test

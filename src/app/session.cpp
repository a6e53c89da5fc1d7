#include "app/session.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/dump.h"
#include "app/startup.h"
#include "engine/services.h"
#include "screen/gen_calendar.h"
#include "state/folder_storage.h"

namespace kl {

std::string link_url_setting(const std::string& option, Storage& storage,
                             const std::function<void(const std::string&)>& report) {
    if (!option.empty()) return option;
    const std::string fallback = Settings{}.link_url;
    if (!storage.exists("settings.json")) return fallback;
    std::string error;
    auto text = storage.read("settings.json", error);
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text || doc.is_discarded() || !doc.is_object()) {
        report("kestrilune: ignoring " + storage.path_of("settings.json").string() + ": not a JSON object");
        return fallback;
    }
    auto it = doc.find("link_url");
    if (it == doc.end()) return fallback;
    if (!it->is_string()) {
        report("kestrilune: ignoring link_url in settings.json: not a text");
        return fallback;
    }
    return it->get<std::string>();
}

Session::Session(SessionConfig config)
    : config_(std::move(config)),
      own_storage_(config_.storage_area ? nullptr : std::make_unique<FolderStorage>(config_.storage)),
      storage_(config_.storage_area ? config_.storage_area : own_storage_.get()),
      browser_(config_.browser) {
    scene_ = std::make_unique<Scene>(Services{config_.clock, storage_, &browser_});
    if (config_.reporter) scene_->reporter = config_.reporter;
    auto report = [this](const std::string& line) { scene_->report(line); };
    scene_->settings.link_url = link_url_setting(config_.link_url, *storage_, report);
    calendar_ = &build_scene(*scene_);
}

Session::~Session() = default;

void Session::frame() {
    scene_->update();
    scene_->draw(last_);
    scene_->end_frame();
}

bool Session::write_dump(const std::filesystem::path& file, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << dump_text(*scene_, *calendar_, last_, browser_.opened);
    out.close();
    if (!out) {
        error = "could not write " + file.string();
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

bool Session::run(const std::vector<ScenarioStep>& steps, std::string& error) {
    using Op = ScenarioStep::Op;
    auto* settable = dynamic_cast<SettableClock*>(config_.clock);
    for (const ScenarioStep& s : steps) {
        if (scene_->quit_requested()) break;
        switch (s.op) {
            case Op::Frame:
                for (int i = 0; i < s.count && !scene_->quit_requested(); ++i) frame();
                break;
            case Op::Press: scene_->press(s.x, s.y); break;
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

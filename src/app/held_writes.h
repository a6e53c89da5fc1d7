// A storage area whose writes wait until released: the first save of a run goes to disk after
// the first frame is on screen, so that its flushes do not hold the window back. What is held
// reads back as written; release writes it in order, and from then on every write goes
// straight through.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/one_line.h"
#include "engine/report.h"
#include "engine/services.h"

namespace kl {

class HeldWrites final : public Storage {
public:
    explicit HeldWrites(Storage& real) : real_(real) {}

    bool exists(std::string_view name) const override { return held(name) != nullptr || real_.exists(name); }
    std::optional<std::string> read(std::string_view name, std::string& error) const override {
        if (const std::string* h = held(name)) return *h;
        return real_.read(name, error);
    }
    std::optional<std::string> read(std::string_view name, std::string& error, bool& denied) const override {
        denied = false;
        if (const std::string* h = held(name)) return *h;
        return real_.read(name, error, denied);
    }
    bool write(std::string_view name, std::string_view data, std::string& error) override {
        if (released_) return real_.write(name, data, error);
        for (auto& [n, d] : held_)
            if (n == name) {
                d = data;
                return true;
            }
        held_.emplace_back(std::string(name), std::string(data));
        return true;
    }
    bool set_aside(std::string_view name, std::string_view new_name, std::string& error) override {
        return real_.set_aside(name, new_name, error);
    }
    std::filesystem::path path_of(std::string_view name) const override { return real_.path_of(name); }

    // Writes what was held; each failure is told to `report` with the file's path.
    void release(const std::function<void(const std::string&)>& report) {
        if (released_) return;
        released_ = true;
        for (const auto& [name, data] : held_) {
            std::string error;
            if (!real_.write(name, data, error))
                report(report_line("could not save ") + one_line(real_.path_of(name).string()) + ": " + one_line(error));
        }
        held_.clear();
    }

private:
    const std::string* held(std::string_view name) const {
        for (const auto& [n, d] : held_)
            if (n == name) return &d;
        return nullptr;
    }

    Storage& real_;
    std::vector<std::pair<std::string, std::string>> held_;
    bool released_ = false;
};

}  // namespace kl

// What the logic needs from the outside world, as interfaces: the clock, the storage
// folder and the system browser. Tests pass fixed or recording versions.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/date.h"

namespace kl {

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date today() const = 0;  // local date
};

// A clock whose date can be fixed from outside (the scenario's "today" line).
class SettableClock : public Clock {
public:
    virtual void set(Date d) = 0;
};

class FixedClock final : public SettableClock {
public:
    explicit FixedClock(Date d) : date_(d) {}
    Date today() const override { return date_; }
    void set(Date d) override { date_ = d; }

private:
    Date date_;
};

// One folder that holds the application's files.
class Storage {
public:
    virtual ~Storage() = default;
    virtual bool exists(std::string_view name) const = 0;
    // Whole-file read; empty optional with `error` set when it cannot be read.
    virtual std::optional<std::string> read(std::string_view name, std::string& error) const = 0;
    // The same, telling a file that is there but may not be read (`denied`: leave it alone)
    // from one that is damaged.
    virtual std::optional<std::string> read(std::string_view name, std::string& error, bool& denied) const {
        denied = false;
        return read(name, error);
    }
    // Whole-file write that never leaves a cut file behind; false with `error` set on failure.
    virtual bool write(std::string_view name, std::string_view data, std::string& error) = 0;
    // Keeps a damaged file aside under a new name; false when it could not.
    virtual bool set_aside(std::string_view name, std::string_view new_name, std::string& error) = 0;
    virtual std::filesystem::path path_of(std::string_view name) const = 0;
};

class Browser {
public:
    virtual ~Browser() = default;
    // Opens the address; false with `error` set when it could not.
    virtual bool open(const std::string& url, std::string& error) = 0;
};

}  // namespace kl

// The local date from the system.
#pragma once

#include <ctime>
#include <optional>

#include "engine/services.h"

namespace kl {

// The system's local date, unless a date has been fixed.
class SystemClock final : public SettableClock {
public:
    void set(Date d) override { fixed_ = d; }
    Date today() const override {
        if (fixed_) return *fixed_;
        std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }

private:
    std::optional<Date> fixed_;
};

}  // namespace kl

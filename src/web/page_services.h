// The clock and the browser of the page.
#pragma once

#include <optional>

#include "engine/services.h"

namespace kl::web {

// The page's local date, unless a date was fixed (the page's "today" setting, a scenario).
class PageClock final : public SettableClock {
public:
    Date today() const override;
    void set(Date d) override { fixed_ = d; }

private:
    std::optional<Date> fixed_;
};

// Opens in a new browser tab what the link button may open (is_openable_url); refuses the rest.
class PageBrowser final : public Browser {
public:
    bool open(const std::string& url, std::string& error) override;
};

}  // namespace kl::web

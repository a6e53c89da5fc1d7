#include "web/page_services.h"

#include "controls/buttons.h"
#include "web/page_calls.h"

namespace kl::web {

Date PageClock::today() const {
    if (fixed_) return *fixed_;
    const int ymd = klj_today();
    return {ymd / 10000, ymd / 100 % 100, ymd % 100};
}

bool PageBrowser::open(const std::string& url, std::string& error) {
    // The desktop's rule, so that an address opens on both or on neither.
    if (!is_openable_url(url)) {
        error = "only http and https addresses are opened";
        return false;
    }
    if (klj_open_url(url.c_str()) == 0) {
        error = "the browser blocked the new window";
        return false;
    }
    return true;
}

}  // namespace kl::web

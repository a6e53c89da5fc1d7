// What a run is configured with besides the saved state, decided by the application at start.
#pragma once

#include <string>

#include "core/calendar_source.h"

namespace kl {

struct Settings {
    std::string link_url;  // the address the link button opens
    CalendarSource calendar = CalendarSource::tables;
};

}  // namespace kl

// What a run is configured with besides the saved state, decided by the application at start.
#pragma once

#include <string>

#include "core/calendar_source.h"
#include "core/language.h"

namespace kl {

struct Settings {
    std::string link_url;  // the address the link button opens
    CalendarSource calendar = CalendarSource::tables;
    Language language = Language::en;  // of every text the run shows
};

}  // namespace kl

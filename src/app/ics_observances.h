// The observances of the second list as iCalendar events beside the label events: one event
// for each, categorised as an observance. The grid's cells do not show them.
#pragma once

#include <vector>

#include "app/ics.h"

namespace kl {

// Adds the observances of `year` to `events`, keeping them in date order (a day's own events first).
void add_observance_events(Language lang, int year, CalendarSource source, std::vector<IcsEvent>& events);

}  // namespace kl

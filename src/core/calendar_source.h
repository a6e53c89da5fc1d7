#pragma once

namespace kl {

// Which calendar the shown months come from: the fixed tables or the computed Burmese calendar.
enum class CalendarSource { tables, computed };

}  // namespace kl

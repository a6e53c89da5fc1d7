// Reports quote what a file, a path or an address holds: this keeps such a quote on one line
// and of bounded length, whatever it holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kl {

// Control characters become \xNN; beyond `limit` bytes the rest becomes "...".
std::string one_line(std::string_view text, std::size_t limit = 400);

}  // namespace kl

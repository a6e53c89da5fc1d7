// Reports quote what a file, a path or an address holds: this keeps such a quote on one line
// and of bounded length, whatever it holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kl {

// Error lines quote at most this much of what they were given.
inline constexpr std::size_t kQuoteLimit = 200;

// Control characters become \xNN; beyond `limit` bytes (cut before a character that UTF-8
// spreads over several bytes) the rest becomes "...".
std::string one_line(std::string_view text, std::size_t limit = kQuoteLimit);

}  // namespace kl

// Scenario scripts: one event or frame command a line, for end-to-end runs without a display.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/element.h"
#include "engine/services.h"

namespace kl {

struct ScenarioStep {
    enum class Op { Frame, Press, Move, Release, Back, Key, Today, Dump, Screenshot } op = Op::Frame;
    int line = 0;
    int count = 1;
    double x = 0, y = 0;
    Key key = Key::Left;
    Date date;
    std::string path;
};

// A script is read whole; one larger than this is refused.
inline constexpr std::size_t kMaxScriptSize = 1024 * 1024;

// The whole script is checked before anything runs; a bad line gives
// "script line N: ..." in `error`.
std::optional<std::vector<ScenarioStep>> parse_scenario(std::string_view text, std::string& error);

}  // namespace kl

// The command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services.h"

namespace kl {

struct Options {
    std::optional<std::filesystem::path> storage;
    std::optional<Date> today;
    std::optional<std::string> link_url;
    std::string calendar;  // "auto", "tables" or "computed"; empty: the setting
    bool fullscreen = false;
    // --size: the window's or the headless canvas's logical size; none: the canvas's 1260 x 720.
    std::optional<std::pair<int, int>> size;
    bool headless = false;
    std::optional<std::filesystem::path> script;
    int frames = 1;
    std::optional<std::filesystem::path> dump;
    std::optional<std::filesystem::path> screenshot;
    std::string lang;  // --lang as given, checked when the language is chosen; empty when not given
    // Terminal commands: "month [YYYY-MM]", "ics [YYYY]", "day [YYYY-MM-DD]" (without an
    // argument: the clock's month, year or day), "days START END" and "find MYANMAR-DATE".
    std::string command;
    std::string command_arg;
    std::string command_arg2;  // the END of "days"
    bool marks = false;
    bool json = false;
};

// "YYYY-MM-DD" with a real calendar date; empty optional otherwise.
std::optional<Date> parse_date(const std::string& text);

// "WxH" with both sides from 200 to 8192; empty optional otherwise.
std::optional<std::pair<int, int>> parse_size(const std::string& text);

// Fills `options`. Returns -1 to go on, or an exit code (0 after --help or --version, 2 on a
// bad command line) with the message to print in `message`.
int parse_options(int argc, const char* const* argv, Options& options, std::string& message);

}  // namespace kl

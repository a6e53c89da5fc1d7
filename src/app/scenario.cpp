/*
 * Turns a scenario script into a list of steps and gives up on the whole script at the first bad
 * line. Each line is split into words at whitespace, the first word selects the operation, and the
 * rest are checked by small strict readers. Blank and comment lines produce no step but are still
 * counted, so the line numbers in steps and errors match the script.
 */
#include "app/scenario.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>

#include "app/options.h"
#include "engine/one_line.h"

namespace kl {

namespace {

// Read in the classic locale, so that "12.5" means the same under any user locale; not every
// standard library has std::from_chars for floating point.
bool parse_number(const std::string& s, double& out) {
    // Stream extraction would skip leading blanks and accept a plus sign, so both are refused
    // beforehand. A minus sign is allowed.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])) || s[0] == '+') return false;
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    in >> out;
    // Reading must stop exactly at the end of the text: "12px" yields 12, but the p left over
    // makes it fail.
    return in && in.peek() == std::char_traits<char>::eof() && std::isfinite(out) && std::fabs(out) <= 1e6;
}

// Zero is a valid count. Trailing characters fail the p == e test, and a number too big for int
// comes back as an error code.
bool parse_count(const std::string& s, int& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc{} && p == e && out >= 0 && out <= 10000000;
}

// Backspace and Escape have no Key of their own: they set `back`, and the Left they return is only
// a filler that makes the result non-empty. Callers must look at `back` before using the key.
std::optional<Key> parse_key(const std::string& name, bool& back) {
    back = false;
    if (name == "Left") return Key::Left;
    if (name == "Right") return Key::Right;
    if (name == "PageUp") return Key::PageUp;
    if (name == "PageDown") return Key::PageDown;
    if (name == "Home") return Key::Home;
    if (name == "Space") return Key::Space;
    if (name == "Backspace" || name == "Escape") {
        back = true;
        return Key::Left;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<ScenarioStep>> parse_scenario(std::string_view text, std::string& error) {
    std::vector<ScenarioStep> steps;
    std::istringstream in{std::string(text)};
    std::string raw;
    int line_no = 0;
    while (std::getline(in, raw)) {
        ++line_no;
        // getline removes only the newline, so a script with Windows line endings would otherwise
        // carry a carriage return into the line quoted in errors.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string t; words >> t;) {
            // Only a # at the start of a word begins a comment, so a file name such as out#1.json
            // stays whole.
            if (t[0] == '#') break;
            w.push_back(t);
        }
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(line_no) + ": " + why + ": " + one_line(raw);
            return std::nullopt;
        };
        ScenarioStep s;
        s.line = line_no;
        const std::string& cmd = w[0];
        std::size_t args = w.size() - 1;
        if (cmd == "frame") {
            s.op = ScenarioStep::Op::Frame;
            // A bare "frame" keeps the step's default count of 1.
            if (args > 1 || (args == 1 && !parse_count(w[1], s.count))) return fail("frame takes one frame count");
        } else if (cmd == "press" || cmd == "move" || cmd == "release") {
            s.op = cmd == "press" ? ScenarioStep::Op::Press
                   : cmd == "move" ? ScenarioStep::Op::Move
                                   : ScenarioStep::Op::Release;
            if (args != 2 || !parse_number(w[1], s.x) || !parse_number(w[2], s.y))
                return fail(cmd + " takes two coordinates X Y");
        } else if (cmd == "back") {
            s.op = ScenarioStep::Op::Back;
            if (args != 0) return fail("back takes nothing");
        } else if (cmd == "key") {
            bool back = false;
            std::optional<Key> k = args == 1 ? parse_key(w[1], back) : std::nullopt;
            if (!k) return fail("key takes one of Left, Right, PageUp, PageDown, Home, Space, Backspace, Escape");
            s.op = back ? ScenarioStep::Op::Back : ScenarioStep::Op::Key;
            s.key = *k;
        } else if (cmd == "today") {
            s.op = ScenarioStep::Op::Today;
            std::optional<Date> d = args == 1 ? parse_date(w[1]) : std::nullopt;
            if (!d) return fail("today takes a date YYYY-MM-DD");
            s.date = *d;
        } else if (cmd == "dump" || cmd == "screenshot") {
            s.op = cmd == "dump" ? ScenarioStep::Op::Dump : ScenarioStep::Op::Screenshot;
            if (args != 1) return fail(cmd + " takes one file name");
            s.path = w[1];
        } else {
            return fail("unknown command \"" + one_line(cmd) + "\"");
        }
        steps.push_back(std::move(s));
    }
    return steps;
}

}  // namespace kl

// The two terminal commands as a user runs them: exit codes, the one-line errors, and colour
// only on a terminal without NO_COLOR.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/month_text.h"
#include "app/terminal.h"
#include "support/harness.h"
#include "terminal_support.h"

namespace kl::test {
namespace {

// The language of the texts, unless a test says otherwise.
constexpr Language lang = Language::en;

// Output and reported errors are kept apart, so a test can require that a refused command printed
// nothing and that a successful one reported nothing.
struct Outcome {
    int code;
    std::string out, err;
};

// Fills Options by hand and calls run_terminal_command in-process, so neither option parsing nor a
// child process takes part. The calendar defaults to "tables", which is what limits the first test
// to 2011-2020.
Outcome command(const std::string& name, const std::string& arg, const std::string& calendar = "tables") {
    Options o;
    o.command = name;
    o.command_arg = arg;
    o.calendar = calendar;
    std::ostringstream out;
    std::string err;
    // One newline is added per report, so counting newlines in err counts the reports. A message
    // with a newline inside it would also fail the one-line checks.
    const auto report = [&err](const std::string& line) { err += line + '\n'; };
    int code = run_terminal_command(o, out, report);
    return {code, out.str(), err};
}

TEST(TerminalCommand, BadArgumentsGiveOneLineAndExit2) {
    const std::pair<const char*, const char*> bad[] = {
        {"month", "2016-4"},  {"month", "2016-13"}, {"month", "April"},  {"month", "2021-01"},
        {"month", "2010-12"}, {"month", "2016-04-01"}, {"ics", "16"},       {"ics", "2021"},
        {"ics", "2010"},      {"ics", "20x6"},      {"ics", "2016-01"},
    };
    for (auto [name, arg] : bad) {
        Outcome r = command(name, arg);
        EXPECT_EQ(r.code, 2) << name << " " << arg;
        EXPECT_EQ(r.out, "") << name << " " << arg;
        EXPECT_TRUE(r.err.starts_with("kestrilune: ")) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // The message has to quote the rejected argument, so the user sees which word was wrong.
        EXPECT_NE(r.err.find(arg), std::string::npos) << r.err;
    }
    // Inside the range the same commands work, at both ends of it.
    for (auto [name, arg] : {std::pair{"month", "2011-01"}, {"month", "2020-12"}, {"ics", "2011"}, {"ics", "2020"}}) {
        Outcome r = command(name, arg);
        EXPECT_EQ(r.code, 0) << name << " " << arg;
        EXPECT_EQ(r.err, "") << name << " " << arg;
        EXPECT_FALSE(r.out.empty()) << name << " " << arg;
    }
}

// The computed calendar holds 1739-2400: every month of it prints, with its lunar days.
TEST(TerminalCommand, ComputedCalendarTakesEveryMonthOf1739To2400) {
    for (auto [name, arg] : {std::pair{"month", "1738-12"}, {"month", "2401-01"}, {"ics", "1738"}, {"ics", "2401"}}) {
        Outcome r = command(name, arg, "computed");
        EXPECT_EQ(r.code, 2) << name << " " << arg;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // The range is given in months even when the command was ics and the argument a year.
        EXPECT_NE(r.err.find("1739-01 to 2400-12"), std::string::npos) << r.err;
    }
    for (auto [name, arg] : {std::pair{"month", "1739-01"}, {"month", "2400-12"}, {"ics", "1739"}, {"ics", "2400"}}) {
        Outcome r = command(name, arg, "computed");
        EXPECT_EQ(r.code, 0) << name << " " << arg;
        EXPECT_EQ(r.err, "") << r.err;
    }
    // June 1975 lies outside the tables' years, so this heading can come only from the computed
    // calendar. It names two lunar months because the Gregorian month covers parts of both.
    Outcome june = command("month", "1975-06", "computed");
    EXPECT_NE(june.out.find("June 1975"), std::string::npos) << june.out;
    EXPECT_NE(june.out.find("Myanmar Era 1337, Kason–Nayon"), std::string::npos) << june.out;
    EXPECT_NE(june.out.find("full"), std::string::npos);
    // A bad choice says so on one line and takes auto: this clock of 2026 is the computed calendar's.
    Options o;
    o.command = "month";
    o.command_arg = "1975-06";
    o.calendar = "lunar";
    o.today = Date{2026, 12, 24};
    std::ostringstream out;
    std::string err;
    const auto report = [&err](const std::string& line) { err += line + '\n'; };
    // Exit 0 shows that auto settled on the computed calendar: the tables would refuse 1975 with
    // exit 2. The bad choice is a warning, not a failure.
    EXPECT_EQ(run_terminal_command(o, out, report), 0);
    EXPECT_EQ(err, "kestrilune: --calendar wants auto, tables or computed, got \"lunar\"; using auto\n");
}

TEST(TerminalCommand, ColourOnlyOnATerminalWithoutNoColor) {
    // The first argument says whether the output is a terminal, the second is the value of
    // NO_COLOR, null when it is unset.
    EXPECT_TRUE(wants_colour(true, nullptr));
    EXPECT_FALSE(wants_colour(true, "1"));
    EXPECT_FALSE(wants_colour(true, ""));  // set, even if empty
    EXPECT_FALSE(wants_colour(false, nullptr));
}

// Runs the executable with its standard output on a pseudo-terminal.
std::string on_terminal(const std::vector<std::string>& args, const char* no_color) {
    int master = -1;
    // The child gets the pseudo-terminal as its standard input, output and error, so the program
    // sees a real terminal and its error text would be read back here too.
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0) return "forkpty failed";
    if (pid == 0) {
        // Set after the fork, so the environment of the test process stays as it was.
        if (no_color) setenv("NO_COLOR", no_color, 1);
        else unsetenv("NO_COLOR");
        std::vector<char*> argv{const_cast<char*>(KL_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(KL_BINARY, argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and stdio buffers copied from
        // the test process, which exit would run and flush a second time.
        _exit(127);
    }
    std::string out;
    char buf[4096];
    // On Linux the read fails with EIO once the child has closed its side, so a negative result is
    // the normal end here. Reading has to come before waitpid: a child that fills the terminal's
    // buffer blocks until someone reads.
    for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    // The terminal turns each line end into CR LF.
    std::string text;
    for (char c : out)
        if (c != '\r') text += c;
    return text;
}

TEST(TerminalCommand, TheExecutableColoursATerminalUnlessNoColorIsSet) {
    // NO_COLOR is removed here, so the missing escapes can only be due to the output not being a
    // terminal.
    Ran piped = run_command("env -u NO_COLOR " + std::string(KL_BINARY) + " month 2016-04 --marks");
    ASSERT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out.find('\033'), std::string::npos);

    std::string coloured = on_terminal({"month", "2016-04", "--marks"}, nullptr);
    EXPECT_NE(coloured.find("\033[31m"), std::string::npos);
    EXPECT_NE(coloured.find("\033[34m"), std::string::npos);
    // Colour may add escape sequences but must not change the text: with them stripped, both
    // outputs are the same bytes.
    EXPECT_EQ(strip_escapes(coloured), piped.out);

    for (const char* value : {"1", ""}) {
        std::string plain = on_terminal({"month", "2016-04", "--marks"}, value);
        EXPECT_EQ(plain, piped.out) << "NO_COLOR=\"" << value << "\"";
    }
    // iCalendar is never coloured.
    EXPECT_EQ(on_terminal({"ics", "2016"}, nullptr).find('\033'), std::string::npos);
}

// The locale alone makes the month Burmese; --lang and settings.json win over it.
TEST(TerminalCommand, MonthSpeaksTheChosenLanguage) {
    TempFolder dir;
    const std::string month = std::string(KL_BINARY) + " month 2016-04 --storage '" + dir.path().string() + "'";
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they are unset; otherwise the machine's
    // own settings could decide the language.
    const std::string burmese_locale = "env -u LC_ALL -u LC_MESSAGES LANG=my_MM.UTF-8 ";
    std::string burmese, english;
    burmese = month_text(Language::my, shown_month(2016, 4), false, false);
    english = month_text(Language::en, shown_month(2016, 4), false, false);
    // If both texts were equal, the comparisons below would pass whatever language was chosen.
    ASSERT_NE(burmese, english);

    struct Case {
        std::string command;
        const std::string* expected;
    } cases[] = {
        {burmese_locale + month, &burmese},
        {"env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 " + month + " --lang my", &burmese},
        {burmese_locale + month + " --lang en", &english},
        {"env -u LC_ALL -u LC_MESSAGES LANG=en_GB.UTF-8 " + month, &english},
    };
    for (const Case& c : cases) {
        Ran r = run_command(c.command);
        EXPECT_EQ(r.status, 0) << c.command;
        EXPECT_EQ(r.out, *c.expected) << c.command;
    }
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command reads it. It is written last because the cases above need a folder
    // without settings.
    std::ofstream(dir.path() / "settings.json") << R"({"language": "en"})";
    EXPECT_EQ(run_command(burmese_locale + month).out, english);
}

}  // namespace
}  // namespace kl::test

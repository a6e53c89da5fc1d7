// The desktop program: wires the command line, the platform and the session together.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <thread>

#include "app/language_choice.h"
#include "app/options.h"
#include "app/scenario.h"
#include "app/session.h"
#include "app/system_clock.h"
#include "app/terminal.h"
#include "engine/one_line.h"
#include "engine/report.h"
#include "platform/frontend.h"
#include "platform/platform.h"
#include "state/folder_storage.h"

namespace {

using namespace kl;

// The one reporter of the run: the command line's, the terminal's, the platform's and the
// session's lines.
const Reporter report = report_to_stderr;

// Every run keeps its files in one folder: --storage, else the user's data folder.
std::optional<std::filesystem::path> storage_folder(const Options& options) {
    if (options.storage) return *options.storage;
    if (auto data = default_storage_folder(process_environment)) return *data;
    report(report_line("no home folder to keep Calendar.dat in: set HOME or use --storage DIR"));
    return std::nullopt;
}

int terminal_command(const Options& options, const std::filesystem::path& folder) {
    FolderStorage storage(folder);
    const SettingsFile settings(storage, report);
    const Language lang = choose_language(options.lang, settings, report, process_environment);
    return run_terminal_command(options, &settings, lang, std::cout, report);
}

// The scenario of --script; empty optional (said) when it cannot be read or parsed.
std::optional<std::vector<ScenarioStep>> read_script(const std::filesystem::path& file) {
    const std::string name = one_line(file.string());
    std::string error;
    bool denied = false;
    std::optional<std::string> text = read_regular_file(file, kMaxScriptSize, error, denied);
    if (!text) {
        report(report_line("cannot read script " + name + ": " + error));
        return std::nullopt;
    }
    auto parsed = parse_scenario(*text, error);
    if (!parsed) report(report_line(name + ": " + error));
    return parsed;
}

std::unique_ptr<Frontend> open_frontend(const Options& options, const char* program, std::string& error) {
    FrontendOptions frontend_options;
    frontend_options.headless = options.headless;
    frontend_options.fullscreen = options.fullscreen;
    frontend_options.images_dir = images_folder(program);
    frontend_options.report = report;
    if (options.size) {
        frontend_options.width = options.size->first;
        frontend_options.height = options.size->second;
    }
    return make_frontend(frontend_options, error);
}

// The calendar on the screen, or headless with its scenario, then the files asked for.
int run_calendar(const Options& options, const std::filesystem::path& folder, const char* program) {
    std::vector<ScenarioStep> steps;
    if (options.script) {
        auto read = read_script(*options.script);
        if (!read) return 2;
        steps = std::move(*read);
    }
    std::string error;
    std::unique_ptr<Frontend> frontend = open_frontend(options, program, error);
    if (!frontend) {
        report(report_line(error));
        return 1;
    }
    std::unique_ptr<Browser> system_browser = options.headless ? nullptr : make_system_browser();

    SystemClock clock;
    if (options.today) clock.set(*options.today);
    SessionConfig config;
    config.clock = &clock;
    config.storage = folder;
    config.link_url = options.link_url.value_or("");
    config.calendar = options.calendar;
    config.browser = system_browser.get();
    config.frontend = frontend.get();
    // A headless run that only draws its picture writes its first save while the picture is
    // drawn and encoded (nothing else reads or writes the folder then); both are done before
    // it ends. With a script, saves keep their order and their failures their exit code.
    const bool save_beside_shot = options.headless && options.screenshot && !options.script;
    config.hold_first_save = !options.headless || save_beside_shot;
    config.lang = options.lang;
    config.reporter = report;
    Session session(config);

    if (options.script && !session.run(steps, error)) {
        report(report_line(error));
        return 1;
    }
    if (options.headless) {
        session.run_frames(options.frames);
    } else {
        session.show(*frontend);
    }
    if (!save_beside_shot) session.release_held_save();
    if (options.dump && !session.write_dump(*options.dump, error)) {
        report(report_line(error));
        return 1;
    }
    if (options.screenshot) {
        std::thread saving;
        if (save_beside_shot) saving = std::thread([&session] { session.release_held_save(); });
        const bool shot = session.write_screenshot(*options.screenshot, error);
        if (saving.joinable()) saving.join();
        if (!shot) {
            report(report_line(error));
            return 1;
        }
    }
    // The back key's save failed: its line is out, the exit says so too.
    return session.scene().quit_requested() && session.scene().last_save_failed() ? 1 : 0;
}

// Parse, then hand over to a terminal command or to the calendar.
int run(int argc, char** argv) {
    Options options;
    std::string message;
    const int code = parse_options(argc, argv, options, message);
    if (code == 0) std::cout << message << '\n';  // --help, --version: the answer, not a report
    if (code > 0) report(message);
    if (code >= 0) return code;
    const std::optional<std::filesystem::path> folder = storage_folder(options);
    if (!folder) return 1;
    if (!options.command.empty()) return terminal_command(options, *folder);
    return run_calendar(options, *folder, argv[0]);
}

// Standard output may be a full disk or a closed pipe: what was written is checked when it is
// flushed and closed, so that a cut month or calendar never ends with 0.
int finish_output(int code) {
    std::cout.flush();
    bool ok = static_cast<bool>(std::cout) && std::fflush(stdout) == 0 && !std::ferror(stdout);
    int err = errno;
    if (std::fclose(stdout) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok) return code;
    report(report_line(std::string("could not write the output: ") + std::strerror(err)));
    return code == 0 ? 1 : code;
}

}  // namespace

int main(int argc, char** argv) { return finish_output(run(argc, argv)); }

// Whole-process figures of the app against bare SDL programs, measured in the same run:
//   - start-up to the first presented frame of the real window, and its peak RSS (both
//     programs preloaded with first_present_exit, which ends them right after that present);
//   - start-up of a headless run that saves its frame as PNG, and its peak RSS;
//   - CPU taken by the open window while idle at 60 fps (utime + stime over some seconds).
//   - loading the program and ending at once (--version), which shows the cost of the
//     libraries the app links besides SDL.
// The programs run alternately, the order swapped every round, and the medians are compared.
//
//   bench_process --app kestrilune --baseline baseline_window --shim libfirst_present_exit.so
//                 [--runs N] [--idle-seconds S] [--xserver-pid PID]
// The window figures need DISPLAY (bench/run.sh starts its own Xvfb).
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

double now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Program {
    std::vector<std::string> argv;
    std::vector<std::string> env;  // NAME=value added to ours
};

// Starts the program with stdout and stderr to /dev/null, or stderr to `err_pipe`.
pid_t start(const Program& p, int err_pipe = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const std::string& e : p.env) putenv(const_cast<char*>(e.c_str()));
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(err_pipe >= 0 ? err_pipe : null, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : p.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

struct Sample {
    double ms = 0;
    double peak_mib = 0;
    int status = 0;
};

Sample run_once(const Program& p) {
    const double t0 = now_ms();
    const pid_t pid = start(p);
    Sample s;
    rusage ru{};
    int status = 0;
    while (wait4(pid, &status, 0, &ru) < 0 && errno == EINTR) {
    }
    s.ms = now_ms() - t0;
    s.peak_mib = static_cast<double>(ru.ru_maxrss) / 1024.0;  // KiB on Linux
    s.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return s;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Row {
    std::string what;
    double app = 0, bare = 0;
    std::string unit;
    double goal_ratio = 0;  // 0: no ratio goal
};
std::vector<Row> g_rows;
std::vector<std::string> g_notes;

// Runs both programs `runs` times each, alternately, and records time and peak memory.
// Goals: start-up within 1.3x, peak memory within 1.5x of the bare program.
void compare(const std::string& what, const Program& app, const Program& bare, int runs, const fs::path& fresh_dir,
             bool goals = true) {
    std::vector<double> app_ms, bare_ms, app_mib, bare_mib;
    auto one = [&](const Program& p, std::vector<double>& ms, std::vector<double>& mib, const char* name) {
        if (!fresh_dir.empty()) {
            fs::remove_all(fresh_dir);
            fs::create_directories(fresh_dir);
        }
        const Sample s = run_once(p);
        if (s.status != 0) {
            std::fprintf(stderr, "bench_process: %s (%s) ended with status %d\n", name, what.c_str(), s.status);
            std::exit(1);
        }
        ms.push_back(s.ms);
        mib.push_back(s.peak_mib);
    };
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            one(app, app_ms, app_mib, "app");
            one(bare, bare_ms, bare_mib, "bare");
        } else {
            one(bare, bare_ms, bare_mib, "bare");
            one(app, app_ms, app_mib, "app");
        }
    }
    g_rows.push_back({what + " start-up", median(app_ms), median(bare_ms), "ms", goals ? 1.3 : 0});
    g_rows.push_back({what + " peak RSS", median(app_mib), median(bare_mib), "MiB", goals ? 1.5 : 0});
}

// utime + stime of a whole process, in seconds.
double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const std::size_t close = line.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return -1;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double rss_mib(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Asks the program to end, then makes it end after 5 s.
void stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 50 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(100 * 1000);
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
}

// Context switches of every thread of a process: each time one went to sleep and was woken.
double wakeups(pid_t pid) {
    double n = 0;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                n += std::atof(line.c_str() + line.find(':') + 1);
    }
    return n;
}

struct Idle {
    std::string first_frame;  // the app's own trace line, if any
    double wakeups_per_second = -1;
    double cpu_percent = -1;
    double server_percent = -1;
    double rss = 0;
};

// Starts the program, waits for its first presented frame (a line on stderr), lets it
// settle, then takes its CPU over `seconds`.
Idle idle_cpu(const Program& p, double seconds, pid_t server, const char* name) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = start(p, fds[1]);
    close(fds[1]);
    std::string seen;
    const double deadline = now_ms() + 20000;
    bool presented = false;
    while (!presented && now_ms() < deadline) {
        pollfd pfd{fds[0], POLLIN, 0};
        if (poll(&pfd, 1, 200) <= 0) continue;
        char buf[512];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<std::size_t>(n));
        const std::size_t at = seen.find("first frame presented");
        presented = at != std::string::npos && seen.find('\n', at) != std::string::npos;  // the whole line
    }
    Idle r;
    if (const std::size_t at = seen.find("first frame presented"); at != std::string::npos)
        r.first_frame = seen.substr(at, seen.find('\n', at) - at);
    if (presented) {
        usleep(1000 * 1000);
        const double w0 = wakeups(pid), c0 = cpu_seconds(pid), s0 = server > 0 ? cpu_seconds(server) : 0, t0 = now_ms();
        usleep(static_cast<useconds_t>(seconds * 1e6));
        const double w1 = wakeups(pid), c1 = cpu_seconds(pid), s1 = server > 0 ? cpu_seconds(server) : 0, t1 = now_ms();
        const double wall = (t1 - t0) / 1e3;
        r.cpu_percent = 100 * (c1 - c0) / wall;
        r.wakeups_per_second = (w1 - w0) / wall;
        if (server > 0) r.server_percent = 100 * (s1 - s0) / wall;
        r.rss = rss_mib(pid);
    } else {
        std::fprintf(stderr, "bench_process: %s showed no first frame; it said: %s\n", name, seen.c_str());
    }
    stop(pid);
    close(fds[0]);
    return r;
}

// Key presses sent through the X server's XTest extension, as a keyboard would send them.
// Loaded at run time, so that the bench needs no X development headers.
class XKeys {
public:
    bool open(const char* display) {
        x11_ = dlopen("libX11.so.6", RTLD_NOW);
        xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11_ || !xtst_) return false;
        auto open_display = reinterpret_cast<void* (*)(const char*)>(dlsym(x11_, "XOpenDisplay"));
        to_code_ = reinterpret_cast<unsigned char (*)(void*, unsigned long)>(dlsym(x11_, "XKeysymToKeycode"));
        flush_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XFlush"));
        close_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XCloseDisplay"));
        key_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst_, "XTestFakeKeyEvent"));
        motion_ = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(xtst_, "XTestFakeMotionEvent"));
        if (!open_display || !to_code_ || !flush_ || !close_ || !key_ || !motion_) return false;
        dpy_ = open_display(display);
        return dpy_ != nullptr;
    }
    ~XKeys() {
        if (dpy_) close_(dpy_);
    }
    void pointer_to(int x, int y) {
        motion_(dpy_, -1, x, y, 0);
        flush_(dpy_);
    }
    void tap(unsigned long keysym) {
        const unsigned code = to_code_(dpy_, keysym);
        key_(dpy_, code, 1, 0);
        key_(dpy_, code, 0, 0);
        flush_(dpy_);
    }

private:
    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    void* dpy_ = nullptr;
    unsigned char (*to_code_)(void*, unsigned long) = nullptr;
    int (*flush_)(void*) = nullptr;
    int (*close_)(void*) = nullptr;
    int (*key_)(void*, unsigned, int, unsigned long) = nullptr;
    int (*motion_)(void*, int, int, int, unsigned long) = nullptr;
};

// The app's trace on stderr, read as it comes: the first frame, then every present's time on
// the monotonic clock.
class TraceReader {
public:
    explicit TraceReader(int fd) : fd_(fd) { fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK); }
    // Reads for up to `ms`; stops early once `done` holds.
    template <class Done>
    bool read_until(double ms, Done done) {
        const double deadline = now_ms() + ms;
        while (!done()) {
            const double left = deadline - now_ms();
            if (left <= 0) return false;
            pollfd pfd{fd_, POLLIN, 0};
            if (poll(&pfd, 1, static_cast<int>(std::min(left, 50.0)) + 1) <= 0) continue;
            char buf[4096];
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0) return done();
            pending_.append(buf, static_cast<std::size_t>(n));
            for (std::size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1)) {
                const std::string line = pending_.substr(0, end);
                if (line.find("first frame presented") != std::string::npos) first_ = true;
                double t = 0;
                if (std::sscanf(line.c_str(), "kestrilune: presented at %lf ms", &t) == 1) presents_.push_back(t);
            }
        }
        return true;
    }
    bool first() const { return first_; }
    // The first present after `t`, or 0.
    double present_after(double t) const {
        for (double p : presents_)
            if (p > t) return p;
        return 0;
    }

private:
    int fd_;
    std::string pending_;
    bool first_ = false;
    std::vector<double> presents_;
};

// Starts the window, then taps Right and Left in turn (a month change each), each at a
// different moment of the 60 Hz tick, and takes the time from sending the key to the present
// that shows it.
std::vector<double> input_latency(const Program& p, const char* display, int taps) {
    std::vector<double> ms;
    XKeys keys;
    if (!keys.open(display)) {
        g_notes.push_back("input to present: skipped (no XTest: libXtst.so.6 or the display)");
        return ms;
    }
    int fds[2];
    if (pipe(fds) != 0) return ms;
    const pid_t pid = start(p, fds[1]);
    close(fds[1]);
    TraceReader trace(fds[0]);
    if (trace.read_until(20000, [&] { return trace.first(); })) {
        keys.pointer_to(960, 540);  // over the window: without a window manager, focus follows it
        trace.read_until(1000, [] { return false; });
        for (int i = 0; i < taps; ++i) {
            // Spread over the tick: 150 ms plus a step that is no whole number of ticks.
            trace.read_until(150 + (i * 7) % 17, [] { return false; });
            const double sent = now_ms();
            keys.tap(i % 2 == 0 ? 0xff53 /* Right */ : 0xff51 /* Left */);
            if (trace.read_until(1000, [&] { return trace.present_after(sent) > 0; }))
                ms.push_back(trace.present_after(sent) - sent);
        }
    }
    stop(pid);
    close(fds[0]);
    return ms;
}

std::string fmt(double v, const std::string& unit) {
    char buf[64];
    std::snprintf(buf, sizeof buf, unit == "%" ? "%.2f %s" : "%.1f %s", v, unit.c_str());
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    std::string app, bare, shim;
    int runs = 15;
    double idle_seconds = 10;
    pid_t server = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--app") app = fs::absolute(v);
        else if (k == "--baseline") bare = fs::absolute(v);
        else if (k == "--shim") shim = fs::absolute(v);
        else if (k == "--runs") runs = std::max(1, std::atoi(v.c_str()));
        else if (k == "--idle-seconds") idle_seconds = std::atof(v.c_str());
        else if (k == "--xserver-pid") server = std::atoi(v.c_str());
        else {
            std::fprintf(stderr, "bench_process: unknown option %s\n", k.c_str());
            return 2;
        }
    }
    if (app.empty() || bare.empty() || shim.empty()) {
        std::fprintf(stderr, "usage: bench_process --app PATH --baseline PATH --shim PATH [--runs N] [--idle-seconds S] [--xserver-pid PID]\n");
        return 2;
    }
    const fs::path work = fs::temp_directory_path() / ("kestrilune-process-bench-" + std::to_string(getpid()));
    const fs::path storage = work / "storage";
    fs::create_directories(storage);
    const std::string preload = "LD_PRELOAD=" + shim;
    // The app's usual start: its own storage folder, a fixed day, no designer PNGs.
    const std::string no_images = "KESTRILUNE_IMAGES=" + (work / "no-images").string();
    const std::vector<std::string> app_args{app, "--storage", storage.string(), "--today", "2016-04-13"};

    const char* display = std::getenv("DISPLAY");
    const bool windowed = display != nullptr && *display != '\0';
    if (windowed) {
        // Once each, not counted: the font cache and the X server warmed alike.
        run_once({app_args, {preload, no_images}});
        run_once({{bare, "window"}, {preload}});
        compare("window", {app_args, {preload, no_images}}, {{bare, "window"}, {preload}}, runs, storage);
        // In Burmese: its own fonts and shaping.
        std::vector<std::string> burmese = app_args;
        burmese.insert(burmese.end(), {"--lang", "my"});
        run_once({burmese, {preload, no_images}});
        compare("window, Burmese", {burmese, {preload, no_images}}, {{bare, "window"}, {preload}}, runs, storage);
    } else {
        g_notes.push_back("no DISPLAY: window figures skipped (bench/run.sh starts an Xvfb)");
    }

    // Headless: the bare program writes the very PNG the app writes, from the app's pixels.
    auto headless_run = [&](const std::string& what, std::vector<std::string> extra) {
        std::vector<std::string> args = app_args;
        args.insert(args.end(), extra.begin(), extra.end());
        const std::string app_png = (work / "app.png").string(), bare_png = (work / "bare.png").string();
        const std::string raw = (work / "picture.raw").string();
        for (const char* a : {"--headless", "--screenshot"}) args.push_back(a);
        args.push_back(app_png);
        run_once({args, {no_images}});
        run_once({{bare, "raw", app_png, raw}, {}});
        compare(what, {args, {no_images}}, {{bare, "headless", bare_png, raw}, {}}, runs, storage);
        std::ifstream a(app_png, std::ios::binary), b(bare_png, std::ios::binary);
        const std::string pa((std::istreambuf_iterator<char>(a)), {}), pb((std::istreambuf_iterator<char>(b)), {});
        if (pa.empty() || pa != pb) {
            std::fprintf(stderr, "bench_process: %s: the bare program's PNG DIFFERS from the app's; no figures\n", what.c_str());
            std::exit(1);
        }
        g_notes.push_back(what + ": bare PNG identical to the app's (" + std::to_string(pa.size()) + " bytes)");
    };
    headless_run("headless", {});
    headless_run("headless, Burmese", {"--lang", "my"});

    if (windowed && idle_seconds > 0) {
        std::vector<std::string> idle_app = app_args;
        const Idle a = idle_cpu({idle_app, {"KESTRILUNE_TRACE=1", no_images}}, idle_seconds, server, "app");
        const Idle b = idle_cpu({{bare, "idle", std::to_string(idle_seconds + 30)}, {}}, idle_seconds, server, "bare");
        g_rows.push_back({"idle CPU", a.cpu_percent, b.cpu_percent, "%", 0});
        g_rows.push_back({"idle wake-ups per second", a.wakeups_per_second, b.wakeups_per_second, "/s", 0});
        if (server > 0) g_rows.push_back({"X server CPU meanwhile", a.server_percent, b.server_percent, "%", 0});
        g_rows.push_back({"RSS while idle", a.rss, b.rss, "MiB", 0});
        char goal[200];
        std::snprintf(goal, sizeof goal, "idle CPU of the app window: %.3f %% of one core over %.0f s (goal <= 0.05 %%) %s",
                      a.cpu_percent, idle_seconds, a.cpu_percent >= 0 && a.cpu_percent <= 0.05 ? "MET" : "MISSED");
        g_notes.push_back(goal);
        std::snprintf(goal, sizeof goal, "idle wake-ups of the app window: %.2f per second (bare window %.2f) (goal <= 2) %s",
                      a.wakeups_per_second, b.wakeups_per_second,
                      a.wakeups_per_second >= 0 && a.wakeups_per_second <= 2 ? "MET" : "MISSED");
        g_notes.push_back(goal);
        if (!a.first_frame.empty()) g_notes.push_back("app's own trace: " + a.first_frame);
    }
    if (windowed) {
        const std::vector<double> lat = input_latency({app_args, {"KESTRILUNE_TRACE=1", no_images}}, display, 41);
        if (!lat.empty()) {
            const double med = median(lat), worst = *std::max_element(lat.begin(), lat.end());
            char goal[200];
            std::snprintf(goal, sizeof goal,
                          "input to present: median %.2f ms, worst %.2f ms over %zu key presses (goal median <= 10 ms) %s",
                          med, worst, lat.size(), med <= 10 ? "MET" : "MISSED");
            g_notes.push_back(goal);
        }
    }
    compare("load only (--version)", {{app, "--version"}, {}}, {{bare, "version"}, {}}, runs, {}, false);
    fs::remove_all(work);

    std::printf("\n%-26s %14s %14s %8s  %s\n", "medians", "app", "bare SDL", "ratio", "goal");
    for (const Row& r : g_rows) {
        const double ratio = r.bare > 0 ? r.app / r.bare : 0;
        std::string goal;
        if (r.goal_ratio > 0) {
            char g[48];
            std::snprintf(g, sizeof g, "<= %.1fx %s", r.goal_ratio, ratio <= r.goal_ratio ? "MET" : "MISSED");
            goal = g;
        }
        std::printf("%-26s %14s %14s %7.2fx  %s\n", r.what.c_str(), fmt(r.app, r.unit).c_str(), fmt(r.bare, r.unit).c_str(), ratio,
                    goal.c_str());
    }
    std::printf("(%d runs of each, alternating)\n", runs);
    for (const std::string& n : g_notes) std::printf("%s\n", n.c_str());
    return 0;
}

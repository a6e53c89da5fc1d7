// The cost of one rebuild + month refresh and of one idle frame of logic, and the heap
// allocations each makes (counted by a replaced operator new).
#include <benchmark/benchmark.h>

#include "counting_new.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>

#include "app/session.h"
#include "app/terminal.h"
#include "goal_reporter.h"
#include "model/computed_labels.h"
#include "screen/gen_calendar.h"


namespace {

struct Fixture {
    explicit Fixture(kl::Date today = {2016, 4, 13}, std::string calendar = "") : clock(today) {
        folder = std::filesystem::temp_directory_path() / "kestrilune-bench";
        std::filesystem::create_directories(folder);
        std::filesystem::remove(folder / "Calendar.dat");
        kl::SessionConfig c;
        c.clock = &clock;
        c.storage = folder;
        c.calendar = std::move(calendar);
        session = std::make_unique<kl::Session>(c);
        session->scene().update();  // first refresh
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
    kl::FixedClock clock;
    std::filesystem::path folder;
    std::unique_ptr<kl::Session> session;
};

// Refreshes of the months `first_year` + 0.. `years` - 1, taken `step` months apart.
void walk_refreshes(benchmark::State& state, Fixture& f, int first_year, int years, int step) {
    kl::Scene& scene = f.session->scene();
    int m = 0;
    long before = kl::bench::allocations();
    for (auto _ : state) {
        scene.shared.year = first_year + (m / 12) % years;
        scene.shared.month = m % 12 + 1;
        scene.shared.change = 1;
        scene.update();
        benchmark::DoNotOptimize(scene.shared.change);
        m += step;
    }
    state.counters["allocs_per_refresh"] =
        benchmark::Counter(static_cast<double>(kl::bench::allocations() - before) / static_cast<double>(state.iterations()));
}

// Walks through all 120 months so that every kind of year is rebuilt.
void BM_RebuildAndRefresh(benchmark::State& state) {
    Fixture f;
    walk_refreshes(state, f, 2011, 10, 1);
}
BENCHMARK(BM_RebuildAndRefresh);

// The same through the computed calendar over 1739-2400; seven months apart, nearly every
// refresh meets another year.
void BM_ComputedRebuildAndRefresh(benchmark::State& state) {
    Fixture f({2026, 12, 24}, "computed");
    walk_refreshes(state, f, kl::model::kComputedFirstYear, kl::model::kComputedLastYear - kl::model::kComputedFirstYear + 1,
                   7);
}
BENCHMARK(BM_ComputedRebuildAndRefresh);

void BM_IdleFrame(benchmark::State& state) {
    Fixture f;
    kl::Scene& scene = f.session->scene();
    long before = kl::bench::allocations();
    for (auto _ : state) {
        scene.update();
        scene.end_frame();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(kl::bench::allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IdleFrame);

// Building the frame's draw list (what the renderer is handed) when nothing changed.
void BM_IdleDrawList(benchmark::State& state) {
    Fixture f;
    kl::Scene& scene = f.session->scene();
    kl::DrawList list;
    for (auto _ : state) {
        scene.draw(list);
        benchmark::DoNotOptimize(list.cmds.data());
    }
}
BENCHMARK(BM_IdleDrawList);

// All that the window does per idle tick besides polling: the session's frame (updates and
// the draw list), then finding the list equal to the one on screen, so nothing is drawn.
void BM_SessionIdleTick(benchmark::State& state) {
    Fixture f;
    for (int i = 0; i < 30; ++i) f.session->frame();  // the menu bars slide to rest first
    kl::DrawList shown = f.session->last_frame();
    long before = kl::bench::allocations();
    for (auto _ : state) {
        f.session->frame();
        bool same = f.session->last_frame() == shown;
        benchmark::DoNotOptimize(same);
    }
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(kl::bench::allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SessionIdleTick);

// The computed calendar's part of a shown month: the 37 days from the Sunday on or before the
// 1st, with their label codes, into fixed arrays.
constexpr int kComputedMonths = (kl::model::kComputedLastYear - kl::model::kComputedFirstYear + 1) * 12;

void compute_month(int index, kl::model::MyanmarDay* days, kl::model::DayCodes* codes) {
    const int first = kl::model::julian_day(kl::model::kComputedFirstYear + index / 12, index % 12 + 1, 1);
    const int grid_first = first - (kl::model::weekday_sat0(first) + 6) % 7;
    kl::model::myanmar_days(grid_first, 37, days);
    kl::model::month_codes(days, 37, codes);
}

// Walks through the months of 1739-2400 so that every month's year facts are worked out anew.
void BM_ComputedMonth(benchmark::State& state) {
    kl::model::MyanmarDay days[37];
    kl::model::DayCodes codes[37];
    int m = 0;
    long before = kl::bench::allocations();
    for (auto _ : state) {
        compute_month(m, days, codes);
        benchmark::DoNotOptimize(codes[36].shown);
        m = (m + 1) % kComputedMonths;
    }
    state.counters["allocs_per_month"] =
        benchmark::Counter(static_cast<double>(kl::bench::allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ComputedMonth);

void BM_AllComputedMonths(benchmark::State& state) {
    kl::model::MyanmarDay days[37];
    kl::model::DayCodes codes[37];
    long before = kl::bench::allocations();
    for (auto _ : state) {
        for (int m = 0; m < kComputedMonths; ++m) {
            compute_month(m, days, codes);
            benchmark::DoNotOptimize(codes[36].shown);
        }
    }
    state.counters["allocs_per_run"] =
        benchmark::Counter(static_cast<double>(kl::bench::allocations() - before) / static_cast<double>(state.iterations()));
    state.SetLabel(std::to_string(kComputedMonths) + " months");
}
BENCHMARK(BM_AllComputedMonths)->Unit(benchmark::kMillisecond);

// Counts what it is given and keeps none of it: the cost of the text, not of a terminal.
class CountingBuf : public std::streambuf {
public:
    long long bytes = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += n;
        return n;
    }
    int_type overflow(int_type c) override {
        ++bytes;
        return c;
    }
};

// "kestrilune days 1739-01-01 2400-12-31 --json": every day of the computed calendar as JSON Lines.
void BM_DaysJsonWholeRange(benchmark::State& state) {
    kl::Options o;
    o.command = "days";
    o.command_arg = std::to_string(kl::model::kComputedFirstYear) + "-01-01";
    o.command_arg2 = std::to_string(kl::model::kComputedLastYear) + "-12-31";
    o.json = true;
    o.calendar = "computed";
    o.today = kl::Date{2026, 1, 1};
    long long bytes = 0;
    for (auto _ : state) {
        CountingBuf buf;
        std::ostream out(&buf);
        std::string err;
        const auto report = [&err](const std::string& line) { err += line; };
        if (kl::run_terminal_command(o, out, report, false) != 0) state.SkipWithError(err.c_str());
        bytes = buf.bytes;
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_DaysJsonWholeRange)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args = kl::bench::with_repetitions(argc, argv, 5);
    int n = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    kl::bench::GoalReporter r;
    benchmark::RunSpecifiedBenchmarks(&r);
    auto goal = [](const char* what, double us, double limit_us, double allocs) {
        if (us <= 0) return;
        std::printf("GOAL %s: %.2f us (goal <= %.0f us), %.2f allocations (goal 0) %s\n", what, us, limit_us, allocs,
                    us <= limit_us && allocs == 0 ? "MET" : "MISSED");
    };
    std::printf("\n");
    goal("rebuild + month refresh", r.micros("BM_RebuildAndRefresh"), 10,
         r.counter("BM_RebuildAndRefresh", "allocs_per_refresh"));
    goal("computed month: cells + refresh", r.micros("BM_ComputedRebuildAndRefresh"), 20,
         r.counter("BM_ComputedRebuildAndRefresh", "allocs_per_refresh"));
    goal("computed month (37 days + labels)", r.micros("BM_ComputedMonth"), 20,
         r.counter("BM_ComputedMonth", "allocs_per_month"));
    if (const double us = r.micros("BM_AllComputedMonths"); us > 0)
        std::printf("GOAL all %d computed months of %d-%d: %.2f ms (goal < 50 ms), %.2f allocations %s\n",
                    kComputedMonths, kl::model::kComputedFirstYear, kl::model::kComputedLastYear, us / 1000, r.counter("BM_AllComputedMonths", "allocs_per_run"),
                    us < 50000 && r.counter("BM_AllComputedMonths", "allocs_per_run") == 0 ? "MET" : "MISSED");
    if (const double us = r.micros("BM_DaysJsonWholeRange"); us > 0)
        std::printf("GOAL days %d-01-01 %d-12-31 --json: %.0f ms (goal < 2000 ms) %s\n", kl::model::kComputedFirstYear,
                    kl::model::kComputedLastYear, us / 1000, us < 2e6 ? "MET" : "MISSED");
    goal("idle frame of logic", r.micros("BM_IdleFrame"), 2, r.counter("BM_IdleFrame", "allocs_per_frame"));
    if (const double us = r.micros("BM_SessionIdleTick"); us > 0)
        std::printf("whole idle tick of the window (frame + unchanged check): %.2f us, %.2f allocations, %.3f %% of a core at 60 fps\n",
                    us, r.counter("BM_SessionIdleTick", "allocs_per_tick"), us * 60 / 1e4);
    benchmark::Shutdown();
    return 0;
}

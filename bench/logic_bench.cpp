// The cost of one rebuild + month refresh and of one idle frame of logic, and the heap
// allocations each makes (counted by a replaced operator new).
#include <benchmark/benchmark.h>

#include "counting_new.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/session.h"
#include "goal_reporter.h"
#include "screen/gen_calendar.h"


namespace {

struct Fixture {
    Fixture() : clock({2016, 4, 13}) {
        folder = std::filesystem::temp_directory_path() / "kestrilune-bench";
        std::filesystem::create_directories(folder);
        std::filesystem::remove(folder / "Calendar.dat");
        kl::SessionConfig c;
        c.clock = &clock;
        c.storage = folder;
        session = std::make_unique<kl::Session>(c);
        session->scene().update();  // first refresh
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
    kl::FixedClock clock;
    std::filesystem::path folder;
    std::unique_ptr<kl::Session> session;
};

// Walks through all 120 months so that every kind of year is rebuilt.
void BM_RebuildAndRefresh(benchmark::State& state) {
    Fixture f;
    kl::Scene& scene = f.session->scene();
    int m = 0;
    long before = kl::bench::allocations();
    for (auto _ : state) {
        scene.shared.year = 2011 + (m / 12) % 10;
        scene.shared.month = m % 12 + 1;
        scene.shared.change = 1;
        scene.update();
        benchmark::DoNotOptimize(scene.shared.change);
        ++m;
    }
    state.counters["allocs_per_refresh"] =
        benchmark::Counter(static_cast<double>(kl::bench::allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RebuildAndRefresh);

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
    goal("idle frame of logic", r.micros("BM_IdleFrame"), 2, r.counter("BM_IdleFrame", "allocs_per_frame"));
    if (const double us = r.micros("BM_SessionIdleTick"); us > 0)
        std::printf("whole idle tick of the window (frame + unchanged check): %.2f us, %.2f allocations, %.3f %% of a core at 60 fps\n",
                    us, r.counter("BM_SessionIdleTick", "allocs_per_tick"), us * 60 / 1e4);
    benchmark::Shutdown();
    return 0;
}

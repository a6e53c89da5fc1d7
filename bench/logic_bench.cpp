// The cost of one rebuild + month refresh and of one idle frame of logic, and the heap
// allocations each makes (counted by a replaced operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/session.h"
#include "screen/gen_calendar.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The counting allocator pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    long before = g_allocations.load();
    for (auto _ : state) {
        scene.shared.year = 2011 + (m / 12) % 10;
        scene.shared.month = m % 12 + 1;
        scene.shared.change = 1;
        scene.update();
        benchmark::DoNotOptimize(scene.shared.change);
        ++m;
    }
    state.counters["allocs_per_refresh"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RebuildAndRefresh);

void BM_IdleFrame(benchmark::State& state) {
    Fixture f;
    kl::Scene& scene = f.session->scene();
    long before = g_allocations.load();
    for (auto _ : state) {
        scene.update();
        scene.end_frame();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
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

}  // namespace

BENCHMARK_MAIN();

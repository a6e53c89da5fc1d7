// Where the app's start-up goes, step by step, in-process: finding and reading the fonts,
// building the scene, painting and packing every strip into the atlas (at the headless
// scale 1 and at the scale of a window on a 1920 x 1080 screen), the window icon. Each is
// one cold step, so every repetition runs it once. Then the headless screenshot's encoding.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/session.h"
#include "platform/atlas.h"
#include "platform/fonts.h"
#include "platform/offscreen.h"
#include "platform/raster.h"
#include "painters/strip_painter.h"
#include "platform/strip_surface.h"
#include "painters/view.h"

namespace {

using namespace kl;
using namespace kl::platform;

std::filesystem::path no_images() { return std::filesystem::temp_directory_path() / "kestrilune-startup-bench-no-images"; }

std::shared_ptr<Fonts> load_fonts() {
    std::string error;
    std::shared_ptr<Fonts> f = Fonts::load(error);
    if (!f) {
        std::fprintf(stderr, "startup_bench: %s\n", error.c_str());
        std::exit(1);
    }
    return f;
}

void BM_FontsLoad(benchmark::State& state) {
    for (auto _ : state) {
        std::shared_ptr<Fonts> f = load_fonts();
        benchmark::DoNotOptimize(f.get());
    }
}
BENCHMARK(BM_FontsLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_SessionCreateAndFirstFrame(benchmark::State& state) {
    FixedClock clock({2016, 4, 13});
    const auto folder = std::filesystem::temp_directory_path() / ("kestrilune-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        SessionConfig c;
        c.clock = &clock;
        c.storage = folder;
        Session session(c);
        session.frame();
        benchmark::DoNotOptimize(session.last_frame().cmds.data());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SessionCreateAndFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The argument is the scale in 45ths: 45 headless, 62 a window on a 1920 x 1080 screen.
void BM_AtlasBuild(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0)) / kScaleSteps;
    std::shared_ptr<Fonts> fonts = load_fonts();
    SurfacePtr surface = make_surface(kCanvasW, kCanvasH);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    double bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        Atlas atlas;
        std::string warnings, error;
        if (!atlas.build(renderer, *fonts, scale, Language::en, no_images(), warnings, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        pages = atlas.pages();
        bytes = static_cast<double>(atlas.page_bytes());
    }
    state.counters["pages"] = pages;
    state.counters["page_MiB"] = bytes / (1024.0 * 1024.0);
    SDL_DestroyRenderer(renderer);
}
BENCHMARK(BM_AtlasBuild)->Arg(45)->Arg(62)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

void BM_PaintIcon(benchmark::State& state) {
    std::shared_ptr<Fonts> fonts = load_fonts();
    for (auto _ : state) {
        SurfacePtr icon = paint_icon(64, *fonts);
        benchmark::DoNotOptimize(icon.get());
    }
}
BENCHMARK(BM_PaintIcon)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The screenshot of a headless run: the month picture, and the backdrop alone (what the
// bare headless program saves), through the same canvas and encoder.
void BM_SavePng(benchmark::State& state) {
    const bool month = state.range(0) != 0;
    DrawList list;
    if (month) {
        FixedClock clock({2016, 4, 13});
        const auto folder = std::filesystem::temp_directory_path() / ("kestrilune-startup-bench-png-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        SessionConfig c;
        c.clock = &clock;
        c.storage = folder;
        Session session(c);
        session.frame();
        list = session.last_frame();
        std::filesystem::remove_all(folder);
    }
    std::string error;
    auto canvas = OffscreenCanvas::create(load_fonts(), no_images(), 1.0, error);
    canvas->draw(list);
    const auto file = std::filesystem::temp_directory_path() / ("kestrilune-startup-bench-" + std::to_string(::getpid()) + ".png");
    for (auto _ : state)
        if (!canvas->save_png(file, error)) state.SkipWithError(error.c_str());
    state.counters["png_KiB"] = static_cast<double>(std::filesystem::file_size(file)) / 1024.0;
    std::filesystem::remove(file);
}
BENCHMARK(BM_SavePng)->ArgName("month")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();

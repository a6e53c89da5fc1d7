// Drawing one idle month frame headless with the platform's FrameRenderer, against a bare
// SDL loop that makes the same picture with the same kind of renderer: the same backdrop
// fills, one SDL_RenderCopy per quad from the same atlas pages with its colour and alpha mod,
// one blit per text from a texture made beforehand. The bare loop knows every rectangle and
// texture in advance, so it is the floor for this picture; the ratio is what the app adds.
#include <benchmark/benchmark.h>

#include "counting_new.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "app/session.h"
#include "images/catalogue.h"
#include "platform/atlas.h"
#include "platform/fonts.h"
#include "platform/frame_renderer.h"
#include "platform/offscreen.h"
#include "painters/palette.h"
#include "platform/raster.h"
#include "painters/view.h"
#include "goal_reporter.h"


namespace {

using namespace kl;
using namespace kl::platform;

// The session's idle frame for 2016-04-13, built once, and the frames of gestures after it:
// April and May at rest (a month change either way), and every frame of the menu sliding in
// and out again.
struct IdleFrame {
    IdleFrame() : clock({2016, 4, 13}) {
        folder = std::filesystem::temp_directory_path() / ("kestrilune-draw-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        SessionConfig c;
        c.clock = &clock;
        c.storage = folder;
        Session session(c);
        for (int i = 0; i < 30; ++i) session.frame();  // the menu bars slide to rest first
        list = session.last_frame();
        session.frame();
        idle = session.last_frame() == list;
        april = session.last_frame();
        session.scene().key(Key::Right);
        for (int i = 0; i < 30; ++i) session.frame();
        may = session.last_frame();
        for (int toggle = 0; toggle < 2; ++toggle) {
            session.scene().press(1220, 697);
            session.scene().release(1220, 697);
            for (int i = 0; i < 60; ++i) {
                session.frame();
                if (!slide.empty() && session.last_frame() == slide.back()) break;
                slide.push_back(session.last_frame());
            }
        }
        // A finger on the grid moving 15 px a frame, ten frames (the handle follows it).
        session.scene().press(600, 300);
        for (int i = 0; i < 10; ++i) {
            session.scene().move(600, 300 + 15 * i);
            session.frame();
            drag.push_back(session.last_frame());
        }
        session.scene().release(600, 435);
        session.frame();
        std::filesystem::remove_all(folder);
        for (const DrawCmd& cmd : list.cmds) (cmd.type == DrawCmd::Type::Quad ? quads : texts)++;
    }
    FixedClock clock;
    std::filesystem::path folder;
    DrawList list, april, may;
    std::vector<DrawList> slide, drag;
    bool idle = false;
    int quads = 0, texts = 0;
};

const IdleFrame& idle_frame() {
    static const IdleFrame f;
    return f;
}


std::shared_ptr<Fonts> fonts() {
    static std::shared_ptr<Fonts> f = [] {
        std::string error;
        std::shared_ptr<Fonts> loaded = Fonts::load(error);
        if (!loaded) {
            std::fprintf(stderr, "draw_bench: %s\n", error.c_str());
            std::exit(1);
        }
        return loaded;
    }();
    return f;
}

// No designer PNGs: every strip is painted, as in a plain install.
std::filesystem::path no_images() { return std::filesystem::temp_directory_path() / "kestrilune-draw-bench-no-images"; }

// A 1260 x 720 surface (times `scale`) with a software renderer on it, as --headless draws.
struct Target {
    explicit Target(int scale = 1) {
        surface = make_surface(kCanvasW * scale, kCanvasH * scale);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "draw_bench: no software renderer: %s\n", SDL_GetError());
            std::exit(1);
        }
    }
    ~Target() { SDL_DestroyRenderer(renderer); }
    SurfacePtr surface;
    SDL_Renderer* renderer = nullptr;
};

struct AppDraw {
    explicit AppDraw(int scale = 1) : target(scale), frames(target.renderer, fonts(), no_images()) {
        SDL_Surface* surface = target.surface.get();
        frames.draw_into([surface] { return surface; });  // as the headless canvas and the window's software path
        std::string error;
        if (!frames.set_view(View::fit(surface->w, surface->h), true, error)) {
            std::fprintf(stderr, "draw_bench: %s\n", error.c_str());
            std::exit(1);
        }
    }
    // The whole frame, as every frame was drawn before drawing only what changed.
    void draw(const DrawList& list) {
        frames.invalidate();
        frames.draw(list, true);
        SDL_RenderPresent(target.renderer);
    }
    Target target;
    FrameRenderer frames;
};

// Every copy of the frame worked out beforehand.
struct BareDraw {
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect src, dst;
        bool whole;  // a text: the whole texture
        Uint8 r, g, b, a;
        SDL_RendererFlip flip;
    };

    explicit BareDraw(const DrawList& list, int scale = 1) : target(scale) {
        std::string warnings, error;
        // The app's own pages, so that both blend the very same pixels.
        if (!atlas.build(target.renderer, *fonts(), scale, Language::en, no_images(), warnings, error)) {
            std::fprintf(stderr, "draw_bench: %s\n", error.c_str());
            std::exit(1);
        }
        // Where every copy lands, with the app's own placement, so that both make one picture.
        const View v = View::fit(target.surface->w, target.surface->h);
        auto px = [](double x) { return static_cast<int>(std::lround(x)); };
        auto channel = [](double x) { return static_cast<Uint8>(std::clamp(static_cast<int>(x), 0, 255)); };
        for (const DrawCmd& c : list.cmds) {
            if (c.type == DrawCmd::Type::Text) {
                const TextCmd& t = list.texts[static_cast<std::size_t>(c.text)];
                int ascent = 0;
                SurfacePtr s(fonts()->render(face_for(FontRole::Sans, t.text), kTextSize * v.scale, t.text, ascent));
                SDL_Texture* tex = SDL_CreateTextureFromSurface(target.renderer, s.get());
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                texts.push_back(tex);
                copies.push_back({tex, {}, {v.left + px(t.x * v.scale), v.top + px(t.y * v.scale), s->w, s->h}, true,
                                  channel(t.color.r), channel(t.color.g), channel(t.color.b), 255, SDL_FLIP_NONE});
                continue;
            }
            const QuadCmd& q = c.quad;
            if (q.opacity <= 0 || q.strip == nullptr || q.sx == 0 || q.sy == 0) continue;
            const AtlasEntry* e = atlas.find(q.strip, q.frame);
            if (e == nullptr) continue;
            const PixelRect at = place_part(v, q, e->lx, e->ly, e->lw, e->lh, e->sw, e->sh);
            const int flip = (q.sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (q.sy < 0 ? SDL_FLIP_VERTICAL : 0);
            SDL_Rect src;
            SDL_Texture* tex = atlas.texture(*e, src);
            copies.push_back({tex, src, {at.x, at.y, at.w, at.h}, false,
                              channel(q.tint.r), channel(q.tint.g), channel(q.tint.b),
                              channel(std::lround(std::min(1.0, q.opacity) * 255)), static_cast<SDL_RendererFlip>(flip)});
        }
        const Backdrop b = backdrop(v);
        canvas = {b.canvas.x, b.canvas.y, b.canvas.w, b.canvas.h};
        grid = {b.grid.x, b.grid.y, b.grid.w, b.grid.h};
    }
    ~BareDraw() {
        for (SDL_Texture* t : texts) SDL_DestroyTexture(t);
    }

    void fill(Rgba c, const SDL_Rect* r) {
        SDL_SetRenderDrawColor(target.renderer, c.r, c.g, c.b, 255);
        r ? SDL_RenderFillRect(target.renderer, r) : SDL_RenderClear(target.renderer);
    }

    void draw() {
        SDL_Renderer* r = target.renderer;
        // The same backdrop: letter-box, dark canvas, light grid band.
        fill(palette::letterbox, nullptr);
        fill(palette::canvas_dark, &canvas);
        fill(palette::canvas_light, &grid);
        for (const Copy& c : copies) {
            SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
            if (!c.whole) SDL_SetTextureAlphaMod(c.texture, c.a);
            if (c.whole)
                SDL_RenderCopy(r, c.texture, nullptr, &c.dst);
            else if (c.flip == SDL_FLIP_NONE)
                SDL_RenderCopy(r, c.texture, &c.src, &c.dst);
            else
                SDL_RenderCopyEx(r, c.texture, &c.src, &c.dst, 0, nullptr, c.flip);
        }
        SDL_RenderPresent(r);
    }

    Target target;
    Atlas atlas;
    std::vector<SDL_Texture*> texts;
    std::vector<Copy> copies;
    SDL_Rect canvas{}, grid{};
};


void BM_AppDrawIdleFrame(benchmark::State& state) {
    const IdleFrame& f = idle_frame();
    AppDraw app;
    app.draw(f.list);  // fills the text cache, as the first frame does
    const long before = kl::bench::allocations();
    for (auto _ : state) app.draw(f.list);
    state.counters["allocs_per_frame"] = static_cast<double>(kl::bench::allocations() - before) / static_cast<double>(state.iterations());
    state.counters["quads"] = f.quads;
    state.counters["texts"] = f.texts;
}
BENCHMARK(BM_AppDrawIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_BareSdlSameFrame(benchmark::State& state) {
    const IdleFrame& f = idle_frame();
    BareDraw bare(f.list);
    bare.draw();
    for (auto _ : state) bare.draw();
    state.counters["copies"] = static_cast<double>(bare.copies.size());
    state.counters["pages"] = bare.atlas.pages();
    // How much of the painted atlas this frame shows: the rest is painted for other months,
    // pages and the menus.
    std::set<std::tuple<SDL_Texture*, int, int>> seen;
    double used = 0, total = 0;
    for (const BareDraw::Copy& c : bare.copies)
        if (!c.whole && seen.insert({c.texture, c.src.x, c.src.y}).second) used += static_cast<double>(c.src.w) * c.src.h;
    for (int i = 0; i < bare.atlas.pages(); ++i) {
        int w = 0, h = 0;
        bare.atlas.page_size(i, w, h);
        total += static_cast<double>(w) * h;
    }
    state.counters["atlas_shown"] = total > 0 ? used / total : 0;
}
BENCHMARK(BM_BareSdlSameFrame)->Unit(benchmark::kMicrosecond);

double thread_cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// Both draws in turn within one loop, so that a busy machine slows both alike; the ratio
// is of the CPU time each took.
void BM_PairedAppOverBare(benchmark::State& state) {
    const IdleFrame& f = idle_frame();
    AppDraw app;
    BareDraw bare(f.list);
    app.draw(f.list);
    bare.draw();
    double app_us = 0, bare_us = 0;
    for (auto _ : state) {
        const double t0 = thread_cpu_us();
        app.draw(f.list);
        const double t1 = thread_cpu_us();
        bare.draw();
        bare_us += thread_cpu_us() - t1;
        app_us += t1 - t0;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["app_us"] = app_us / n;
    state.counters["bare_us"] = bare_us / n;
    state.counters["ratio"] = app_us / bare_us;
}
BENCHMARK(BM_PairedAppOverBare)->Unit(benchmark::kMicrosecond);

// A drawn frame as the window's software path draws it: only what changed since the frame
// before. `whole` draws every frame whole, as before that.
void drawn_frames(benchmark::State& state, const std::vector<const DrawList*>& cycle, bool whole, int scale = 1) {
    AppDraw app(scale);
    for (const DrawList* l : cycle) app.draw(*l);  // every frame painted into the atlas first
    std::size_t i = 0;
    for (auto _ : state) {
        if (whole) app.frames.invalidate();
        app.frames.draw(*cycle[i], true);
        SDL_RenderPresent(app.target.renderer);
        i = (i + 1) % cycle.size();
    }
    state.counters["frames"] = static_cast<double>(cycle.size());
}

void BM_MonthChangeFrame(benchmark::State& state) {
    drawn_frames(state, {&idle_frame().april, &idle_frame().may}, state.range(0) == 1);
}
BENCHMARK(BM_MonthChangeFrame)->Arg(0)->Arg(1)->ArgName("whole")->Unit(benchmark::kMicrosecond);

void BM_MenuSlideFrame(benchmark::State& state) {
    std::vector<const DrawList*> cycle;
    for (const DrawList& l : idle_frame().slide) cycle.push_back(&l);
    drawn_frames(state, cycle, state.range(0) == 1);
}
BENCHMARK(BM_MenuSlideFrame)->Arg(0)->Arg(1)->ArgName("whole")->Unit(benchmark::kMicrosecond);

// What people feel most: the frames while a finger drags the grid, and the menu sliding, at
// scale 1 (1260 x 720) and 3 (3780 x 2160, a phone or a 4K screen).
std::vector<const DrawList*> cycle_of(const std::vector<DrawList>& frames) {
    std::vector<const DrawList*> cycle;
    for (const DrawList& l : frames) cycle.push_back(&l);
    return cycle;
}
void BM_DragFrame(benchmark::State& state) {
    drawn_frames(state, cycle_of(idle_frame().drag), false, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_DragFrame)->Arg(1)->Arg(3)->ArgName("scale")->Unit(benchmark::kMicrosecond);
void BM_MenuSlideAtScale(benchmark::State& state) {
    drawn_frames(state, cycle_of(idle_frame().slide), false, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_MenuSlideAtScale)->Arg(1)->Arg(3)->ArgName("scale")->Unit(benchmark::kMicrosecond);
// The bare SDL loop drawing one frame of the drag whole: what the frame costs without the
// app's work (and without drawing only what changed).
void BM_BareDragFrame(benchmark::State& state) {
    BareDraw bare(idle_frame().drag[5], static_cast<int>(state.range(0)));
    bare.draw();
    for (auto _ : state) bare.draw();
}
BENCHMARK(BM_BareDragFrame)->Arg(1)->Arg(3)->ArgName("scale")->Unit(benchmark::kMicrosecond);
// And one frame of the menu sliding, the menu halfway in.
void BM_BareSlideFrame(benchmark::State& state) {
    const std::vector<DrawList>& slide = idle_frame().slide;
    BareDraw bare(slide[slide.size() / 4], static_cast<int>(state.range(0)));
    bare.draw();
    for (auto _ : state) bare.draw();
}
BENCHMARK(BM_BareSlideFrame)->Arg(1)->Arg(3)->ArgName("scale")->Unit(benchmark::kMicrosecond);

// A frame scaled far past the canvas (the top bar at 1, 4, 20 and 100 times its size) costs
// about one canvas: only its shown part reaches SDL, which would scale the whole of it.
void BM_FrameFarLargerThanTheCanvas(benchmark::State& state) {
    const double k = static_cast<double>(state.range(0));
    DrawList list;
    list.quad({&images::Header, 0, 0, 0, k, k, colors::blue, 1});
    AppDraw app;
    app.draw(list);
    for (auto _ : state) app.draw(list);
}
BENCHMARK(BM_FrameFarLargerThanTheCanvas)->Arg(1)->Arg(4)->Arg(20)->Arg(100)->ArgName("scale")->Unit(benchmark::kMillisecond);

// What the window and the headless canvas do on an idle frame: find it equal to the last
// one drawn, and draw nothing.
void BM_AppUnchangedFrameCheck(benchmark::State& state) {
    const IdleFrame& f = idle_frame();
    DrawList last = f.list;
    for (auto _ : state) {
        bool same = f.list == last;
        benchmark::DoNotOptimize(same);
    }
}
BENCHMARK(BM_AppUnchangedFrameCheck);

// One phone both ways, 390 x 844 upright and 844 x 390 landscape at three pixels a point (the
// same 2.96 million pixels): a month change drawn whole, April and May in turn. The upright
// frame pays for its layout too.
void BM_PhoneMonthChange(benchmark::State& state) {
    const bool upright = state.range(0) == 1;
    std::string error;
    auto canvas = OffscreenCanvas::create(fonts(), no_images(), 3.0, upright ? 390 : 844, upright ? 844 : 390, error);
    if (!canvas) {
        state.SkipWithError(error.c_str());
        return;
    }
    const IdleFrame& f = idle_frame();
    canvas->draw(f.april);  // every frame painted first
    canvas->draw(f.may);
    bool may = false;
    for (auto _ : state) {
        canvas->draw(may ? f.may : f.april);
        may = !may;
    }
}
BENCHMARK(BM_PhoneMonthChange)->Arg(0)->Arg(1)->ArgName("upright")->Unit(benchmark::kMicrosecond);

// The upright layout of a month change alone (April and May 2016 in turn, 390 x 844 at 1 pixel a
// point): the part of an upright frame that a sideways one does not have.
void BM_UprightLayout(benchmark::State& state) {
    std::string error;
    auto canvas = OffscreenCanvas::create(fonts(), no_images(), 1.0, 390, 844, error);
    if (!canvas) {
        state.SkipWithError(error.c_str());
        return;
    }
    const IdleFrame& f = idle_frame();
    canvas->draw(f.april);
    canvas->draw(f.may);
    kl::layout::ViewLayout& l = canvas->view_layout();
    DrawList out;
    bool may = false;
    for (auto _ : state) {
        l.place(may ? f.may : f.april, out);
        benchmark::DoNotOptimize(out.cmds.data());
        may = !may;
    }
}
BENCHMARK(BM_UprightLayout)->Unit(benchmark::kMicrosecond);

// The same two in turn within one loop, as BM_PairedAppOverBare: a shared machine's load
// (its memory traffic above all) moves both alike, and the ratio of their thread CPU times stays.
// At 3 pixels a point (the phone) and at 1 (a window of that size on a desktop screen).
void BM_PhoneMonthChangePaired(benchmark::State& state) {
    std::string error;
    const double scale = static_cast<double>(state.range(0));
    auto sideways = OffscreenCanvas::create(fonts(), no_images(), scale, 844, 390, error);
    auto upright = sideways ? OffscreenCanvas::create(fonts(), no_images(), scale, 390, 844, error) : nullptr;
    if (!upright) {
        state.SkipWithError(error.c_str());
        return;
    }
    const IdleFrame& f = idle_frame();
    for (OffscreenCanvas* c : {sideways.get(), upright.get()}) {
        c->draw(f.april);
        c->draw(f.may);
    }
    bool may = false;
    double side_us = 0, up_us = 0;
    for (auto _ : state) {
        const DrawList& frame = may ? f.may : f.april;
        const double t0 = thread_cpu_us();
        sideways->draw(frame);
        const double t1 = thread_cpu_us();
        upright->draw(frame);
        up_us += thread_cpu_us() - t1;
        side_us += t1 - t0;
        may = !may;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["sideways_us"] = side_us / n;
    state.counters["upright_us"] = up_us / n;
    state.counters["ratio"] = up_us / side_us;
}
BENCHMARK(BM_PhoneMonthChangePaired)->Arg(3)->Arg(1)->ArgName("scale")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args = kl::bench::with_repetitions(argc, argv, 7);
    int n = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;

    const IdleFrame& f = idle_frame();
    {
        AppDraw app;
        BareDraw bare(f.list);
        app.draw(f.list);
        bare.draw();
        const long diff = differing_pixels(app.target.surface.get(), bare.target.surface.get());
        std::printf("idle frame: %d quads, %d texts, %s; bare picture %s (%ld pixels differ)\n", f.quads, f.texts,
                    f.idle ? "unchanged from frame to frame" : "CHANGES between frames", diff == 0 ? "identical" : "DIFFERS",
                    diff);
        std::fflush(stdout);  // before the library's own lines
        // A ratio of two different pictures says nothing.
        if (diff != 0) {
            std::fprintf(stderr, "draw_bench: the bare loop does not make the app's picture; no figures\n");
            return 1;
        }
    }

    kl::bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double app = reporter.micros("BM_AppDrawIdleFrame"), bare = reporter.micros("BM_BareSdlSameFrame");
    if (app > 0 && bare > 0) std::printf("\nseparate runs (medians): app %.0f us, bare SDL %.0f us, %.2fx\n", app, bare, app / bare);
    for (const char* name : {"BM_MonthChangeFrame", "BM_MenuSlideFrame"}) {
        const double changed = reporter.micros(std::string(name) + "/whole:0"), whole = reporter.micros(std::string(name) + "/whole:1");
        if (changed <= 0) continue;
        std::printf("GOAL drawn frame, %s, 1260 x 720 software: %.2f ms (every frame whole: %.2f ms) (goal <= 3 ms) %s\n",
                    std::strcmp(name, "BM_MonthChangeFrame") == 0 ? "month change" : "menu slide", changed / 1000,
                    whole / 1000, changed <= 3000 ? "MET" : "MISSED");
    }
    for (const int scale : {1, 3}) {
        const std::string arg = "/scale:" + std::to_string(scale);
        const double goal_ms = scale == 1 ? 2 : 8;
        for (const char* name : {"BM_DragFrame", "BM_MenuSlideAtScale"}) {
            const bool drag = std::strcmp(name, "BM_DragFrame") == 0;
            const double us = reporter.micros(name + arg);
            const double bare_us = reporter.micros((drag ? "BM_BareDragFrame" : "BM_BareSlideFrame") + arg);
            if (us <= 0) continue;
            std::printf("GOAL %s frame, scale %d (%d x %d): %.2f ms, %.2fx of bare SDL drawing such a frame whole (%.2f ms) (goal <= %.0f ms) %s\n",
                        drag ? "drag" : "menu slide", scale, kCanvasW * scale, kCanvasH * scale, us / 1000,
                        bare_us > 0 ? us / bare_us : 0, bare_us / 1000, goal_ms, us <= goal_ms * 1000 ? "MET" : "MISSED");
        }
    }
    if (const double land = reporter.micros("BM_PhoneMonthChange/upright:0"), up = reporter.micros("BM_PhoneMonthChange/upright:1");
        land > 0 && up > 0)
        std::printf("GOAL upright frame, 390 x 844 x 3 month change: %.2f ms, landscape 844 x 390 x 3: %.2f ms, %.2fx (goal <= 1.00x) %s\n",
                    up / 1000, land / 1000, up / land, up <= land ? "MET" : "MISSED");
    for (const int scale : {3, 1}) {
        const std::string name = "BM_PhoneMonthChangePaired/scale:" + std::to_string(scale);
        if (const double ratio = reporter.counter(name, "ratio"); ratio > 0)
            std::printf("GOAL upright frame at %d pixels a point, paired with sideways: %.2f ms against %.2f ms, ratio %.2fx (goal <= 1.00x) %s\n",
                        scale, reporter.counter(name, "upright_us") / 1000, reporter.counter(name, "sideways_us") / 1000, ratio,
                        ratio <= 1.0 ? "MET" : "MISSED");
    }
    if (const double ratio = reporter.counter("BM_PairedAppOverBare", "ratio"); ratio > 0)
        std::printf("GOAL headless idle frame draw, paired: app %.0f us, bare SDL %.0f us, ratio %.2fx (goal <= 1.20x) %s\n",
                    reporter.counter("BM_PairedAppOverBare", "app_us"), reporter.counter("BM_PairedAppOverBare", "bare_us"),
                    ratio, ratio <= 1.2 ? "MET" : "MISSED");
    benchmark::Shutdown();
    return 0;
}

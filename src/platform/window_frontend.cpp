// The windowed frontend.
//
// Renderer: SDL's direct software path unless a GPU is there. On X11 without a GPU, SDL would
// draw even its software renderer through OpenGL (Mesa's llvmpipe), which costs several times
// the start-up time, memory and idle CPU; so the framebuffer hint is turned off and the
// software renderer is asked for. With a Linux render node (/dev/dri/renderD*) the
// accelerated renderer is tried and kept only when OpenGL reports a real GPU.
// KESTRILUNE_RENDERER=software or =accelerated overrides the choice; KESTRILUNE_TRACE=1 prints
// the renderer and the time to the first presented frame.
//
// The canvas is letter-boxed by the frontend itself rather than by SDL_RenderSetLogicalSize:
// the scale is a whole number of 1/45ths and every quad is placed on whole pixels at its
// painted size, so strips, grid lines and text land 1:1 on screen pixels.
#include "platform/window_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <ctime>

#include <time.h>

#include "engine/report.h"
#include "engine/scene.h"
#include "platform/fonts.h"
#include "platform/frame_renderer.h"
#include "platform/offscreen.h"
#include "platform/pacer.h"
#include "painters/strip_painter.h"
#include "platform/strip_surface.h"
#include "painters/view.h"

// SDL 2.26 opens a D-Bus connection with the video subsystem and never calls dbus_shutdown,
// so libdbus keeps one buffer to the end. Read only by LeakSanitizer builds.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace kl::platform {

bool display_reachable(std::string& error) {
#if defined(__linux__)
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        error = "no display found (DISPLAY and WAYLAND_DISPLAY are unset); run it in a desktop session, or use --headless";
        return false;
    }
#endif
    (void)error;
    return true;
}

namespace {

constexpr Uint32 kSettleMs = 150;  // a resize must rest this long before the strips are repainted
// After this many updates in a row that change nothing on screen, the window sleeps until
// input, the next date, or a pending repaint.
constexpr int kQuietUpdates = 3;
constexpr std::uint32_t kLongestSleepMs = 10 * 60 * 1000;

bool trace_on() {
    const char* v = std::getenv("KESTRILUNE_TRACE");
    return v != nullptr && *v != '\0' && std::strcmp(v, "0") != 0;
}

// Linux exposes a GPU as a render node; without one, "accelerated" means Mesa's llvmpipe.
bool has_render_node() {
#if defined(__linux__)
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

// The OpenGL renderers report what actually draws; a software rasteriser is no GPU.
bool renders_on_gpu(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return true;
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
    if (name == nullptr) return false;
    const std::string s(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software", "SwiftShader"})
        if (s.find(soft) != std::string::npos) return false;
    return true;
}

enum class RendererMode { Auto, Software, Accelerated };

RendererMode renderer_mode() {
    const char* v = std::getenv("KESTRILUNE_RENDERER");
    if (v == nullptr) return RendererMode::Auto;
    if (std::strcmp(v, "software") == 0) return RendererMode::Software;
    if (std::strcmp(v, "accelerated") == 0) return RendererMode::Accelerated;
    return RendererMode::Auto;
}

class WindowFrontend final : public Frontend {
public:
    WindowFrontend(std::shared_ptr<Fonts> fonts, std::filesystem::path images_dir, std::uint64_t start, Reporter report)
        : fonts_(std::move(fonts)), images_dir_(std::move(images_dir)), start_(start), report_(std::move(report)) {}

    ~WindowFrontend() override {
        shots_.reset();
        frames_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();  // the window owns SDL; this also closes its D-Bus connection
    }

    bool open(const FrontendOptions& options, std::string& error) {
        const RendererMode mode = renderer_mode();
        bool accelerated = mode == RendererMode::Accelerated || (mode == RendererMode::Auto && has_render_node());
        // Without a GPU, SDL would route even its software renderer through OpenGL (llvmpipe):
        // slower to start, several times the memory and the idle CPU.
        if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // libX11 parses the locale's whole Compose table (thousands of lines, read a byte at a
        // time) when SDL opens its input method; the calendar takes no typed text, so it gets an
        // empty table. Only for this call: a browser opened later keeps the user's table.
        const bool skip_compose = std::getenv("XCOMPOSEFILE") == nullptr;
        if (skip_compose) setenv("XCOMPOSEFILE", "/dev/null", 0);
        const int video = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (skip_compose) unsetenv("XCOMPOSEFILE");
        if (video != 0) {
            error = std::string("cannot open a window (") + SDL_GetError() + "); run it in a desktop session, or use --headless";
            return false;
        }
        if (!create_window(options, error)) return false;
        if (accelerated) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
            if (renderer_ && mode == RendererMode::Auto && !renders_on_gpu(renderer_)) {
                // A render node without a real GPU behind it: take the direct software path.
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
                SDL_DestroyWindow(window_);
                window_ = nullptr;
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
                if (!create_window(options, error)) return false;
            }
        }
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        if (trace_) report_(report_line(std::string("renderer ") + info.name));
        if (SurfacePtr icon = paint_icon(64, *fonts_)) SDL_SetWindowIcon(window_, icon.get());
        frames_ = std::make_unique<FrameRenderer>(renderer_, fonts_, images_dir_);
        frames_->set_reporter(report_);
        if (software_) frames_->draw_into([this] { return SDL_GetWindowSurface(window_); });
        return relayout(true, error);
    }

    bool poll(Scene& scene) override {
        // The event that woke the loop comes first.
        if (held_ && !handle(scene, woke_)) return false;
        held_ = false;
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            if (!handle(scene, ev)) return false;
        return true;
    }

    // False when the window was closed.
    bool handle(Scene& scene, const SDL_Event& ev) {
        {
            switch (ev.type) {
                case SDL_QUIT: return false;
                case SDL_WINDOWEVENT: window_event(ev.window); break;
                case SDL_RENDER_TARGETS_RESET: dirty_ = true; break;
                case SDL_RENDER_DEVICE_RESET: {
                    frames_->drop_textures();
                    std::string error;
                    if (!relayout(true, error)) report_(report_line(error));
                    break;
                }
                case SDL_MOUSEBUTTONDOWN:
                    // Touches arrive as finger events; SDL's mouse copies of them are dropped.
                    if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                        press(scene, ev.button.x, ev.button.y);
                    break;
                case SDL_MOUSEMOTION:
                    if (ev.motion.which != SDL_TOUCH_MOUSEID) move(scene, ev.motion.x, ev.motion.y);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                        release(scene, ev.button.x, ev.button.y);
                    break;
                case SDL_FINGERDOWN:
                    if (finger_ < 0) {
                        finger_ = static_cast<long long>(ev.tfinger.fingerId);
                        press(scene, ev.tfinger.x * points_w_, ev.tfinger.y * points_h_);
                    }
                    break;
                case SDL_FINGERMOTION:
                    if (static_cast<long long>(ev.tfinger.fingerId) == finger_)
                        move(scene, ev.tfinger.x * points_w_, ev.tfinger.y * points_h_);
                    break;
                case SDL_FINGERUP:
                    if (static_cast<long long>(ev.tfinger.fingerId) == finger_) {
                        release(scene, ev.tfinger.x * points_w_, ev.tfinger.y * points_h_);
                        finger_ = -1;
                    }
                    break;
                case SDL_KEYDOWN: key(scene, ev.key); break;
                default: break;
            }
        }
        return true;
    }

    // The window keeps what it shows: a frame unchanged, or changed in nothing visible, is on
    // the output as it is.
    bool present(const DrawList& frame) override {
        if (rebuild_at_ != 0 && SDL_TICKS_PASSED(SDL_GetTicks(), rebuild_at_)) {
            rebuild_at_ = 0;
            std::string error;
            if (repaint_upright_) frames_->drop_textures();
            repaint_upright_ = false;
            if (!frames_->set_view(frames_->view(), true, error)) report_(report_line(error));
            dirty_ = true;
        }
        // An idle calendar shows the same picture for minutes: draw nothing then.
        if (!dirty_ && presented_ && frame == last_) {
            ++quiet_;
            return true;
        }
        quiet_ = 0;
        if (dirty_) frames_->invalidate();
        // The software renderer draws into the window surface, which keeps its pixels: only
        // the changed rectangles are drawn and sent. A GPU back buffer is drawn whole.
        const DrawList* shown = &frame;
        if (layout_.portrait()) {
            layout_.place(frame, placed_);
            shown = &placed_;
        }
        const std::vector<SDL_Rect>& changed = frames_->draw(*shown, software_);
        last_ = frame;
        dirty_ = false;
        if (changed.empty()) return true;  // nothing visible changed: nothing to present
        if (software_) {
            SDL_RenderFlush(renderer_);
            SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
        } else {
            SDL_RenderPresent(renderer_);
        }
        if (trace_) trace_present();
        presented_ = true;
        return true;
    }

    bool screenshot(const DrawList& frame, const std::filesystem::path& file, std::string& error) override {
        // At the window's logical size: a twin drawing off-screen at scale 1.
        const int w = static_cast<int>(std::lround(points_w_)), h = static_cast<int>(std::lround(points_h_));
        if (shots_ && (shot_w_ != w || shot_h_ != h)) shots_.reset();
        if (!shots_) shots_ = OffscreenCanvas::create(fonts_, images_dir_, 1.0, w, h, error);
        shot_w_ = w;
        shot_h_ = h;
        if (!shots_) return false;
        shots_->draw(frame);
        return shots_->save_png(file, error);
    }

    // Nothing moves: no update until something may change what is shown. Else one update in
    // each 1/60 s, at once for input.
    void wait_next_frame() override {
        if (quiet_ < kQuietUpdates) {
            held_ = pacer_.wait_for_input(woke_);
            return;
        }
        frames_->drop_layer();  // nothing moves now: its memory goes back
        std::uint32_t ms = ms_to_next_date(std::time(nullptr), kLongestSleepMs);
        if (rebuild_at_ != 0) {
            const Sint32 left = static_cast<Sint32>(rebuild_at_ - SDL_GetTicks());
            ms = std::min<std::uint32_t>(ms, static_cast<std::uint32_t>(std::max<Sint32>(left, 1)));
        }
        held_ = pacer_.sleep_for_input(woke_, ms);
        if (held_) quiet_ = 0;
    }
    const layout::ViewLayout* view_layout() const override { return &layout_; }

private:
    // The first present against the start, and every present on the monotonic clock, for
    // measuring how soon input shows.
    void trace_present() {
        if (!presented_) {
            const double ms = (SDL_GetPerformanceCounter() - start_) * 1000.0 / SDL_GetPerformanceFrequency();
            std::ostringstream line;  // the number as a stream writes it, which the benchmarks read
            line << "first frame presented " << ms << " ms after the frontend started";
            report_(report_line(line.str()));
        }
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        char at[64];
        std::snprintf(at, sizeof at, "presented at %.3f ms",
                      static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6);
        report_(report_line(at));
    }

    bool create_window(const FrontendOptions& options, std::string& error) {
        SDL_Rect usable{0, 0, 1600, 900};
        SDL_GetDisplayUsableBounds(0, &usable);
        // Most of the display, never more than one and a half times the canvas.
        const double fit = std::min({usable.w * 0.92 / kCanvasW, usable.h * 0.92 / kCanvasH, 1.5});
        const double scale = std::max(1, static_cast<int>(fit * kScaleSteps)) / static_cast<double>(kScaleSteps);
        int w = static_cast<int>(std::lround(kCanvasW * scale)), h = static_cast<int>(std::lround(kCanvasH * scale));
        // An upright display (a phone, a portrait monitor) gets an upright window of its shape,
        // which the upright view fills, rather than a letterboxed landscape strip.
        if (usable.h > usable.w) {
            w = static_cast<int>(std::lround(usable.w * 0.92));
            h = static_cast<int>(std::lround(usable.h * 0.92));
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, cw = w, ch = h;
        if (options.width > 0 && options.height > 0) {
            cw = options.width;
            ch = options.height;
        }
        if (options.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            // Already the display's size and place, so that a session without a window
            // manager (a kiosk device) also shows the whole canvas.
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(0, &bounds) == 0) {
                x = bounds.x;
                y = bounds.y;
                cw = bounds.w;
                ch = bounds.h;
            }
        }
        window_ = SDL_CreateWindow("Kestrilune", x, y, cw, ch, flags);
        if (!window_) {
            error = std::string("cannot open a window (") + SDL_GetError() + "); run it in a desktop session, or use --headless";
            return false;
        }
        // Small enough for an upright window as well as a landscape one.
        SDL_SetWindowMinimumSize(window_, 200, 200);
        return true;
    }

    // Recomputes where the canvas lies; repaints the strips at once or after the resize rests.
    bool relayout(bool paint_now, std::string& error) {
        int ow = 0, oh = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ow <= 0 || oh <= 0) return true;  // minimised: keep what there is
        out_per_point_x_ = ww > 0 ? static_cast<double>(ow) / ww : 1;
        out_per_point_y_ = wh > 0 ? static_cast<double>(oh) / wh : 1;
        out_w_ = ow;
        out_h_ = oh;
        points_w_ = ww > 0 ? ww : ow;
        points_h_ = wh > 0 ? wh : oh;
        View view = View::fit(ow, oh);
        const double ppx = out_per_point_x_;
        layout_ = layout::ViewLayout::make(points_w_, points_h_,
                                           {view.scale / ppx, view.scale / out_per_point_y_, view.left / ppx,
                                            view.top / out_per_point_y_});
        layout_.set_pixel_scale(ppx);
        if (layout_.portrait()) {
            view = View::upright(points_w_, points_h_, ppx, layout_.band_top(), layout_.band_bottom());
            // Every size passed while resizing painted its own cells: they go once it rests.
            if (!paint_now) {
                repaint_upright_ = true;
                rebuild_at_ = SDL_GetTicks() + kSettleMs;
                if (rebuild_at_ == 0) rebuild_at_ = 1;
            }
        }
        dirty_ = true;
        if (!frames_->painted_for(view.scale) && !paint_now) {
            rebuild_at_ = SDL_GetTicks() + kSettleMs;
            if (rebuild_at_ == 0) rebuild_at_ = 1;
        }
        return frames_->set_view(view, paint_now, error);
    }

    void window_event(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                std::string error;
                if (!relayout(false, error)) report_(report_line(error));
                break;
            }
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: dirty_ = true; break;
            default: break;
        }
    }

    void key(Scene& scene, const SDL_KeyboardEvent& k) {
        const SDL_Keycode sym = k.keysym.sym;
        const bool repeat = k.repeat != 0;
        if (sym == SDLK_BACKSPACE || sym == SDLK_ESCAPE || sym == SDLK_AC_BACK || k.keysym.scancode == SDL_SCANCODE_AC_BACK) {
            if (!repeat) scene.set_back_down(true);
            return;
        }
        switch (sym) {
            case SDLK_LEFT: scene.key(Key::Left); break;
            case SDLK_RIGHT: scene.key(Key::Right); break;
            case SDLK_PAGEUP: scene.key(Key::PageUp); break;
            case SDLK_PAGEDOWN: scene.key(Key::PageDown); break;
            case SDLK_HOME:
                if (!repeat) scene.key(Key::Home);
                break;
            case SDLK_SPACE:
                if (!repeat) scene.key(Key::Space);
                break;
            case SDLK_F11:
                if (!repeat) {
                    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                break;
            default: break;
        }
    }

    // Window points onto the canvas, through the layout of the picture under them.
    void press(Scene& scene, double x, double y) {
        const layout::Point p = layout_.press(x, y);
        scene.press(p.x, p.y);
    }
    void move(Scene& scene, double x, double y) {
        const layout::Point p = layout_.move(x, y);
        scene.move(p.x, p.y);
    }
    void release(Scene& scene, double x, double y) {
        const layout::Point p = layout_.release(x, y);
        scene.release(p.x, p.y);
    }

    std::shared_ptr<Fonts> fonts_;
    std::filesystem::path images_dir_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frames_;
    std::unique_ptr<OffscreenCanvas> shots_;
    FramePacer pacer_;
    SDL_Event woke_{};
    bool held_ = false;  // woke_ is yet to be handled
    int quiet_ = 0;      // updates in a row that left the picture as it was
    DrawList last_;
    bool presented_ = false;
    bool dirty_ = true;
    bool software_ = false;
    const bool trace_ = trace_on();
    Uint32 rebuild_at_ = 0;
    long long finger_ = -1;
    double out_per_point_x_ = 1, out_per_point_y_ = 1;
    int out_w_ = kCanvasW, out_h_ = kCanvasH;
    double points_w_ = kCanvasW, points_h_ = kCanvasH;
    layout::ViewLayout layout_;
    DrawList placed_;
    bool repaint_upright_ = false;  // the upright strips of the sizes passed while resizing go
    int shot_w_ = 0, shot_h_ = 0;
    std::uint64_t start_;
    Reporter report_;
};

}  // namespace

std::unique_ptr<Frontend> make_window_frontend(const FrontendOptions& options, std::string& error) {
    if (!display_reachable(error)) return nullptr;
    const std::uint64_t start = SDL_GetPerformanceCounter();
    std::shared_ptr<Fonts> fonts = Fonts::load(error);
    if (!fonts) return nullptr;
    SDL_SetHint(SDL_HINT_APP_NAME, "Kestrilune");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    auto frontend = std::make_unique<WindowFrontend>(std::move(fonts), options.images_dir, start, options.report);
    if (!frontend->open(options, error)) return nullptr;
    return frontend;
}

}  // namespace kl::platform

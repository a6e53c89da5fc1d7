// The bare SDL programs the whole application is measured against.
//   baseline_window window           the window and renderer the app picks, cleared and presented once
//   baseline_window idle SECONDS     that window presenting one cleared frame, then waiting for input
//   baseline_window headless OUT.png [PICTURE.raw]
//                                    a software renderer on a 1260 x 720 surface, filled (or given
//                                    the app's pixels) and saved as PNG as the app saves it
//   baseline_window raw IN.png OUT.raw  a PNG's pixels as a raw file for `headless`
//   baseline_window version          prints a line and ends: the cost of loading the program alone
// The window follows the app's choices: the same hints, the same size rule, the direct
// software path when there is no GPU render node.
#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kCanvasW = 1260, kCanvasH = 720, kScaleSteps = 45;

int fail(const char* what) {
    std::fprintf(stderr, "baseline_window: %s: %s\n", what, SDL_GetError());
    return 1;
}

bool has_render_node() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

bool open_window(Window& w) {
    SDL_SetHint(SDL_HINT_APP_NAME, "Kestrilune");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    const bool accelerated = has_render_node();
    if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    SDL_Rect usable{0, 0, 1600, 900};
    SDL_GetDisplayUsableBounds(0, &usable);
    const double fit = std::min({usable.w * 0.92 / kCanvasW, usable.h * 0.92 / kCanvasH, 1.5});
    const double scale = std::max(1, static_cast<int>(fit * kScaleSteps)) / static_cast<double>(kScaleSteps);
    w.window = SDL_CreateWindow("Kestrilune", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                static_cast<int>(std::lround(kCanvasW * scale)), static_cast<int>(std::lround(kCanvasH * scale)),
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) return false;
    w.renderer = SDL_CreateRenderer(w.window, -1, accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
    return w.renderer != nullptr;
}

void clear(SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 0x0E, 0x11, 0x17, 255);
    SDL_RenderClear(r);
}

int run_window() {
    Window w;
    if (!open_window(w)) return fail("window");
    clear(w.renderer);
    SDL_RenderPresent(w.renderer);
    SDL_DestroyRenderer(w.renderer);
    SDL_DestroyWindow(w.window);
    SDL_Quit();
    return 0;
}

// The floor of an idle window: one presented frame, then blocked in SDL's wait until input
// (or the end), as a window with nothing to show anew can be.
int run_idle(double seconds) {
    Window w;
    if (!open_window(w)) return fail("window");
    clear(w.renderer);
    SDL_RenderPresent(w.renderer);
    std::fprintf(stderr, "baseline_window: first frame presented\n");
    const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(seconds * 1000);
    for (;;) {
        const Sint32 left = static_cast<Sint32>(end - SDL_GetTicks());
        if (left <= 0) break;
        SDL_Event ev;
        if (SDL_WaitEventTimeout(&ev, left) == 1 && ev.type == SDL_QUIT) break;
    }
    SDL_DestroyRenderer(w.renderer);
    SDL_DestroyWindow(w.window);
    SDL_Quit();
    return 0;
}

// The cheapest libpng write of the same picture: zlib's fastest level, no row filters, RGB,
// as the app saves its screenshots.
bool save_png(SDL_Surface* s, const char* file) {
    std::FILE* f = std::fopen(file, "wb");
    if (f == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(static_cast<std::size_t>(s->w) * 3);
    bool ok = info != nullptr && setjmp(png_jmpbuf(png)) == 0;
    if (ok) {
        png_init_io(png, f);
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_IHDR(png, info, static_cast<png_uint_32>(s->w), static_cast<png_uint_32>(s->h), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < s->h; ++y) {
            const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(src[x] >> 16);
                row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
                row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(src[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0 && ok;
}

// The same picture as the app's: its pixels read from a raw file (0xAARRGGBB words, row by
// row), put on a software renderer's surface and saved; without one, a plain fill.
int run_headless(const char* file, const char* raw) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kCanvasW, kCanvasH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) return fail("software renderer");
    clear(r);
    SDL_SetRenderDrawColor(r, 0xEE, 0xF1, 0xF6, 255);
    const SDL_Rect grid{0, 135, kCanvasW, 540};
    SDL_RenderFillRect(r, &grid);
    SDL_RenderPresent(r);
    if (raw != nullptr) {
        std::FILE* in = std::fopen(raw, "rb");
        bool ok = in != nullptr;
        for (int y = 0; ok && y < s->h; ++y)
            ok = std::fread(static_cast<Uint8*>(s->pixels) + y * s->pitch, 4, static_cast<std::size_t>(s->w), in) ==
                 static_cast<std::size_t>(s->w);
        if (in != nullptr) std::fclose(in);
        if (!ok) return fail("picture");
    }
    if (!save_png(s, file)) return fail("save");
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return 0;
}

// A PNG's pixels as a raw file for `headless` (not timed: the bench makes it once).
int run_raw(const char* png_file, const char* raw) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, png_file)) return fail("read png");
    image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
    std::vector<png_byte> px(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, px.data(), 0, nullptr)) return fail("decode png");
    std::FILE* out = std::fopen(raw, "wb");
    const bool ok = out != nullptr && std::fwrite(px.data(), 1, px.size(), out) == px.size();
    if (out != nullptr && std::fclose(out) != 0) return fail("write raw");
    return ok ? 0 : fail("write raw");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "window" && argc == 2) return run_window();
    if (mode == "idle" && argc == 3) return run_idle(std::atof(argv[2]));
    if (mode == "headless" && (argc == 3 || argc == 4)) return run_headless(argv[2], argc == 4 ? argv[3] : nullptr);
    if (mode == "raw" && argc == 4) return run_raw(argv[2], argv[3]);
    if (mode == "version" && argc == 2) {
        SDL_version v;
        SDL_GetVersion(&v);
        std::printf("baseline_window, SDL %d.%d.%d\n", v.major, v.minor, v.patch);
        return 0;
    }
    std::fprintf(stderr, "usage: baseline_window window | idle SECONDS | headless OUT.png [PICTURE.raw] | raw IN.png OUT.raw | version\n");
    return 2;
}

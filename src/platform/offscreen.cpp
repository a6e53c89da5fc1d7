#include "platform/offscreen.h"

#include <SDL.h>
#include <png.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/one_line.h"
#include "platform/cpu_features.h"
#include "platform/frame_renderer.h"
#include "platform/raster.h"
#include "painters/view.h"

namespace kl::platform {

Rgb Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0};
    std::uint32_t p = argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

namespace {

struct PngFile {
    std::FILE* f = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngFile() {
        png_destroy_write_struct(&png, &info);
        if (f != nullptr) std::fclose(f);
    }
};

#if defined(KL_X86_PATHS)
// Four pixels at a time: made opaque in place, their RGB bytes out. Each store writes four
// bytes past the twelve it fills, which the next overwrites (the row has room for the last).
__attribute__((target("ssse3"))) int opaque_rgb_ssse3(std::uint32_t* src, png_byte* d, int n) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        const __m128i p = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), alpha);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(src + x), p);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 3 * x), _mm_shuffle_epi8(p, order));
    }
    return x;
}
#endif

// A row of the surface as PNG bytes: RGB, the surface's pixels made opaque as they go (as
// picture() shows them), or RGBA as they are.
void png_row(std::uint32_t* src, png_byte* d, int n, bool opaque) {
    int x = 0;
#if defined(KL_X86_PATHS)
    if (opaque && kHasSsse3) x = opaque_rgb_ssse3(src, d, n);
#endif
    for (d += (opaque ? 3 : 4) * x; x < n; ++x) {
        const std::uint32_t p = src[x];
        if (opaque) src[x] = p | 0xFF000000u;
        *d++ = static_cast<png_byte>(p >> 16);
        *d++ = static_cast<png_byte>(p >> 8);
        *d++ = static_cast<png_byte>(p);
        if (!opaque) *d++ = static_cast<png_byte>(p >> 24);
    }
}

// libpng directly: zlib's fastest level, no row filters: the same pixels in a fraction of the
// time IMG_SavePNG's defaults take. Rows go out as they are, ARGB turned into RGB(A).
// `rows_ready(y)` returns once the rows above `y` are final (at once when null).
bool write_png(SDL_Surface* s, bool opaque, const std::filesystem::path& file, std::string& error,
               const std::function<void(int)>& rows_ready = nullptr) {
    PngFile out;
    out.f = std::fopen(file.string().c_str(), "wb");
    if (out.f == nullptr) {
        error = "could not write " + one_line(file.string()) + ": " + std::strerror(errno);
        return false;
    }
    // libpng's own handlers print to stderr; the one line is the caller's, with errno's reason.
    out.png = png_create_write_struct(
        PNG_LIBPNG_VER_STRING, nullptr, [](png_structp png, png_const_charp) { png_longjmp(png, 1); },
        [](png_structp, png_const_charp) {});
    if (out.png != nullptr) out.info = png_create_info_struct(out.png);
    if (out.info == nullptr) {
        error = "could not write " + one_line(file.string()) + ": out of memory";
        return false;
    }
    const int channels = opaque ? 3 : 4;
    std::vector<png_byte> row(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(channels) + 16);
    if (setjmp(png_jmpbuf(out.png))) {
        error = "could not write " + one_line(file.string()) + ": " + std::strerror(errno);
        return false;
    }
    png_init_io(out.png, out.f);
    png_set_compression_level(out.png, 1);
    // Choosing a filter per row costs more than zlib itself; the flat colours of the calendar
    // compress as well without one.
    png_set_filter(out.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(out.png, out.info, static_cast<png_uint_32>(s->w), static_cast<png_uint_32>(s->h), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(out.png, out.info);
    for (int y = 0; y < s->h; ++y) {
        if (rows_ready) rows_ready(y + 1);
        png_row(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch), row.data(), s->w, opaque);
        png_write_row(out.png, row.data());
    }
    png_write_end(out.png, nullptr);
    bool ok = std::fflush(out.f) == 0 && !std::ferror(out.f);
    // The close is the last write that can fail (a full disk, a network folder).
    ok = std::fclose(std::exchange(out.f, nullptr)) == 0 && ok;
    if (!ok) {
        error = "could not write " + one_line(file.string()) + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool save_png(const Picture& picture, const std::filesystem::path& file, std::string& error) {
    SurfacePtr s = make_surface(picture.width, picture.height);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                    picture.argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width),
                    static_cast<std::size_t>(picture.width) * 4);
    return write_png(s.get(), false, file, error);
}

// libpng's simple reader: any PNG (palette, grey, 16-bit, interlaced) comes out as 8-bit
// BGRA bytes, which is 0xAARRGGBB in a little-endian word.
std::optional<Picture> load_png(const std::filesystem::path& file, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.string().c_str()) == 0) {
        error = "could not read " + file.string() + ": " + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_BGRA;
    Picture p;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    // Far beyond any strip or screenshot; a damaged header must not ask for gigabytes.
    if (image.width > 16384 || image.height > 16384) {
        error = "could not read " + file.string() + ": " + std::to_string(image.width) + " x " +
                std::to_string(image.height) + " is too large";
        png_image_free(&image);
        return std::nullopt;
    }
    p.argb.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
    if (png_image_finish_read(&image, nullptr, p.argb.data(), 0, nullptr) == 0) {
        error = "could not read " + file.string() + ": " + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return p;
}

struct OffscreenCanvas::Impl {
    std::unique_ptr<void, decltype(&std::free)> pixels{nullptr, &std::free};
    SurfacePtr surface;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FrameRenderer> frames;
    layout::ViewLayout layout;
    int w = kCanvasW, h = kCanvasH;
    DrawList last, placed;
    bool drawn = false;
    bool first = true;  // nothing drawn yet
    bool lost = false;  // the canvas gave its rows back after saving `last`
    // The last frame drawn again after the canvas gave its rows back.
    void restore() {
        if (!lost) return;
        lost = false;
        if (layout.portrait()) {
            layout.place(last, placed);
            frames->draw_taking(placed, true);
        } else {
            frames->draw(last, true);
        }
        SDL_RenderPresent(renderer);
        drawn = true;
    }
    ~Impl() {
        frames.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
    }
};

OffscreenCanvas::OffscreenCanvas(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OffscreenCanvas::~OffscreenCanvas() = default;

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(const std::filesystem::path& images_dir, double scale,
                                                         std::string& error) {
    std::shared_ptr<Fonts> fonts = Fonts::load(error);
    if (!fonts) return nullptr;
    return create(std::move(fonts), images_dir, scale, error);
}

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(std::shared_ptr<Fonts> fonts,
                                                         const std::filesystem::path& images_dir, double scale,
                                                         std::string& error) {
    return create(std::move(fonts), images_dir, scale, kCanvasW, kCanvasH, error);
}

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(std::shared_ptr<Fonts> fonts,
                                                         const std::filesystem::path& images_dir, double scale,
                                                         int logical_w, int logical_h, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->w = logical_w;
    impl->h = logical_h;
    const int w = static_cast<int>(std::lround(logical_w * scale)), h = static_cast<int>(std::lround(logical_h * scale));
    // Pages the kernel gives zeroed, touched first by the first draw, which covers them all
    // with the backdrop: clearing them beforehand would only cost a pass over the canvas.
    impl->pixels.reset(std::calloc(static_cast<std::size_t>(std::max(1, w)) * static_cast<std::size_t>(std::max(1, h)), 4));
    if (impl->pixels)
        impl->surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(impl->pixels.get(), std::max(1, w), std::max(1, h), 32,
                                                               std::max(1, w) * 4, SDL_PIXELFORMAT_ARGB8888));
    if (impl->surface) SDL_SetSurfaceBlendMode(impl->surface.get(), SDL_BLENDMODE_NONE);
    if (impl->surface) impl->renderer = SDL_CreateSoftwareRenderer(impl->surface.get());
    if (!impl->renderer) {
        error = std::string("cannot draw off-screen: ") + SDL_GetError();
        return nullptr;
    }
    impl->frames = std::make_unique<FrameRenderer>(impl->renderer, std::move(fonts), images_dir);
    SDL_Surface* target = impl->surface.get();
    impl->frames->draw_into([target] { return target; });
    View view = View::fit(w, h);
    impl->layout = layout::ViewLayout::make(logical_w, logical_h,
                                            {view.scale / scale, view.scale / scale, view.left / scale, view.top / scale});
    impl->layout.set_pixel_scale(scale);
    if (impl->layout.portrait())
        view = View::upright(logical_w, logical_h, scale, impl->layout.band_top(), impl->layout.band_bottom());
    if (!impl->frames->set_view(view, true, error)) return nullptr;
    return std::unique_ptr<OffscreenCanvas>(new OffscreenCanvas(std::move(impl)));
}

void OffscreenCanvas::draw(const DrawList& frame) {
    if (impl_->lost && frame == impl_->last) impl_->restore();
    impl_->lost = false;
    impl_->first = false;
    if (impl_->drawn && frame == impl_->last) return;
    // The surface keeps its pixels: only what changed is drawn again.
    if (impl_->layout.portrait()) {
        impl_->layout.place(frame, impl_->placed);
        impl_->frames->draw_taking(impl_->placed, true);
    } else {
        impl_->frames->draw(frame, true);
    }
    SDL_RenderPresent(impl_->renderer);
    impl_->last = frame;
    impl_->drawn = true;
}

void OffscreenCanvas::set_reporter(Reporter report) { impl_->frames->set_reporter(std::move(report)); }

layout::ViewLayout& OffscreenCanvas::view_layout() { return impl_->layout; }
int OffscreenCanvas::width() const { return impl_->w; }
int OffscreenCanvas::height() const { return impl_->h; }

Picture OffscreenCanvas::picture() const {
    impl_->restore();
    SDL_Surface* s = impl_->surface.get();
    Picture p;
    p.width = s->w;
    p.height = s->h;
    p.argb.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) p.argb[static_cast<std::size_t>(y * s->w + x)] = row[x] | 0xFF000000u;
    }
    return p;
}

// Straight from the render surface, without a copy. Made opaque as it goes, as picture() is;
// the next draw clears the whole surface, so this changes nothing it shows.
bool OffscreenCanvas::save_png(const std::filesystem::path& file, std::string& error) const {
    impl_->restore();
    return write_png(impl_->surface.get(), true, file, error);
}

bool OffscreenCanvas::draw_and_save_png(const DrawList& frame, const std::filesystem::path& file, std::string& error) {
    if (impl_->drawn) {
        draw(frame);
        return save_png(file, error);
    }
    SDL_Surface* s = impl_->surface.get();
    const DrawList* list = &frame;
    if (impl_->layout.portrait()) {
        impl_->layout.place(frame, impl_->placed);
        list = &impl_->placed;
    }
    // The encoder follows the drawing down the picture: a row is encoded (and made opaque, as
    // save_png does) once no band is drawn into it any more. The rows it has encoded leave the
    // process's memory, and the drawing keeps at most a few bands ahead of it, so that the
    // whole picture is never resident beside the fonts and the strips painted for it; the
    // canvas is drawn again when it is next shown or read.
    const int band_rows = std::max(16, s->h / 32);
    const int ahead_rows = 6 * band_rows, give_back_rows = 2 * band_rows;
    std::mutex m;
    std::condition_variable drawn_cv, encoded_cv;
    int final_rows = 0, encoded_rows = 0;
    bool encoding = true;
    bool ok = true;
    auto* pixels = static_cast<std::uint8_t*>(s->pixels);
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    std::uintptr_t given_back = (reinterpret_cast<std::uintptr_t>(pixels) + page - 1) & ~(page - 1);
    std::thread encoder([&] {
        pthread_setname_np(pthread_self(), "kl-encode");
        ok = write_png(s, true, file, error, [&](int rows) {
            // Rows above `rows - 1` are encoded: the pages wholly inside them go (no band is
            // drawn there any more).
            const std::uintptr_t end =
                (reinterpret_cast<std::uintptr_t>(pixels) + static_cast<std::uintptr_t>(rows - 1) * s->pitch) & ~(page - 1);
            if (end >= given_back + static_cast<std::uintptr_t>(give_back_rows) * s->pitch) {
                madvise(reinterpret_cast<void*>(given_back), end - given_back, MADV_DONTNEED);
                given_back = end;
            }
            std::unique_lock lock(m);
            encoded_rows = rows - 1;
            encoded_cv.notify_one();
            drawn_cv.wait(lock, [&] { return final_rows >= rows; });
        });
        std::lock_guard lock(m);
        encoding = false;
        encoded_cv.notify_one();
    });
    // While the canvas's first picture is painted, the font files' pages the painting touched
    // go back every other band.
    Fonts* fonts = impl_->first ? impl_->frames->fonts() : nullptr;
    impl_->first = false;
    int bands = 0;
    impl_->frames->draw_in_bands(*list, band_rows, [&](int rows) {
        if (fonts != nullptr && ++bands % 2 == 0) fonts->give_back_pages();
        std::unique_lock lock(m);
        final_rows = rows;
        drawn_cv.notify_one();
        encoded_cv.wait(lock, [&] { return !encoding || encoded_rows + ahead_rows >= rows; });
    });
    SDL_RenderPresent(impl_->renderer);
    encoder.join();
    impl_->last = frame;
    impl_->drawn = false;
    impl_->frames->invalidate();
    impl_->lost = true;
    return ok;
}

}  // namespace kl::platform

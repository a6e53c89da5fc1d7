#include "platform/atlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__unix__)
#include <sys/mman.h>
#endif
#include <utility>

#include "engine/report.h"
#include "images/catalogue.h"
#include "platform/designer_png.h"
#include "platform/raster.h"
#include "painters/strip_painter.h"
#include "platform/strip_surface.h"

namespace kl::platform {
namespace {

constexpr int kPad = 1;  // transparent gutter, so filtering never reaches a neighbour

// Pages come as needed. A texture is cleared whole when it is made, so a texture page costs
// its full size in memory: low pages leave little of the last one unused.
constexpr int kPageW = 2048;
// At one pixel a point the first picture's pieces pack best into pages of 64 rows; above it
// the cells' pieces grow past 64 rows and 128 leaves less unused.
int page_rows(double pixel_scale) { return pixel_scale <= 1.0 ? 64 : 128; }
// A software renderer's pieces are cut from chunks of plain zeroed memory that the system hands
// out only as they are written; each piece starts a cache line of its own.
constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
constexpr std::size_t kPieceAlign = 64;
constexpr std::uint32_t kClear = 0x00FFFFFFu;  // what the scratch is cleared to: index 0

// Zeroed memory straight from the system: calloc would clear it by hand once freed pages of
// an earlier atlas raised malloc's threshold for mapping, and every page would then count.
void* zeroed_pages(std::size_t bytes) {
#if defined(__unix__)
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
#else
    return std::calloc(bytes, 1);
#endif
}

void free_pages(void* p, std::size_t bytes) {
    if (p == nullptr) return;
#if defined(__unix__)
    munmap(p, bytes);
#else
    (void)bytes;
    std::free(p);
#endif
}

// Fewer clear rows than this are blended with the rest: a second blend's set-up would cost more.
constexpr int kGapRows = 4;

// The longest run of rows within `r` that are clear from edge to edge (the room between a lunar
// day's phase and its digits), from r's top; none: `h` 0.
void clear_rows(SDL_Surface* s, const SDL_Rect& r, int& y, int& h) {
    y = h = 0;
    int run = 0;
    for (int row = r.y; row < r.y + r.h; ++row) {
        const auto* p = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + row * s->pitch) + r.x;
        std::uint32_t any = 0;
        for (int x = 0; x < r.w; ++x) any |= p[x];
        run = (any >> 24) != 0 ? 0 : run + 1;
        if (run > h) {
            h = run;
            y = row - r.y - run + 1;
        }
    }
}

// The smallest rectangle holding every pixel that is not fully transparent. The alpha of
// every row and of every column is gathered with plain ORs, which the compiler turns into wide
// vector operations: a whole frame costs little more than reading it once.
bool opaque_bounds(SDL_Surface* s, SDL_Rect& r) {
    thread_local std::vector<std::uint32_t> columns;
    columns.assign(static_cast<std::size_t>(s->w), 0);
    // The width in a local and unaliased rows: stores into `columns` could otherwise change
    // s->w or the pixels as far as the compiler knows, and the loop stayed scalar.
    const int w = s->w;
    std::uint32_t* __restrict cols = columns.data();
    int y0 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* __restrict p =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        std::uint32_t any = 0;
        for (int x = 0; x < w; ++x) {
            cols[x] |= p[x];
            any |= p[x];
        }
        if (any >> 24) {
            if (y0 < 0) y0 = y;
            y1 = y;
        }
    }
    if (y0 < 0) return false;
    int x0 = 0, x1 = s->w - 1;
    while (!(columns[static_cast<std::size_t>(x0)] >> 24)) ++x0;
    while (!(columns[static_cast<std::size_t>(x1)] >> 24)) --x1;
    r = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return true;
}

}  // namespace

void expand_indices(const std::uint8_t* in, int n, const AtlasEntry& e, std::uint32_t* out) {
    if (!e.shades) {
        int i = 0;
#if defined(__SSE2__)
        // Sixteen of one index (a flat patch, the clear around a word) in four stores.
        for (; i + 16 <= n; i += 16) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(in[i])))) == 0xFFFF) {
                const __m128i v = _mm_set1_epi32(static_cast<int>(e.palette[in[i]]));
                for (int k = 0; k < 16; k += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + k), v);
                continue;
            }
            for (int k = 0; k < 16; ++k) out[i + k] = e.palette[in[i + k]];
        }
#endif
        for (; i < n; ++i) out[i] = e.palette[in[i]];
        return;
    }
    // Shades of one colour: the alpha moved to the top byte, the colour below it.
    const std::uint32_t colour = e.palette[255] & 0x00FFFFFFu;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), c = _mm_set1_epi32(static_cast<int>(colour));
    const __m128i clear = _mm_set1_epi32(static_cast<int>(kClear));
    auto put = [&](__m128i a24, std::uint32_t* to) {
        const __m128i none = _mm_cmpeq_epi32(a24, zero);
        const __m128i v = _mm_or_si128(_mm_and_si128(none, clear), _mm_andnot_si128(none, _mm_or_si128(a24, c)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v);
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i lo = _mm_unpacklo_epi8(zero, b), hi = _mm_unpackhi_epi8(zero, b);  // alpha << 8
        put(_mm_unpacklo_epi16(zero, lo), out + i);
        put(_mm_unpackhi_epi16(zero, lo), out + i + 4);
        put(_mm_unpacklo_epi16(zero, hi), out + i + 8);
        put(_mm_unpackhi_epi16(zero, hi), out + i + 12);
    }
#endif
    for (; i < n; ++i) out[i] = in[i] != 0 ? (static_cast<std::uint32_t>(in[i]) << 24) | colour : kClear;
}

Atlas::~Atlas() { clear(); }

void Atlas::clear() {
    for (Page& p : pages_)
        if (p.texture != nullptr) SDL_DestroyTexture(p.texture);
    for (const Chunk& c : chunks_) free_pages(c.memory, c.bytes);
    chunks_.clear();
    bump_ = nullptr;
    bump_left_ = 0;
    for (auto& [entry, texture] : piece_textures_) SDL_DestroyTexture(texture);
    piece_textures_.clear();
    palettes_.clear();
    shade_palettes_.clear();
    pages_.clear();
    by_name_.clear();
    by_strip_.clear();
    recent_ = {};
    scratch_.reset();
    staging_ = {};
    scale_ = 0;
}

std::string Atlas::take_warnings() { return std::exchange(warnings_, {}); }

bool Atlas::build(SDL_Renderer* renderer, Fonts& fonts, double pixel_scale, Language language,
                  const std::filesystem::path& images_dir, std::string& warnings, std::string& error) {
    (void)warnings;
    (void)error;
    clear();
    renderer_ = renderer;
    fonts_ = &fonts;
    images_dir_ = images_dir;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    max_w_ = info.max_texture_width > 0 ? info.max_texture_width : 16384;
    max_h_ = std::min(info.max_texture_height > 0 ? info.max_texture_height : 16384, 8192);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    for (const StripInfo* strip : images::all_strips()) {
        Slot& s = by_name_[strip->name];
        s.info = strip;
        s.entries.assign(static_cast<std::size_t>(strip->frames), AtlasEntry{});
        s.done.assign(static_cast<std::size_t>(strip->frames), 0);
    }
    scale_ = pixel_scale;
    language_ = language;
    return true;
}

Atlas::Slot* Atlas::slot(const StripInfo* strip) {
    // A frame asks for a few strips over and over (a layer of cells, whose upright columns
    // differ in width by a pixel): each found once, then by its address alone.
    Recent& r = recent_[(reinterpret_cast<std::uintptr_t>(strip) * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits)];
    if (strip == r.strip) return r.slot;
    Slot* found = find_slot(strip);
    if (found != nullptr) r = {strip, found};
    return found;
}

Atlas::Slot* Atlas::find_slot(const StripInfo* strip) {
    auto it = by_strip_.find(strip);
    if (it != by_strip_.end()) return it->second;
    auto n = by_name_.find(strip->name);
    if (n == by_name_.end()) {
        // A strip laid out for an upright screen: its frames are painted as they are asked for.
        if (strip->base == nullptr || scale_ == 0) return nullptr;
        Slot& s = by_name_[strip->name];
        s.info = strip;
        s.entries.assign(static_cast<std::size_t>(strip->frames), AtlasEntry{});
        s.done.assign(static_cast<std::size_t>(strip->frames), 0);
        s.designer_checked = true;  // a designer's PNG fits the canvas's own size only
        return by_strip_.emplace(strip, &s).first->second;
    }
    return by_strip_.emplace(strip, &n->second).first->second;
}

const AtlasEntry* Atlas::find(const StripInfo* strip, int frame) {
    if (strip == nullptr || scale_ == 0) return nullptr;
    Slot* s = slot(strip);
    if (s == nullptr || frame < 0 || frame >= static_cast<int>(s->entries.size())) return nullptr;
    const auto f = static_cast<std::size_t>(frame);
    if (!s->done[f]) paint(*s, frame);
    return s->entries[f].page < 0 ? nullptr : &s->entries[f];
}

// A designer's strip is read whole once, and all its frames placed together.
void Atlas::load_designer(Slot& s) {
    s.designer_checked = true;
    std::string warning;
    std::vector<SurfacePtr> designed = load_designer_strip(*s.info, images_dir_, scale_, warning);
    if (!warning.empty()) warnings_ += report_line(warning) + "\n";
    if (designed.empty()) return;
    s.designed = true;
    for (std::size_t f = 0; f < designed.size() && f < s.entries.size(); ++f) {
        s.done[f] = 1;
        if (designed[f]) place(s, static_cast<int>(f), designed[f].get());
        designed[f].reset();
    }
}

bool Atlas::to_paint(const StripInfo* strip, int frame) {
    if (strip == nullptr || scale_ == 0) return false;
    Slot* s = slot(strip);
    if (s == nullptr || frame < 0 || frame >= static_cast<int>(s->entries.size())) return false;
    if (!s->designer_checked) load_designer(*s);
    return !s->done[static_cast<std::size_t>(frame)];
}

Atlas::Apart Atlas::paint_apart(const StripInfo& strip, int frame, Fonts& fonts) const {
    Apart out;
    const PixelSize px = frame_pixels(strip, scale_);
    SurfacePtr surface = make_surface(px.w, px.h);
    if (!surface) {
        out.failed = true;
        return out;
    }
    if (paint_frame_into(surface.get(), strip, frame, language_, fonts)) out.surface = std::move(surface);
    return out;
}

const AtlasEntry* Atlas::adopt(const StripInfo* strip, int frame, const Apart& painted) {
    if (painted.failed || !to_paint(strip, frame)) return find(strip, frame);
    Slot& s = *slot(strip);
    const auto f = static_cast<std::size_t>(frame);
    s.done[f] = 1;
    if (painted.surface) place(s, frame, painted.surface.get());
    return s.entries[f].page < 0 ? nullptr : &s.entries[f];
}

void Atlas::paint(Slot& s, int frame) {
    if (!s.designer_checked) load_designer(s);
    const auto f = static_cast<std::size_t>(frame);
    if (s.done[f]) return;
    s.done[f] = 1;
    const PixelSize px = frame_pixels(*s.info, scale_);
    if (!scratch_ || scratch_->w != px.w || scratch_->h != px.h) {
        scratch_ = make_surface(px.w, px.h);
        if (!scratch_) {
            warnings_ += std::string(report_line("out of memory for the image strips: ")) + SDL_GetError() + "\n";
            return;
        }
    }
    if (paint_frame_into(scratch_.get(), *s.info, frame, language_, *fonts_)) place(s, frame, scratch_.get());
}

void* Atlas::piece_memory(std::size_t bytes) {
    bytes = (bytes + kPieceAlign - 1) / kPieceAlign * kPieceAlign;
    if (bytes > bump_left_) {
        const std::size_t size = std::max(kChunkBytes, bytes);
        void* memory = zeroed_pages(size);
        if (memory == nullptr) return nullptr;
        chunks_.push_back({memory, size});
        bump_ = static_cast<std::uint8_t*>(memory);
        bump_left_ = size;
    }
    void* at = bump_;
    bump_ += bytes;
    bump_left_ -= bytes;
    return at;
}

bool Atlas::reserve(int w, int h, bool indexed, int& page, int& x, int& y) {
    if (software_) {
        // The software renderer's pages are plain memory that SDL never sees: one a piece.
        const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * (indexed ? 1 : 4);
        void* memory = piece_memory(bytes);
        if (memory == nullptr) {
            warnings_ += std::string(report_line("out of memory for the image atlas")) + "\n";
            return false;
        }
        Page p{nullptr, w, h, {}};
        if (indexed) {
            p.indices = static_cast<std::uint8_t*>(memory);
        } else {
            p.pixels = static_cast<std::uint32_t*>(memory);
            p.pitch = w;
        }
        pages_.push_back(std::move(p));
        page = static_cast<int>(pages_.size() - 1);
        x = 0;
        y = 0;
        return true;
    }
    // Skyline packing: the lowest spot, then the leftmost, over all pages of the kind; else a
    // new page. It leaves far less unused than rows of shelves.
    int best_page = -1, best_i = 0, best_x = 0, best_y = 0;
    for (std::size_t pi = 0; pi < pages_.size(); ++pi) {
        const Page& p = pages_[pi];
        if ((p.indices != nullptr) != indexed) continue;
        for (std::size_t i = 0; i < p.sky.size(); ++i) {
            const int sx = p.sky[i].x;
            if (sx + w > p.w) break;
            int sy = 0;
            for (std::size_t j = i; j < p.sky.size() && p.sky[j].x < sx + w; ++j) sy = std::max(sy, p.sky[j].y);
            if (sy + h > p.h) continue;
            if (best_page < 0 || sy < best_y) {
                best_page = static_cast<int>(pi);
                best_i = static_cast<int>(i);
                best_x = sx;
                best_y = sy;
            }
        }
    }
    if (best_page < 0) {
        const int pw = std::max(kPageW, w), ph = std::max(page_rows(scale_), h);
        if (pw > max_w_ || ph > max_h_) return false;  // cannot be shown on this renderer
        SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pw, ph);
        if (tex == nullptr) {
            warnings_ += std::string(report_line("cannot make the image atlas: ")) + SDL_GetError() + "\n";
            return false;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        pages_.push_back(Page{tex, pw, ph, {{0, 0, pw}}});
        best_page = static_cast<int>(pages_.size() - 1);
    }
    // The new segment replaces what it covers; a segment cut by its right edge keeps its rest.
    std::vector<Skyline>& sky = pages_[static_cast<std::size_t>(best_page)].sky;
    const int right = best_x + w;
    std::size_t j = static_cast<std::size_t>(best_i);
    while (j < sky.size() && sky[j].x + sky[j].w <= right) ++j;
    if (j < sky.size() && sky[j].x < right) {
        sky[j].w -= right - sky[j].x;
        sky[j].x = right;
    }
    sky.erase(sky.begin() + best_i, sky.begin() + static_cast<std::ptrdiff_t>(j));
    sky.insert(sky.begin() + best_i, Skyline{best_x, best_y + h, w});
    page = best_page;
    x = best_x;
    y = best_y;
    return true;
}

// The piece with its transparent white gutter: straight into a software page's memory (no
// queued copy reads a place not yet handed out), else through one texture update.
bool Atlas::write_piece(Page& page, SDL_Surface* full, const SDL_Rect& r, int x, int y) {
    const int w = r.w + 2 * kPad, h = r.h + 2 * kPad;
    auto row_of = [&](int row) {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(full->pixels) + (r.y + row) * full->pitch) + r.x;
    };
    if (page.pixels != nullptr) {
        for (int row = 0; row < h; ++row) {
            std::uint32_t* d = page.pixels + static_cast<std::size_t>(y + row) * static_cast<std::size_t>(page.pitch) + x;
            if (row < kPad || row >= h - kPad) {
                std::fill(d, d + w, 0x00FFFFFFu);
                continue;
            }
            std::fill(d, d + kPad, 0x00FFFFFFu);
            std::memcpy(d + kPad, row_of(row - kPad), static_cast<std::size_t>(r.w) * 4);
            std::fill(d + kPad + r.w, d + w, 0x00FFFFFFu);
        }
        return true;
    }
    staging_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0x00FFFFFFu);
    for (int row = 0; row < r.h; ++row)
        std::memcpy(staging_.data() + static_cast<std::size_t>(row + kPad) * static_cast<std::size_t>(w) + kPad, row_of(row),
                    static_cast<std::size_t>(r.w) * 4);
    const SDL_Rect dst{x, y, w, h};
    if (SDL_UpdateTexture(page.texture, &dst, staging_.data(), w * 4) != 0) {
        warnings_ += std::string(report_line("cannot make the image atlas: ")) + SDL_GetError() + "\n";
        return false;
    }
    return true;
}

// Pieces of one colour over clear white (words, glyphs, plain shapes) have one palette per
// colour, indexed by alpha; others get one of their own when their pixels are few enough.
const std::uint32_t* Atlas::palette_of(SDL_Surface* full, const SDL_Rect& r, bool& shades) {
    auto row_of = [&](int y) {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(full->pixels) + y * full->pitch) + r.x;
    };
    std::uint32_t colour = 0;
    bool one = true, found = false;
    for (int y = r.y; y < r.y + r.h && one; ++y) {
        const std::uint32_t* p = row_of(y);
        for (int x = 0; x < r.w; ++x) {
            const std::uint32_t v = p[x];
            if (v == kClear) continue;
            if ((v >> 24) == 0 || (found && (v & 0x00FFFFFFu) != colour)) {
                one = false;
                break;
            }
            colour = v & 0x00FFFFFFu;
            found = true;
        }
    }
    auto fresh = [&]() {
        palettes_.push_back(std::make_unique<std::uint32_t[]>(256));
        std::uint32_t* pal = palettes_.back().get();
        std::fill(pal, pal + 256, kClear);
        return pal;
    };
    shades = one;
    if (one) {
        auto it = shade_palettes_.find(colour);
        if (it != shade_palettes_.end()) return it->second;
        std::uint32_t* pal = fresh();
        for (std::uint32_t a = 1; a < 256; ++a) pal[a] = (a << 24) | colour;
        return shade_palettes_.emplace(colour, pal).first->second;
    }
    // Open addressing over 1024 slots keeps the count exact and cheap; runs of one pixel skip it.
    hash_index_.fill(-1);
    std::uint32_t values[256];
    int n = 1;
    values[0] = kClear;
    std::uint32_t last = kClear;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const std::uint32_t* p = row_of(y);
        for (int x = 0; x < r.w; ++x) {
            const std::uint32_t v = p[x];
            if (v == last || v == kClear) continue;
            last = v;
            const std::size_t h = slot_of(v);
            if (hash_index_[h] >= 0) continue;
            if (n == 256) return nullptr;
            hash_keys_[h] = v;
            hash_index_[h] = static_cast<std::int16_t>(n);
            values[n++] = v;
        }
    }
    std::uint32_t* pal = fresh();
    std::copy(values, values + n, pal);
    return pal;
}

std::size_t Atlas::slot_of(std::uint32_t v) const {
    std::size_t h = (v * 2654435761u) >> 22;
    while (hash_index_[h] >= 0 && hash_keys_[h] != v) h = (h + 1) & 1023;
    return h;
}

// The piece's index of each pixel (its alpha for shades of one colour, else from the hash
// palette_of filled). Its gutter is index 0 (clear white) already: the page starts zero and no
// spot is handed out twice.
void Atlas::write_indices(Page& page, SDL_Surface* full, const SDL_Rect& r, int x, int y, bool shades) {
    std::uint32_t last = kClear;
    std::uint8_t last_index = 0;
    for (int row = 0; row < r.h; ++row) {
        std::uint8_t* d = page.indices + static_cast<std::size_t>(y + kPad + row) * static_cast<std::size_t>(page.w) + x + kPad;
        const auto* p = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(full->pixels) +
                                                                (r.y + row) * full->pitch) + r.x;
        if (shades) {
            for (int i = 0; i < r.w; ++i) d[i] = static_cast<std::uint8_t>(p[i] >> 24);
            continue;
        }
        for (int i = 0; i < r.w; ++i) {
            const std::uint32_t v = p[i];
            if (v != last) {
                last = v;
                last_index = v == kClear ? 0 : static_cast<std::uint8_t>(hash_index_[slot_of(v)]);
            }
            d[i] = last_index;
        }
    }
}

std::size_t Atlas::page_bytes() const {
    std::size_t bytes = 0;
    for (const Page& p : pages_)
        bytes += static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h) * (p.indices != nullptr ? 1 : 4);
    return bytes;
}

// On a software renderer a piece has no texture until SDL is to copy it (no surface to draw
// into, or a flipped copy): then one of its own, the piece and its gutter as painted.
SDL_Texture* Atlas::texture(const AtlasEntry& e, SDL_Rect& src) {
    const Page& p = pages_[static_cast<std::size_t>(e.page)];
    if (p.texture != nullptr) {
        src = {e.sx, e.sy, e.sw, e.sh};
        return p.texture;
    }
    src = {kPad, kPad, e.sw, e.sh};
    auto it = piece_textures_.find(&e);
    if (it != piece_textures_.end()) return it->second;
    const int w = e.sw + 2 * kPad, h = e.sh + 2 * kPad;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (tex == nullptr) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    staging_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int row = 0; row < h; ++row) {
        const std::size_t at = static_cast<std::size_t>(e.sy - kPad + row) * static_cast<std::size_t>(p.w) +
                               static_cast<std::size_t>(e.sx - kPad);
        std::uint32_t* out = staging_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
        if (p.indices != nullptr)
            expand_indices(p.indices + at, w, e, out);
        else
            std::memcpy(out, p.pixels + at, static_cast<std::size_t>(w) * 4);
    }
    SDL_UpdateTexture(tex, nullptr, staging_.data(), w * 4);
    piece_textures_.emplace(&e, tex);
    return tex;
}

bool Atlas::place(Slot& s, int frame, SDL_Surface* full) {
    SDL_Rect r;
    if (!opaque_bounds(full, r)) return false;
    const int w = r.w + 2 * kPad, h = r.h + 2 * kPad;
    bool shades = false;
    const std::uint32_t* palette = software_ ? palette_of(full, r, shades) : nullptr;
    const bool indexed = palette != nullptr;
    int page = -1, x = 0, y = 0;
    if (!reserve(w, h, indexed, page, x, y)) return false;
    if (indexed)
        write_indices(pages_[static_cast<std::size_t>(page)], full, r, x, y, shades);
    else if (!write_piece(pages_[static_cast<std::size_t>(page)], full, r, x, y))
        return false;
    // Frame units per pixel of this frame (it may be painted below the pixel scale).
    const double ux = s.info->w / static_cast<double>(full->w), uy = s.info->h / static_cast<double>(full->h);
    AtlasEntry& e = s.entries[static_cast<std::size_t>(frame)];
    e.lx = r.x * ux;
    e.ly = r.y * uy;
    e.lw = r.w * ux;
    e.lh = r.h * uy;
    e.page = page;
    e.sx = x + kPad;
    e.sy = y + kPad;
    e.sw = r.w;
    e.sh = r.h;
    e.palette = palette;
    e.shades = shades;
    clear_rows(full, r, e.gap_y, e.gap_h);
    if (e.gap_h < kGapRows) e.gap_h = 0;
    return true;
}

}  // namespace kl::platform

#include "platform/atlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "images/catalogue.h"
#include "platform/designer_png.h"
#include "platform/raster.h"
#include "platform/strip_painter.h"

namespace kl::platform {
namespace {

constexpr int kPad = 1;  // transparent gutter, so filtering never reaches a neighbour

struct Piece {
    std::vector<AtlasEntry>* entries;
    int frame;
    SurfacePtr pixels;  // trimmed
    int x = 0, y = 0, page = -1;
};

// The smallest rectangle holding every pixel that is not fully transparent. Rows are searched
// from both ends, so a mostly empty frame costs little.
bool opaque_bounds(SDL_Surface* s, SDL_Rect& r) {
    auto row = [s](int y) {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    };
    auto first = [&](int y) {
        const std::uint32_t* p = row(y);
        for (int x = 0; x < s->w; ++x)
            if (p[x] >> 24) return x;
        return -1;
    };
    int y0 = 0, x0 = -1;
    for (; y0 < s->h && (x0 = first(y0)) < 0; ++y0) {
    }
    if (x0 < 0) return false;
    int y1 = s->h - 1, x1 = -1;
    auto last = [&](int y, int limit) {
        const std::uint32_t* p = row(y);
        for (int x = s->w - 1; x > limit; --x)
            if (p[x] >> 24) return x;
        return -1;
    };
    while (y1 > y0 && first(y1) < 0) --y1;
    for (int y = y0; y <= y1; ++y) {
        const std::uint32_t* p = row(y);
        for (int x = 0; x < x0; ++x)
            if (p[x] >> 24) {
                x0 = x;
                break;
            }
        x1 = std::max(x1, last(y, x1));
    }
    x1 = std::max(x1, x0);
    r = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return true;
}

SurfacePtr crop(SDL_Surface* s, const SDL_Rect& r) {
    SurfacePtr out = make_surface(r.w, r.h);
    if (!out) return out;
    for (int y = 0; y < r.h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch,
                    static_cast<const std::uint8_t*>(s->pixels) + (r.y + y) * s->pitch + r.x * 4,
                    static_cast<std::size_t>(r.w) * 4);
    return out;
}

}  // namespace

Atlas::~Atlas() { clear(); }

void Atlas::clear() {
    for (SDL_Texture* t : pages_) SDL_DestroyTexture(t);
    pages_.clear();
    by_name_.clear();
    by_strip_.clear();
    scale_ = 0;
}

const AtlasEntry* Atlas::find(const StripInfo* strip, int frame) const {
    if (strip == nullptr) return nullptr;
    auto it = by_strip_.find(strip);
    if (it == by_strip_.end()) {
        auto n = by_name_.find(strip->name);
        if (n == by_name_.end()) return nullptr;
        it = by_strip_.emplace(strip, &n->second).first;
    }
    const std::vector<AtlasEntry>& e = *it->second;
    if (frame < 0 || frame >= static_cast<int>(e.size()) || e[static_cast<std::size_t>(frame)].page < 0) return nullptr;
    return &e[static_cast<std::size_t>(frame)];
}

bool Atlas::build(SDL_Renderer* renderer, Fonts& fonts, double pixel_scale, const std::filesystem::path& images_dir,
                  std::string& warnings, std::string& error) {
    clear();
    std::vector<Piece> pieces;
    for (const StripInfo* strip : images::all_strips()) {
        std::vector<AtlasEntry>& entries = by_name_[strip->name];
        entries.assign(static_cast<std::size_t>(strip->frames), AtlasEntry{});
        std::string warning;
        std::vector<SurfacePtr> designed = load_designer_strip(*strip, images_dir, pixel_scale, warning);
        if (!warning.empty()) warnings += "kestrilune: " + warning + "\n";
        // One scratch surface for all frames of a painted strip.
        SurfacePtr scratch;
        if (designed.empty()) {
            const PixelSize px = frame_pixels(*strip, pixel_scale);
            scratch = make_surface(px.w, px.h);
            if (!scratch) {
                error = std::string("out of memory for the image strips: ") + SDL_GetError();
                return false;
            }
        }
        for (int f = 0; f < strip->frames; ++f) {
            SurfacePtr own;
            SDL_Surface* full = nullptr;
            if (designed.empty()) {
                if (paint_frame_into(scratch.get(), *strip, f, fonts)) full = scratch.get();
            } else {
                own = std::move(designed[static_cast<std::size_t>(f)]);
                full = own.get();
            }
            if (full == nullptr) continue;
            SDL_Rect r;
            if (!opaque_bounds(full, r)) continue;
            // Frame units per pixel of this frame (it may be painted below the pixel scale).
            const double ux = strip->w / static_cast<double>(full->w), uy = strip->h / static_cast<double>(full->h);
            AtlasEntry& e = entries[static_cast<std::size_t>(f)];
            e.lx = r.x * ux;
            e.ly = r.y * uy;
            e.lw = r.w * ux;
            e.lh = r.h * uy;
            SurfacePtr cut = crop(full, r);
            if (!cut) {
                error = std::string("out of memory for the image strips: ") + SDL_GetError();
                return false;
            }
            pieces.push_back({&entries, f, std::move(cut)});
        }
    }

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const int max_w = info.max_texture_width > 0 ? info.max_texture_width : 16384;
    const int max_h = info.max_texture_height > 0 ? info.max_texture_height : 16384;
    int widest = 0;
    for (const Piece& p : pieces) widest = std::max(widest, p.pixels->w + 2 * kPad);
    const int page_w = std::min(max_w, std::max(2048, widest));
    const int page_h_limit = std::min(max_h, 8192);

    // Shelf packing, tallest first.
    std::vector<Piece*> order;
    for (Piece& p : pieces) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](const Piece* a, const Piece* b) { return a->pixels->h > b->pixels->h; });
    std::vector<int> page_heights{0};
    int shelf_x = 0, shelf_y = 0, shelf_h = 0, page = 0;
    for (Piece* p : order) {
        const int w = p->pixels->w + 2 * kPad, h = p->pixels->h + 2 * kPad;
        if (w > page_w || h > page_h_limit) continue;  // cannot be shown on this renderer
        if (shelf_x + w > page_w) {
            shelf_y += shelf_h;
            shelf_x = 0;
            shelf_h = 0;
        }
        if (shelf_y + h > page_h_limit) {
            ++page;
            page_heights.push_back(0);
            shelf_x = shelf_y = shelf_h = 0;
        }
        p->x = shelf_x + kPad;
        p->y = shelf_y + kPad;
        p->page = page;
        shelf_x += w;
        shelf_h = std::max(shelf_h, h);
        page_heights[static_cast<std::size_t>(page)] = std::max(page_heights[static_cast<std::size_t>(page)], shelf_y + h);
    }

    for (std::size_t i = 0; i < page_heights.size(); ++i) {
        const int ph = std::max(1, page_heights[i]);
        // Written in place: the software renderer hands out the texture's own memory.
        SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, page_w, ph);
        void* pixels = nullptr;
        int pitch = 0;
        if (tex == nullptr || SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) {
            error = std::string("cannot make the image atlas: ") + SDL_GetError();
            if (tex) SDL_DestroyTexture(tex);
            clear();
            return false;
        }
        auto* base = static_cast<std::uint8_t*>(pixels);
        for (int y = 0; y < ph; ++y) std::fill_n(reinterpret_cast<std::uint32_t*>(base + y * pitch), page_w, 0x00FFFFFFu);
        for (Piece* p : order) {
            if (p->page != static_cast<int>(i)) continue;
            for (int y = 0; y < p->pixels->h; ++y)
                std::memcpy(base + (p->y + y) * pitch + p->x * 4,
                            static_cast<const std::uint8_t*>(p->pixels->pixels) + y * p->pixels->pitch,
                            static_cast<std::size_t>(p->pixels->w) * 4);
            AtlasEntry& e = (*p->entries)[static_cast<std::size_t>(p->frame)];
            e.page = static_cast<int>(i);
            e.sx = p->x;
            e.sy = p->y;
            e.sw = p->pixels->w;
            e.sh = p->pixels->h;
            p->pixels.reset();
        }
        SDL_UnlockTexture(tex);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        pages_.push_back(tex);
    }
    scale_ = pixel_scale;
    return true;
}

}  // namespace kl::platform

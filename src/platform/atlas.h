// The frames of the strips, painted or loaded from a designer's PNG, cut to the part that
// shows and packed into a few large textures, so that neighbouring quads share a texture.
// A frame is painted the first time it is asked for: start-up pays only for what the first
// picture shows.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/strip.h"
#include "platform/fonts.h"
#include "platform/raster.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace kl::platform {

struct AtlasEntry {
    int page = -1;  // -1: the frame shows nothing
    int sx = 0, sy = 0, sw = 0, sh = 0;         // source rectangle in the page, pixels
    double lx = 0, ly = 0, lw = 0, lh = 0;      // the shown part within the frame, frame units
    // On an index page: the piece's 256 painted pixels (0xAARRGGBB), entry 0 clear white;
    // `shades`: one colour, its index the alpha.
    const std::uint32_t* palette = nullptr;
    bool shades = false;
    // The longest run of clear rows inside the piece (from its top, `gap_h` rows): a blend that
    // leaves the target as it is under clear pixels need not visit them.
    int gap_y = 0, gap_h = 0;
};

// `n` pixels of an index page's row back in the very pixels the entry's piece was painted with.
void expand_indices(const std::uint8_t* indices, int n, const AtlasEntry& e, std::uint32_t* out);

class Atlas {
public:
    Atlas() = default;
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // Makes ready to paint at `pixel_scale`, the words in `language`; nothing is painted yet.
    // Designer PNGs that do not fit their strip are skipped when first needed, with a line in
    // `warnings()`.
    bool build(SDL_Renderer* renderer, Fonts& fonts, double pixel_scale, Language language,
               const std::filesystem::path& images_dir, std::string& warnings, std::string& error);
    void clear();
    // The surface frames are painted into before they are cut into the pages; made again when needed.
    void drop_scratch() { scratch_.reset(); }

    // Paints the frame into a page on first use; null when it shows nothing.
    const AtlasEntry* find(const StripInfo* strip, int frame);

    // Painting apart, on other threads, for frames that are placed here later in a set order:
    // whether the frame is yet to be painted (a designer's PNG for its strip is read now);
    // the frame painted into a surface of its own (callable on any thread, while nothing
    // else changes the atlas's scale or language; `failed` when it could not be, and `find`
    // paints it then); and a frame painted so put in its place, as `find` would.
    struct Apart {
        SurfacePtr surface;  // null: the frame shows nothing
        bool failed = false;
    };
    bool to_paint(const StripInfo* strip, int frame);
    Apart paint_apart(const StripInfo& strip, int frame, Fonts& fonts) const;
    const AtlasEntry* adopt(const StripInfo* strip, int frame, const Apart& painted);
    // The texture to copy the entry from with SDL and its place there: its page, or for a
    // piece on an index page a texture of its own, made when first asked for.
    SDL_Texture* texture(const AtlasEntry& e, SDL_Rect& src);
    // A page's pixels (0xAARRGGBB rows, `pitch` words apart) on a software renderer, whose
    // textures are plain memory; null elsewhere and for index pages.
    const std::uint32_t* page_pixels(int i, int& pitch) const {
        const Page& p = pages_[static_cast<std::size_t>(i)];
        pitch = p.pitch;
        return p.pixels;
    }
    // On a software renderer, a piece of at most 256 distinct pixels (nearly all: words and
    // glyphs of one colour are their alpha and that colour) is kept as a byte a pixel into its
    // palette, `pitch` bytes a row; null for other pages.
    const std::uint8_t* page_indices(int i, int& pitch) const {
        const Page& p = pages_[static_cast<std::size_t>(i)];
        pitch = p.w;
        return p.indices;
    }
    // Whether the page's pixels can be read directly (ARGB or indices).
    bool in_memory(int i) const {
        const Page& p = pages_[static_cast<std::size_t>(i)];
        return p.pixels != nullptr || p.indices != nullptr;
    }
    void page_size(int i, int& w, int& h) const {
        w = pages_[static_cast<std::size_t>(i)].w;
        h = pages_[static_cast<std::size_t>(i)].h;
    }
    // Bytes the pages take.
    std::size_t page_bytes() const;
    int pages() const { return static_cast<int>(pages_.size()); }
    double pixel_scale() const { return scale_; }
    Language language() const { return language_; }
    bool empty() const { return scale_ == 0; }
    // Warnings and errors met while painting since the last call.
    std::string take_warnings();
    bool has_warnings() const { return !warnings_.empty(); }

private:
    struct Slot {
        const StripInfo* info = nullptr;
        std::vector<AtlasEntry> entries;
        std::vector<std::uint8_t> done;
        bool designer_checked = false;
        bool designed = false;
    };
    struct Skyline {
        int x, y, w;  // columns x .. x + w - 1 are taken down to row y
    };
    struct Page {
        SDL_Texture* texture = nullptr;  // none for an index page
        int w = 0, h = 0;
        std::vector<Skyline> sky;  // left to right, covering the page's width
        std::uint32_t* pixels = nullptr;  // a software page's own memory (in `chunks_`, no texture)
        int pitch = 0;
        std::uint8_t* indices = nullptr;  // a software index page's own memory (in `chunks_`)
    };
    // A software renderer's pieces each have a page of their own, exactly their size, one after
    // another in large zeroed chunks: a piece's rows follow one another in memory (a wide page's
    // rows put each of them in a cache line of its own, a page row apart, and a piece is seldom
    // still in the cache when a frame draws it).
    struct Chunk {
        void* memory = nullptr;
        std::size_t bytes = 0;
    };
    void* piece_memory(std::size_t bytes);
    std::vector<Chunk> chunks_;
    std::uint8_t* bump_ = nullptr;
    std::size_t bump_left_ = 0;

    Slot* slot(const StripInfo* strip);
    void load_designer(Slot& s);
    void paint(Slot& s, int frame);
    // Cuts the shown part of `full` and writes it into a page.
    bool place(Slot& s, int frame, SDL_Surface* full);
    bool reserve(int w, int h, bool indexed, int& page, int& x, int& y);
    bool write_piece(Page& page, SDL_Surface* full, const SDL_Rect& r, int x, int y);
    // The palette of the piece's pixels, or null when they are more than 256.
    // `shades`: a palette of one colour's alphas, where a pixel's index is its alpha.
    const std::uint32_t* palette_of(SDL_Surface* full, const SDL_Rect& r, bool& shades);
    void write_indices(Page& page, SDL_Surface* full, const SDL_Rect& r, int x, int y, bool shades);
    std::size_t slot_of(std::uint32_t v) const;

    std::unordered_map<std::string_view, Slot> by_name_;
    std::unordered_map<const StripInfo*, Slot*> by_strip_;
    struct Recent {
        const StripInfo* strip = nullptr;
        Slot* slot = nullptr;
    };
    static constexpr int kRecentBits = 8;
    std::array<Recent, std::size_t{1} << kRecentBits> recent_{};  // strips found before, by their address's hash
    Slot* find_slot(const StripInfo* strip);
    std::vector<Page> pages_;
    std::unordered_map<const AtlasEntry*, SDL_Texture*> piece_textures_;  // index pieces SDL copied
    // The pixel values of the piece last given a palette of its own, hashed to their index.
    std::array<std::uint32_t, 1024> hash_keys_{};
    std::array<std::int16_t, 1024> hash_index_{};
    // Palettes of 256 entries, in chunks that never move; one-colour pieces share theirs.
    std::vector<std::unique_ptr<std::uint32_t[]>> palettes_;
    std::unordered_map<std::uint32_t, const std::uint32_t*> shade_palettes_;  // by colour
    SDL_Renderer* renderer_ = nullptr;
    Fonts* fonts_ = nullptr;
    std::filesystem::path images_dir_;
    SurfacePtr scratch_;
    std::vector<std::uint32_t> staging_;
    std::string warnings_;
    int max_w_ = 0, max_h_ = 0;
    bool software_ = false;
    double scale_ = 0;
    Language language_ = Language::en;
};

}  // namespace kl::platform

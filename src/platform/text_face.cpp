#include "platform/text_face.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>

namespace kl::platform {
namespace {

// FreeType's 26.6 fixed point, rounded as SDL2_ttf rounds it.
int floor26(long v) { return static_cast<int>((v & -64) / 64); }
int ceil26(long v) { return floor26(v + 63); }

constexpr FT_Int32 kLoad = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

// SDL2_ttf's choice: UCS-4 first, then the other Unicode maps.
void choose_charmap(FT_Face face) {
    FT_CharMap found = nullptr;
    for (int i = 0; i < face->num_charmaps && found == nullptr; ++i) {
        const FT_CharMap c = face->charmaps[i];
        if (c->platform_id == 3 && c->encoding_id == 10) found = c;
    }
    for (int i = 0; i < face->num_charmaps && found == nullptr; ++i) {
        const FT_CharMap c = face->charmaps[i];
        if ((c->platform_id == 3 && (c->encoding_id == 1 || c->encoding_id == 0)) ||
            (c->platform_id == 2 && c->encoding_id == 1) || c->platform_id == 0)
            found = c;
    }
    if (found != nullptr) FT_Set_Charmap(face, found);
}

}  // namespace

std::unique_ptr<TextFace> TextFace::open(FT_LibraryRec_* library, std::mutex& open_mutex, const void* data,
                                         std::size_t size, bool myanmar, bool synthetic_bold, int px) {
    std::unique_ptr<TextFace> f(new TextFace());
    {
        std::lock_guard lock(open_mutex);
        // A memory face: FreeType and HarfBuzz (and Graphite through it) read the mapping itself.
        if (FT_New_Memory_Face(library, static_cast<const FT_Byte*>(data), static_cast<FT_Long>(size), 0, &f->face_) != 0)
            return nullptr;
    }
    choose_charmap(f->face_);
    f->hb_font_ = hb_ft_font_create(f->face_, nullptr);
    f->buffer_ = hb_buffer_create();
    if (f->hb_font_ == nullptr || !hb_buffer_allocation_successful(f->buffer_)) return nullptr;
    hb_ft_font_set_load_flags(f->hb_font_, kLoad);
    f->script_ = myanmar ? HB_SCRIPT_MYANMAR : HB_SCRIPT_UNKNOWN;
    f->bold_ = synthetic_bold;
    f->has_colour_ = FT_HAS_COLOR(f->face_);
    // Graphite's rules: HarfBuzz shapes the face through Graphite first.
    hb_blob_t* silf = hb_face_reference_table(hb_font_get_face(f->hb_font_), HB_TAG('S', 'i', 'l', 'f'));
    f->graphite_ = hb_blob_get_length(silf) > 0;
    hb_blob_destroy(silf);
    if (!f->set_size(px)) return nullptr;
    return f;
}

TextFace::~TextFace() {
    for (auto& [px, scaled] : scaled_) hb_font_destroy(scaled.font);
    if (buffer_ != nullptr) hb_buffer_destroy(buffer_);
    if (hb_font_ != nullptr) hb_font_destroy(hb_font_);
    // The face goes with the library (Fonts closes the faces first, then the library).
    if (face_ != nullptr) FT_Done_Face(face_);
}

bool TextFace::set_size(int px) {
    if (px == px_) return true;
    if (!FT_IS_SCALABLE(face_) || FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(px) * 64, 0, 0) != 0) return false;
    const FT_Fixed scale = face_->size->metrics.y_scale;
    ascent_ = ceil26(FT_MulFix(face_->ascender, scale));
    descent_ = ceil26(FT_MulFix(face_->descender, scale));
    height_ = ceil26(FT_MulFix(face_->ascender - face_->descender, scale));
    overhang_ = face_->size->metrics.y_ppem / 10;
    hb_ft_font_changed(hb_font_);
    px_ = px;
    if (graphite_) {
        std::lock_guard lock(laid_mutex_);
        if (scaled_.count(px) == 0) {
            // The FreeType font's scale at this size, the one Graphite's positions are scaled by;
            // no font functions, which Graphite never calls.
            hb_font_t* font = hb_font_create(hb_font_get_face(hb_font_));
            hb_font_set_funcs(font, hb_font_funcs_get_empty(), nullptr, nullptr);
            int x = 0, y = 0;
            hb_font_get_scale(hb_font_, &x, &y);
            hb_font_set_scale(font, x, y);
            hb_font_make_immutable(font);
            scaled_.emplace(px, Scaled{font, ascent_});
        }
    }
    return true;
}

const TextFace::Glyph* TextFace::glyph(std::uint32_t index, bool drawn) {
    // Painters try a word at several sizes and come back to them: glyphs are kept for every
    // size, within a bound.
    if (glyphs_.size() >= kMaxGlyphs || coverage_bytes_ >= kMaxCoverageBytes) {
        glyphs_.clear();
        coverage_bytes_ = 0;
    }
    auto [it, fresh] = glyphs_.try_emplace(static_cast<std::uint64_t>(px_) << 32 | index);
    Glyph& g = it->second;
    if (!fresh && (g.drawn || !drawn)) return &g;
    // Drawn glyphs load as SDL2_ttf loads them for blended text (colour allowed). Without
    // colour glyphs in the font that is the same load: a measured glyph is drawn at once,
    // since most are drawn right after, and loading (hinting) costs twice as much as drawing.
    if (!has_colour_) drawn = true;
    if (FT_Load_Glyph(face_, index, drawn ? kLoad | FT_LOAD_COLOR : kLoad) != 0) {
        if (fresh) glyphs_.erase(it);
        return nullptr;
    }
    FT_GlyphSlot slot = face_->glyph;
    if (fresh) {
        g.sz_left = slot->bitmap_left;
        g.sz_top = slot->bitmap_top;
        g.sz_rows = static_cast<int>(slot->bitmap.rows);
        g.sz_width = static_cast<int>(slot->bitmap.width);
        if (g.sz_left == 0 && g.sz_top == 0 && g.sz_rows == 0 && g.sz_width == 0) {
            const FT_Glyph_Metrics& m = slot->metrics;
            const int minx = floor26(m.horiBearingX), maxx = ceil26(m.horiBearingX + m.width);
            const int maxy = floor26(m.horiBearingY), miny = maxy - ceil26(m.height);
            g.sz_left = minx;
            g.sz_top = maxy;
            g.sz_rows = maxy - miny;
            g.sz_width = maxx - minx;
        }
        if (bold_) g.sz_width += overhang_;
    }
    if (!drawn) return &g;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 ||
        (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && slot->bitmap.width != 0))
        return nullptr;
    const FT_Bitmap& b = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    const int src_width = static_cast<int>(b.width);
    g.width = src_width;
    g.rows = g.width == 0 ? 0 : static_cast<int>(b.rows);
    if (bold_) g.width += overhang_;
    g.coverage.assign(static_cast<std::size_t>(g.width) * g.rows, 0);
    for (int y = 0; y < g.rows; ++y) {
        const unsigned char* src = b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch;
        std::uint8_t* row = g.coverage.data() + static_cast<std::size_t>(y) * g.width;
        std::copy(src, src + src_width, row);
        // TTF_STYLE_BOLD: each pass adds the pixel on the left, up to full coverage.
        if (bold_)
            for (int pass = 0; pass < overhang_; ++pass)
                for (int x = g.width - 1; x > 0; --x) row[x] = static_cast<std::uint8_t>(std::min(255, row[x] + row[x - 1]));
    }
    coverage_bytes_ += g.coverage.size();
    g.drawn = true;
    return &g;
}

void TextFace::line_key(int px, std::string_view text, std::string& key) {
    // SDL2_ttf takes a C string: a NUL ends the text.
    text = text.substr(0, text.find('\0'));
    key.assign(reinterpret_cast<const char*>(&px), sizeof px);
    key.append(text);
}

namespace {
void fill(hb_buffer_t* buffer, std::uint32_t script, std::string_view text) {
    hb_buffer_clear_contents(buffer);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, static_cast<hb_script_t>(script));
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, -1);
}
}  // namespace

void TextFace::take_placed(hb_buffer_t* buffer, int ascent, Laid& laid) {
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    laid.placed.reserve(count);
    int x = 0, y = 0;
    for (unsigned i = 0; i < count; ++i) {
        laid.placed.push_back({info[i].codepoint, x + pos[i].x_offset, y + ascent * 64 - pos[i].y_offset});
        x += pos[i].x_advance;
        y += pos[i].y_advance;
    }
    laid.end_x = x;
}

bool TextFace::shape_apart(int px, std::string_view text) {
    if (!graphite_) return true;
    thread_local std::string key;
    line_key(px, text, key);
    Scaled scaled{};
    {
        std::lock_guard lock(laid_mutex_);
        if (laid_.count(key) != 0) return true;
        auto it = scaled_.find(px);
        if (it == scaled_.end()) return false;
        scaled = it->second;
    }
    // A buffer for each thread: it outlives the faces, as HarfBuzz buffers hold no font.
    thread_local std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buffer(hb_buffer_create(), hb_buffer_destroy);
    if (!hb_buffer_allocation_successful(buffer.get())) return true;
    fill(buffer.get(), script_, std::string_view(key).substr(sizeof px));
    // Graphite alone, as the first of HarfBuzz's shapers: a text it declines goes to
    // measure() and render(), which try the others on the FreeType font.
    static const char* const kGraphite[] = {"graphite2", nullptr};
    if (!hb_shape_full(scaled.font, buffer.get(), nullptr, 0, kGraphite)) return true;
    Laid laid;
    take_placed(buffer.get(), scaled.ascent, laid);
    std::lock_guard lock(laid_mutex_);
    // Full: not kept, and shaped again as before.
    if (laid_.size() < kMaxLaid) laid_.emplace(key, std::move(laid));
    return true;
}

TextFace::Laid* TextFace::lay_out(std::string_view text) {
    line_key(px_, text, key_);
    Laid* laid = nullptr;
    {
        std::lock_guard lock(laid_mutex_);
        if (auto it = laid_.find(key_); it != laid_.end()) laid = &it->second;
    }
    if (laid != nullptr && laid->measured) return laid;
    if (laid == nullptr) {
        // Shaped here: HarfBuzz's default shapers on the FreeType font, as SDL2_ttf shapes.
        Laid shaped;
        fill(buffer_, script_, std::string_view(key_).substr(sizeof px_));
        hb_shape(hb_font_, buffer_, nullptr, 0);
        take_placed(buffer_, ascent_, shaped);
        std::lock_guard lock(laid_mutex_);
        if (laid_.size() >= kMaxLaid) laid_.clear();
        laid = &laid_.insert_or_assign(key_, std::move(shaped)).first->second;
    }
    // The line's box needs each glyph's, loaded at the face's size.
    int minx = 0, maxx = 0, miny = 0, maxy = height_;
    for (const Placed& p : laid->placed) {
        const Glyph* g = glyph(p.index, false);
        if (g == nullptr) return nullptr;
        const int left = floor26(p.x) + g->sz_left, top = floor26(p.y) - g->sz_top;
        minx = std::min(minx, left);
        maxx = std::max(maxx, left + g->sz_width);
        miny = std::min(miny, top);
        maxy = std::max(maxy, top + g->sz_rows);
    }
    maxx = std::max(maxx, floor26(laid->end_x));
    Line& line = laid->line;
    line.xstart = minx < 0 ? -minx : 0;
    line.ystart = miny < 0 ? -miny : 0;
    line.w = maxx - minx;
    line.h = maxy - miny;
    laid->measured = true;
    return laid;
}

bool TextFace::measure(std::string_view text, int& w, int& h) {
    const Laid* laid = lay_out(text);
    if (laid == nullptr) return false;
    w = laid->line.w;
    h = laid->line.h;
    return true;
}

SDL_Surface* TextFace::render(std::string_view text) {
    const Laid* laid = lay_out(text);
    if (laid == nullptr || laid->line.w == 0) return nullptr;
    const Line& line = laid->line;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, line.w, line.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return nullptr;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        std::fill(row, row + s->w, 0x00FFFFFFu);
    }
    for (const Placed& p : laid->placed) {
        const Glyph* g = glyph(p.index, true);
        if (g == nullptr) {
            SDL_FreeSurface(s);
            return nullptr;
        }
        const int gx = line.xstart + floor26(p.x) + g->left, gy = line.ystart + floor26(p.y) - g->top;
        // Only the part inside the line's box; overlapping glyphs OR their coverage.
        const int x0 = std::max(0, gx), x1 = std::min(s->w, gx + g->width);
        const int y0 = std::max(0, gy), y1 = std::min(s->h, gy + g->rows);
        for (int y = y0; y < y1; ++y) {
            auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
            const std::uint8_t* src = g->coverage.data() + static_cast<std::size_t>(y - gy) * g->width;
            for (int x = x0; x < x1; ++x) dst[x] |= static_cast<std::uint32_t>(src[x - gx]) << 24;
        }
    }
    return s;
}

}  // namespace kl::platform

// One font file as a FreeType face and a HarfBuzz font over the mapped file, shaping and
// drawing a line as SDL2_ttf 2.20 does for blended text with light hinting, pixel for pixel.
// Its own because SDL2_ttf reads the font through a stream: HarfBuzz then copies every table
// it or Graphite asks for into the heap (Padauk's Graphite tables alone are 0.4 MB a face),
// where a face over the mapping reads them in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;
struct hb_buffer_t;
struct SDL_Surface;

namespace kl::platform {

class TextFace {
public:
    // Null when FreeType cannot read `data`. `myanmar` shapes as Myanmar script (else HarfBuzz
    // is told no script, as SDL2_ttf does by default); `synthetic_bold` thickens a regular
    // face as TTF_STYLE_BOLD does. Faces are made one at a time: `open_mutex` guards the library.
    static std::unique_ptr<TextFace> open(FT_LibraryRec_* library, std::mutex& open_mutex, const void* data,
                                          std::size_t size, bool myanmar, bool synthetic_bold, int px);
    ~TextFace();
    TextFace(const TextFace&) = delete;
    TextFace& operator=(const TextFace&) = delete;

    // Whole pixels per em, as TTF_SetFontSize.
    bool set_size(int px);
    int size() const { return px_; }
    int ascent() const { return ascent_; }    // TTF_FontAscent
    int descent() const { return descent_; }  // TTF_FontDescent, negative

    // Shapes `text` at `px` into the lines kept, without the face: for a face HarfBuzz shapes
    // through Graphite, which reads only its own rules and the scale, never the FreeType face,
    // so threads shape side by side on one face while another loads glyphs. Safe on any thread
    // with other calls of its own, and beside the calls below (which are for one thread at a
    // time). False only when the face was never set to `px`: set it, then call again. A face
    // without Graphite, or a text Graphite declines, is left to measure() and render(), which
    // shape it as before.
    bool shape_apart(int px, std::string_view text);

    // TTF_SizeUTF8: false when a glyph cannot be loaded.
    bool measure(std::string_view text, int& w, int& h);
    // TTF_RenderUTF8_Blended in opaque white: ARGB8888, white with the glyphs' coverage as
    // alpha. Null for a text of no width or a glyph that cannot be drawn.
    SDL_Surface* render(std::string_view text);

private:
    TextFace() = default;
    struct Glyph {
        // The box FreeType gives the loaded glyph, for the line's extent.
        int sz_left = 0, sz_top = 0, sz_width = 0, sz_rows = 0;
        bool drawn = false;  // the coverage below is made
        int left = 0, top = 0, width = 0, rows = 0;
        std::vector<std::uint8_t> coverage;  // rows x width
    };
    struct Placed {
        std::uint32_t index;
        int x, y;  // 26.6, relative to the line's origin at the top
    };
    struct Line {
        int w = 0, h = 0, xstart = 0, ystart = 0;
    };
    struct Laid {
        bool measured = false;  // `line` is made (shaped apart: not yet, it needs the glyphs)
        Line line;
        std::vector<Placed> placed;
        int end_x = 0;  // the pen after the last glyph, 26.6
    };
    const Glyph* glyph(std::uint32_t index, bool drawn);
    // Good until the next call: only it drops the lines kept.
    Laid* lay_out(std::string_view text);
    // The line's glyphs and their places in 26.6, as SDL2_ttf takes them from HarfBuzz.
    static void take_placed(hb_buffer_t* buffer, int ascent, Laid& laid);
    // The text as the lines kept are keyed: the size, then the text up to a NUL.
    static void line_key(int px, std::string_view text, std::string& key);

    FT_FaceRec_* face_ = nullptr;
    hb_font_t* hb_font_ = nullptr;
    hb_buffer_t* buffer_ = nullptr;
    std::uint32_t script_ = 0;
    bool bold_ = false;
    int px_ = 0;
    int ascent_ = 0, descent_ = 0, height_ = 0, overhang_ = 0;
    bool has_colour_ = false;
    // Size << 32 | glyph index. Bounded: the first pictures need a few hundred glyphs a face.
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::size_t coverage_bytes_ = 0;
    static constexpr std::size_t kMaxGlyphs = 4096, kMaxCoverageBytes = 512 * 1024;
    // Every line shaped, by size and text: painters measure a text at several sizes and draw
    // it later, threads take turns on a face in between, and frames repeat texts; shaping
    // again (Graphite on Padauk above all) is most of a text's cost. Bounded as the glyphs.
    // Lines shaped apart come in on other threads: the map of kept lines, and the fonts below,
    // are guarded by `laid_mutex_`. A line's box is made and read by the face's thread alone,
    // which alone drops the lines (the map keeps its lines in place as others come in).
    std::mutex laid_mutex_;
    std::unordered_map<std::string, Laid> laid_;
    std::string key_;
    static constexpr std::size_t kMaxLaid = 512;
    // Graphite shapes from the face's scale alone: a HarfBuzz font of that scale for each
    // size the face was set to, over the same HarfBuzz face (and so the same Graphite face).
    // Empty for a face without Graphite's tables.
    bool graphite_ = false;
    struct Scaled {
        hb_font_t* font;
        int ascent;
    };
    std::unordered_map<int, Scaled> scaled_;
};

}  // namespace kl::platform

// Turns a DrawList into pixels on an SDL renderer: the canvas backdrop, every quad from the
// atlas with its tint and opacity, and the texts from a small cache.
#pragma once

#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/draw_list.h"
#include "engine/report.h"
#include "platform/atlas.h"
#include "platform/damage.h"
#include "platform/fonts.h"
#include "platform/over_flat.h"
#include "platform/raster.h"
#include "platform/tinted_blend.h"
#include "painters/view.h"

namespace kl::platform {

class FrameRenderer {
public:
    FrameRenderer(SDL_Renderer* renderer, std::shared_ptr<Fonts> fonts, std::filesystem::path images_dir);
    ~FrameRenderer();
    // Where the painting's warnings and errors go: the run's reporter.
    void set_reporter(Reporter report) { report_ = std::move(report); }
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Places the canvas; strips are painted again only when `paint` is set and the scale
    // changed (a window being resized keeps its old strips, scaled, until it settles).
    bool set_view(const View& view, bool paint, std::string& error);
    const View& view() const { return view_; }
    Fonts* fonts() const { return fonts_.get(); }
    bool painted_for(double scale) const { return atlas_.pixel_scale() == scale; }
    // Textures are lost with the device.
    void drop_textures();

    // Draws the frame and returns the output rectangles it changed; empty when nothing
    // visible changed, and then nothing was drawn. With `keep`, the target still holds the
    // last frame drawn here, and only what differs from it is drawn again; otherwise any
    // change draws the whole frame.
    const std::vector<SDL_Rect>& draw(const DrawList& frame, bool keep);
    // The same, the frame kept as the last one without a copy: `frame` is left holding another
    // (a list made afresh for each frame, as the upright layout makes it).
    const std::vector<SDL_Rect>& draw_taking(DrawList& frame, bool keep);
    // The whole frame, drawn band after band from the top: a band's strips are painted only
    // when the band is drawn, and `band_done(rows)` is told after each band, so that the rows
    // above `rows` are final while the rest is still being painted. The same pixels as `draw`.
    void draw_in_bands(const DrawList& frame, int band_rows, const std::function<void(int)>& band_done);
    // The surface the renderer draws into, when it is a software one: fills and copies at their
    // own size are then made there directly (with SDL's own arithmetic), without SDL's queue
    // and its flush before each of them; and while the front of a frame stays the same under
    // a part that moves (the handle following a finger, a menu or a card sliding), the front
    // is kept composited in a layer that each frame copies back under the moving part.
    void draw_into(std::function<SDL_Surface*()> target) { target_ = std::move(target); }
    // The target lost its pixels (a new window surface, an exposed window): the next draw is whole.
    void invalidate() { drawn_ = false; }
    // The layer is kept while frames keep their front; this lets it go at once.
    void drop_layer();

private:
    void follow_language(Language lang);
    const std::vector<SDL_Rect>& draw(const DrawList& frame, bool keep, DrawList* take);
    void finish_frame(const DrawList& frame, DrawList* take = nullptr);
    struct CachedText {
        std::string text;
        double size = 0;
        SDL_Texture* texture = nullptr;  // made when SDL draws it
        SurfacePtr surface;              // white on clear, ARGB8888
        int w = 0, h = 0;
        long used = 0;  // the frame that last needed it
        bool white = false;  // only its alpha varies
        std::vector<std::uint8_t> alpha;  // when white: its alphas, w a row, all a blend over one colour reads
        SDL_Rect ink{0, 0, 0, 0};         // the pixels that are not clear, within w x h
    };
    static constexpr std::size_t kTextCacheSize = 48;

    void place(const DrawList& frame);
    void begin_frame();
    bool frame_box(const QuadCmd& q, SDL_Rect& box) const;
    Placed place_quad(const QuadCmd& q);
    Placed place_text(const TextCmd& t);
    // Commands [from, to) of the frame that reach into `clip` (all, when null), over the
    // backdrop when `from` is 0.
    void draw_region(const DrawList& frame, const SDL_Rect* clip, std::size_t from = 0, std::size_t to = SIZE_MAX,
                     bool hits_found = false);
    void draw_backdrop(const SDL_Rect* clip);
    void commands_in(const SDL_Rect& clip, std::size_t from, std::size_t to);
    bool any_meets(const SDL_Rect& at, std::size_t to) const;
    void fill_rect(Rgba c, const SDL_Rect* rect);
    void draw_kept(const DrawList& frame, std::size_t prefix);
    bool layer_holds(const DrawList& frame) const;
    void build_layer(const DrawList& frame, std::size_t prefix);
    void sdl_drew();
    void draw_quad(const QuadCmd& q, const Placed& p);
    bool cut_to_output(SDL_Rect& src, SDL_Rect& dst, int flip) const;
    bool blend_directly(const AtlasEntry& e, const SDL_Rect& dst, Tint tint);
    void blend_piece(const std::uint32_t* src, int src_pitch, const SDL_Rect& dst, Tint tint);
    bool direct_size(const SDL_Rect& dst) const;
    bool drawn_directly(const DrawList& frame, std::size_t i);
    void copy_layer(const SDL_Rect& r);
    void fill_backdrop(const SDL_Rect& r, std::uint32_t colour);
    void copy_layer_around(const SDL_Rect& r);
    bool writes_every_pixel(const DrawList& frame, std::size_t i);
    const std::uint32_t* under_at(int x, int y, const std::uint32_t* target, int& pitch) const;
    bool scale_directly(const AtlasEntry& e, const SDL_Rect& dst, Tint tint);
    void draw_text(const TextCmd& t, const SDL_Rect& dst, std::size_t i);
    std::uint32_t backdrop_under(const SDL_Rect& at, std::size_t i, bool& flat, const std::vector<Placed>* placed = nullptr) const;
    CachedText* text_texture(const std::string& s, double size);
    void clear_texts();
    void report_warnings();

    SDL_Renderer* renderer_;
    std::shared_ptr<Fonts> fonts_;
    std::filesystem::path images_dir_;
    Atlas atlas_;
    Language language_ = Language::en;  // of the strips painted
    View view_;
    std::list<CachedText> texts_;  // most recently used first
    double text_scale_ = 0;
    std::unordered_set<std::string> warned_;
    // The frame last drawn, where its commands landed, and the output it was drawn into.
    DrawList last_;
    std::vector<Placed> placed_, last_placed_;
    std::vector<SDL_Rect> damage_;
    // Where each placed command lies, each edge in an array of its own, so that the test of
    // every command against a rectangle runs several commands at a time.
    struct Edges {
        std::vector<int> x0, y0, x1, y1;
        std::size_t size() const { return x0.size(); }
        void clear() {
            for (std::vector<int>* v : {&x0, &y0, &x1, &y1}) v->clear();
        }
        // The edges of `rect_of(p)` for each of `placed`; an empty rectangle meets nothing.
        template <class RectOf>
        void assign(const std::vector<Placed>& placed, RectOf rect_of) {
            const std::size_t n = placed.size();
            for (std::vector<int>* v : {&x0, &y0, &x1, &y1}) v->resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                const SDL_Rect& r = rect_of(placed[i]);
                const bool shows = r.w > 0 && r.h > 0;
                x0[i] = shows ? r.x : INT_MAX;
                y0[i] = shows ? r.y : INT_MAX;
                x1[i] = shows ? r.x + r.w : INT_MIN;
                y1[i] = shows ? r.y + r.h : INT_MIN;
            }
        }
    };
    Edges edges_;
    Edges last_reach_;  // where each command of the last frame could change a pixel, made when first needed
    long last_reach_frame_ = -1;  // the frame it was made for
    std::vector<std::uint8_t> meets_;  // whether each command meets the rectangle being drawn
    // Where the rectangle being drawn is not copied from the layer, and the texts drawn there,
    // which then write all their pixels.
    std::vector<SDL_Rect> holes_;
    std::vector<std::size_t> whole_texts_;
    std::vector<int> edges_y_;
    std::vector<std::size_t> hits_;  // the commands of the rectangle being drawn
    View last_view_;
    int out_w_ = 0, out_h_ = 0;
    bool drawn_ = false;
    long frame_no_ = 0;
    std::function<SDL_Surface*()> target_;
    SDL_Surface* surface_ = nullptr;   // this frame's software target, if any
    const SDL_Rect* clip_ = nullptr;   // the rectangle being drawn, null: all
    // The backdrop and the first `layer_count_` commands of `layer_list_`, composited; valid
    // while the output and the view stay as they were.
    std::vector<int> columns_;       // the source column of each target column of a resampled copy
    std::vector<std::uint32_t> row_;  // one source row, resampled
    OverFlat over_flat_;
    SurfacePtr layer_;
    SDL_Surface* under_ = nullptr;  // the layer, while the next piece blends over it
    DrawList layer_list_;
    std::vector<Placed> layer_placed_;
    std::size_t layer_count_ = 0;
    std::size_t last_prefix_ = 0;  // the front the last frame shared with the one before
    Reporter report_ = report_to_stderr;
};

}  // namespace kl::platform

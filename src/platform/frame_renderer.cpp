#include "platform/frame_renderer.h"

#include <SDL.h>
#include <pthread.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/report.h"
#include "painters/palette.h"
#include "platform/cpu_features.h"
#include "platform/raster.h"
#include "platform/tinted_blend.h"

namespace kl::platform {
namespace {

int px(double v) { return static_cast<int>(std::lround(v)); }

void fill(SDL_Renderer* r, Rgba c, const SDL_Rect* rect) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
    if (rect)
        SDL_RenderFillRect(r, rect);
    else
        SDL_RenderClear(r);
}

std::uint8_t channel(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// Whether a command's edges meet a rectangle's, without a branch: a command that shows
// nothing has edges that meet none.
inline int meets_edges(int ex0, int ey0, int ex1, int ey1, int x0, int y0, int x1, int y1) {
    return (ex0 < x1) & (x0 < ex1) & (ey0 < y1) & (y0 < ey1);
}

// Freed heap pages that malloc keeps for later (glibc trims only the top, and only past a
// threshold that large freed blocks raise). Not under AddressSanitizer, whose allocator holds
// the heap: glibc's is never used there, and its first use from several painting threads at
// once reads its arenas before they are set up.
void give_back_freed_heap() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    malloc_trim(0);
#endif
}

// As SDL_FillRect fills a surface of 32-bit pixels (within its clip rectangle), with plain
// stores: SDL's own stream past the cache, and the pieces blended next read the fill back.
void fill_pixels(SDL_Surface* s, const SDL_Rect& r, std::uint32_t colour) {
    SDL_Rect a;
    if (!intersect(r, s->clip_rect, a)) return;
    const int pitch = s->pitch / 4;
    std::uint32_t* row = static_cast<std::uint32_t*>(s->pixels) + static_cast<long>(a.y) * pitch + a.x;
    for (int y = 0; y < a.h; ++y, row += pitch) std::fill_n(row, a.w, colour);
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, std::shared_ptr<Fonts> fonts, std::filesystem::path images_dir)
    : renderer_(renderer), fonts_(std::move(fonts)), images_dir_(std::move(images_dir)) {}

FrameRenderer::~FrameRenderer() { clear_texts(); }

void FrameRenderer::clear_texts() {
    for (CachedText& t : texts_) SDL_DestroyTexture(t.texture);
    texts_.clear();
}

void FrameRenderer::drop_textures() {
    clear_texts();
    atlas_.clear();
    invalidate();
}

bool FrameRenderer::set_view(const View& view, bool paint, std::string& error) {
    view_ = view;
    if (text_scale_ != view.scale) {
        clear_texts();
        text_scale_ = view.scale;
    }
    if ((atlas_.pixel_scale() == view.scale && atlas_.language() == language_) || (!paint && !atlas_.empty()))
        return true;
    invalidate();
    std::string warnings;
    return atlas_.build(renderer_, *fonts_, view.scale, language_, images_dir_, warnings, error);
}

// Strips are painted while drawing, so their warnings come then; each is said once, not
// again at every resize.
void FrameRenderer::report_warnings() {
    const std::string w = atlas_.take_warnings();
    std::size_t at = 0;
    while (at < w.size()) {
        std::size_t end = w.find('\n', at);
        if (end == std::string::npos) end = w.size();
        std::string line = w.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && warned_.insert(line).second) report_(line);
    }
}

// The strips' words are painted in the frame's language; another language paints afresh.
void FrameRenderer::follow_language(Language lang) {
    if (lang != language_ && !atlas_.empty()) {
        language_ = lang;
        std::string error;
        if (!set_view(view_, true, error)) report_(report_line(error));
    }
    language_ = lang;
}

const std::vector<SDL_Rect>& FrameRenderer::draw(const DrawList& frame, bool keep) { return draw(frame, keep, nullptr); }

const std::vector<SDL_Rect>& FrameRenderer::draw_taking(DrawList& frame, bool keep) { return draw(frame, keep, &frame); }

const std::vector<SDL_Rect>& FrameRenderer::draw(const DrawList& frame, bool keep, DrawList* take) {
    ++frame_no_;
    follow_language(frame.language);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const bool same_output = drawn_ && w == out_w_ && h == out_h_ && view_ == last_view_;
    if (!same_output) drop_layer();
    out_w_ = w;
    out_h_ = h;
    begin_frame();
    const bool unpainted = atlas_.pages() == 0;
    place(frame);
    // The strips of a first picture were just painted: what the painting freed goes back to the
    // system before the target's pixels are touched, rather than lying under them at the peak.
    if (unpainted && atlas_.pages() > 0) {
        atlas_.drop_scratch();
        give_back_freed_heap();
        if (fonts_) fonts_->give_back_pages();
    }
    const SDL_Rect out{0, 0, w, h};
    if (same_output)
        find_damage(last_, last_placed_, frame, placed_, out, damage_);
    else
        damage_.assign(1, out);
    if (!damage_.empty()) {
        if (keep && same_output) {
            draw_kept(frame, common_prefix(last_, last_placed_, frame, placed_));
        } else {
            draw_region(frame, nullptr);
            damage_.assign(1, out);
            last_prefix_ = 0;
        }
    }
    finish_frame(frame, take);
    return damage_;
}

// This frame's software target, when it can be drawn into directly.
void FrameRenderer::begin_frame() {
    surface_ = target_ ? target_() : nullptr;
    if (surface_ != nullptr && (surface_->w != out_w_ || surface_->h != out_h_ || SDL_MUSTLOCK(surface_) ||
                                (surface_->format->format != SDL_PIXELFORMAT_ARGB8888 &&
                                 surface_->format->format != SDL_PIXELFORMAT_RGB888)))
        surface_ = nullptr;
    if (surface_ == nullptr) drop_layer();
    else SDL_RenderFlush(renderer_);  // anything SDL still holds comes before what is drawn directly
}

namespace {

// The frames a first picture needs, painted ahead by helper threads while this thread places
// and draws them in their order. This thread never waits for a helper: a frame a helper has
// painted is put in its place, any other this thread paints itself (one a helper is still
// painting too, whose copy is then let go), so a helper that a busy machine holds back costs
// nothing. The helpers stay at most `kAhead` frames ahead, so that few painted frames wait.
class PaintAhead {
public:
    struct Job {
        const StripInfo* strip = nullptr;
        int frame = 0;
        std::atomic<int> state{0};  // 0 free, 1 being painted apart, 2 painted apart, 3 placed here
        Atlas::Apart painted;
    };
    static constexpr std::size_t kAhead = 4;
    static constexpr int kHelpers = 2;

    PaintAhead(Atlas& atlas, Fonts& fonts, std::vector<std::pair<const StripInfo*, int>> frames)
        : atlas_(atlas), fonts_(fonts), jobs_(frames.size()) {
        for (std::size_t k = 0; k < frames.size(); ++k) {
            jobs_[k].strip = frames[k].first;
            jobs_[k].frame = frames[k].second;
        }
        if (jobs_.size() < 2) return;
        for (int h = 0; h < kHelpers; ++h) helpers_.emplace_back([this] { help(); });
    }
    ~PaintAhead() {
        advance(jobs_.size() + kAhead);  // releases the helpers
        for (std::thread& t : helpers_) t.join();
    }

    // Job `k` before it is placed: adopted when painted apart; else left to the atlas to
    // paint here as before.
    void take(std::size_t k) {
        Job& job = jobs_[k];
        if (job.state.load(std::memory_order_acquire) == 2) {
            atlas_.adopt(job.strip, job.frame, job.painted);
            job.painted.surface.reset();
        } else {
            int expected = 0;
            if (!job.state.compare_exchange_strong(expected, 3)) {
                // Painted apart meanwhile, or still being painted: this thread paints it, and
                // the helper lets its copy go.
                expected = 1;
                if (!job.state.compare_exchange_strong(expected, 3) && expected == 2) {
                    atlas_.adopt(job.strip, job.frame, job.painted);
                    job.painted.surface.reset();
                }
            }
        }
        advance(k + 1);
    }

private:
    void advance(std::size_t reached) {
        {
            std::lock_guard lock(m_);
            reached_ = reached;
            if (waiting_ == 0) return;
        }
        cv_.notify_all();
    }

    void help() {
        pthread_setname_np(pthread_self(), "kl-paint");
        for (;;) {
            const std::size_t k = next_.fetch_add(1);
            if (k >= jobs_.size()) {
                // The surfaces it painted into are freed into its own heap, which malloc keeps
                // resident: the heaps' freed pages go back while the picture is still drawn.
                give_back_freed_heap();
                return;
            }
            {
                std::unique_lock lock(m_);
                ++waiting_;
                cv_.wait(lock, [&] { return k < reached_ + kAhead; });
                --waiting_;
            }
            Job& job = jobs_[k];
            int expected = 0;
            if (!job.state.compare_exchange_strong(expected, 1)) continue;
            Atlas::Apart painted = atlas_.paint_apart(*job.strip, job.frame, fonts_);
            job.painted = std::move(painted);
            expected = 1;
            if (!job.state.compare_exchange_strong(expected, 2, std::memory_order_release))
                job.painted.surface.reset();  // placed here meanwhile
        }
    }

    Atlas& atlas_;
    Fonts& fonts_;
    std::vector<Job> jobs_;
    std::vector<std::thread> helpers_;
    std::atomic<std::size_t> next_{0};
    std::mutex m_;
    std::condition_variable cv_;
    std::size_t reached_ = 0;  // jobs before this one are placed
    int waiting_ = 0;          // helpers waiting for room ahead
};

}  // namespace

void FrameRenderer::draw_in_bands(const DrawList& frame, int band_rows, const std::function<void(int)>& band_done) {
    ++frame_no_;
    follow_language(frame.language);
    SDL_GetRendererOutputSize(renderer_, &out_w_, &out_h_);
    drop_layer();
    begin_frame();
    edges_.clear();  // placed band by band
    // A quad is placed when the first band its whole frame reaches into is drawn, which is
    // before any band its shown part reaches into; texts at once (their size is known only
    // once made).
    const std::size_t n = frame.cmds.size();
    placed_.assign(n, Placed{});
    std::vector<SDL_Rect> boxes(n, SDL_Rect{0, 0, 0, 0});
    std::vector<std::uint8_t> pending(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const DrawCmd& c = frame.cmds[i];
        if (c.type == DrawCmd::Type::Quad) pending[i] = frame_box(c.quad, boxes[i]) ? 1 : 0;
    }
    band_rows = std::max(1, band_rows);
    std::vector<std::vector<std::size_t>> by_band;
    for (int top = 0; top < out_h_; top += band_rows) {
        by_band.emplace_back();
        for (std::size_t i = 0; i < n; ++i) {
            if (pending[i] == 0 || boxes[i].y >= top + band_rows) continue;
            by_band.back().push_back(i);
            pending[i] = 0;
        }
    }
    // Each frame still to paint, once, in the order the bands place them.
    std::vector<std::pair<const StripInfo*, int>> frames;
    std::vector<std::ptrdiff_t> job_of(n, -1);
    for (const auto& band : by_band)
        for (std::size_t i : band) {
            const QuadCmd& q = frame.cmds[i].quad;
            if (std::find(frames.begin(), frames.end(), std::make_pair(q.strip, q.frame)) != frames.end()) continue;
            if (!atlas_.to_paint(q.strip, q.frame)) continue;
            job_of[i] = static_cast<std::ptrdiff_t>(frames.size());
            frames.emplace_back(q.strip, q.frame);
        }
    PaintAhead ahead(atlas_, *fonts_, std::move(frames));
    for (std::size_t i = 0; i < n; ++i) {
        const DrawCmd& c = frame.cmds[i];
        if (c.type != DrawCmd::Type::Quad && c.text >= 0 && c.text < static_cast<int>(frame.texts.size()))
            placed_[i] = place_text(frame.texts[static_cast<std::size_t>(c.text)]);
    }
    for (std::size_t b = 0; b < by_band.size(); ++b) {
        const int top = static_cast<int>(b) * band_rows;
        const SDL_Rect band{0, top, out_w_, std::min(band_rows, out_h_ - top)};
        for (std::size_t i : by_band[b]) {
            if (job_of[i] >= 0) ahead.take(static_cast<std::size_t>(job_of[i]));
            placed_[i] = place_quad(frame.cmds[i].quad);
        }
        draw_region(frame, &band);
        if (surface_ != nullptr) SDL_RenderFlush(renderer_);
        band_done(band.y + band.h);
    }
    damage_.assign(1, SDL_Rect{0, 0, out_w_, out_h_});
    last_prefix_ = 0;
    finish_frame(frame);
}

// The frame drawn becomes the one the next frame is compared with.
void FrameRenderer::finish_frame(const DrawList& frame, DrawList* take) {
    if (take != nullptr) std::swap(last_, *take);
    else last_ = frame;
    std::swap(last_placed_, placed_);
    last_view_ = view_;
    drawn_ = true;
    if (atlas_.has_warnings()) report_warnings();
}

void FrameRenderer::drop_layer() {
    layer_.reset();
    layer_list_.clear();
    layer_placed_.clear();
    layer_count_ = 0;
}

// The frame into a target that holds the last one: only the damaged rectangles. A part that
// keeps moving over a front that stays (the same `prefix` two frames running) has that front
// composited into a layer once; each frame then copies the layer back and draws the rest.
void FrameRenderer::draw_kept(const DrawList& frame, std::size_t prefix) {
    const bool moving = prefix > 0 && prefix < frame.cmds.size() && prefix == last_prefix_;
    last_prefix_ = prefix;
    if (surface_ != nullptr && layer_ && !layer_holds(frame)) drop_layer();
    if (surface_ != nullptr && !layer_ && moving) {
        build_layer(frame, prefix);
        return;
    }
    if (!layer_) {
        for (const SDL_Rect& r : damage_) draw_region(frame, &r);
        return;
    }
    const bool listed = edges_.size() == placed_.size();
    for (const SDL_Rect& r : damage_) {
        // The first of the rest to reach into the rectangle, when drawn directly, blends over
        // the layer's pixels straight into the target: the layer is copied only around it.
        SDL_Rect fused{0, 0, 0, 0};
        if (listed && r.w > 0 && r.h > 0) {
            commands_in(r, layer_count_, frame.cmds.size());
            if (!hits_.empty() && drawn_directly(frame, hits_[0])) intersect(placed_[hits_[0]].at, r, fused);
        } else {
            for (std::size_t i = layer_count_; i < frame.cmds.size(); ++i) {
                const SDL_Rect& at = placed_[i].at;
                if (at.w <= 0 || !meet(at, r)) continue;
                if (drawn_directly(frame, i)) intersect(at, r, fused);
                break;
            }
        }
        // A later text over the backdrop alone writes every pixel of its ink from its alphas
        // (the month's list): the layer need not be copied under that either.
        holes_.clear();
        whole_texts_.clear();
        if (fused.w > 0) holes_.push_back(fused);
        if (listed)
            for (std::size_t k = 1; k < hits_.size(); ++k) {
                SDL_Rect hole;
                if (writes_every_pixel(frame, hits_[k]) && intersect(placed_[hits_[k]].reach(), r, hole)) {
                    holes_.push_back(hole);
                    whole_texts_.push_back(hits_[k]);
                }
            }
        if (holes_.size() == 1) {
            copy_layer({r.x, r.y, r.w, fused.y - r.y});
            copy_layer({r.x, fused.y + fused.h, r.w, r.y + r.h - fused.y - fused.h});
            copy_layer({r.x, fused.y, fused.x - r.x, fused.h});
            copy_layer({fused.x + fused.w, fused.y, r.x + r.w - fused.x - fused.w, fused.h});
        } else if (!holes_.empty()) {
            copy_layer_around(r);
        } else {
            copy_layer(r);
        }
        if (fused.w > 0) under_ = layer_.get();
        draw_region(frame, &r, layer_count_, SIZE_MAX, listed);
        under_ = nullptr;
    }
    whole_texts_.clear();
}

// A text that, drawn next, writes each pixel of its place whatever the target holds there: white,
// at its own size, over the backdrop alone.
bool FrameRenderer::writes_every_pixel(const DrawList& frame, std::size_t i) {
    const DrawCmd& c = frame.cmds[i];
    if (c.type != DrawCmd::Type::Text || surface_ == nullptr) return false;
    const TextCmd& t = frame.texts[static_cast<std::size_t>(c.text)];
    const CachedText* text = text_texture(t.text, t.size);
    const SDL_Rect& dst = placed_[i].at;
    if (text == nullptr || !text->white || dst.w != text->w || dst.h != text->h) return false;
    bool flat = false;
    backdrop_under(dst, i, flat);
    return flat;
}

// The layer copied into `r` but for `holes_`, which do not overlap: band by band between
// their top and bottom edges, the gaps between the holes across each band.
void FrameRenderer::copy_layer_around(const SDL_Rect& r) {
    edges_y_.clear();
    edges_y_.push_back(r.y);
    edges_y_.push_back(r.y + r.h);
    for (const SDL_Rect& h : holes_) {
        edges_y_.push_back(h.y);
        edges_y_.push_back(h.y + h.h);
    }
    std::sort(edges_y_.begin(), edges_y_.end());
    std::sort(holes_.begin(), holes_.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.x < b.x; });
    for (std::size_t k = 0; k + 1 < edges_y_.size(); ++k) {
        const int y0 = edges_y_[k], y1 = edges_y_[k + 1];
        if (y1 <= y0 || y0 < r.y || y1 > r.y + r.h) continue;
        int x = r.x;
        for (const SDL_Rect& h : holes_) {
            if (h.y > y0 || h.y + h.h < y1) continue;  // not across this band
            copy_layer({x, y0, h.x - x, y1 - y0});
            x = h.x + h.w;
        }
        copy_layer({x, y0, r.x + r.w - x, y1 - y0});
    }
}

void FrameRenderer::copy_layer(const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    // Where the layer holds the backdrop alone, its colour is filled in: nothing to read.
    bool flat = false;
    const std::uint32_t colour = backdrop_under(r, layer_count_, flat, &layer_placed_);
    if (flat) {
        fill_backdrop(r, colour);
        return;
    }
    for (int y = r.y; y < r.y + r.h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface_->pixels) + static_cast<long>(y) * surface_->pitch + r.x * 4,
                    static_cast<const std::uint8_t*>(layer_->pixels) + static_cast<long>(y) * layer_->pitch + r.x * 4,
                    static_cast<std::size_t>(r.w) * 4);
}

// The backdrop's colour into `r`, where the layer holds the backdrop alone, but only where the
// target does not hold it already: the target shows the last frame, which outside its own
// commands' reach was the same backdrop (the month's list between its old and new lines).
// A small rectangle is filled whole: there the tests would cost more than the pixels.
void FrameRenderer::fill_backdrop(const SDL_Rect& r, std::uint32_t colour) {
    constexpr long kTestedArea = 4096;
    if (static_cast<long>(r.w) * r.h < kTestedArea) {
        fill_pixels(surface_, r, colour);
        return;
    }
    // The last frame's reaches side by side, once a frame: most lie elsewhere, passed over on
    // their edges alone.
    if (last_reach_frame_ != frame_no_) {
        last_reach_frame_ = frame_no_;
        last_reach_.assign(last_placed_, [](const Placed& p) -> const SDL_Rect& { return p.reach(); });
    }
    const std::size_t n = last_placed_.size();
    const int x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    for (std::size_t i = 0; i < n; ++i) {
        if (!meets_edges(last_reach_.x0[i], last_reach_.y0[i], last_reach_.x1[i], last_reach_.y1[i], x0, y0, x1, y1)) continue;
        SDL_Rect part;
        if (intersect(last_placed_[i].reach(), r, part)) fill_pixels(surface_, part, colour);
    }
}

// Whether command `i` is blended straight into the software target (each pixel of its place
// written), not left to SDL.
bool FrameRenderer::drawn_directly(const DrawList& frame, std::size_t i) {
    const DrawCmd& c = frame.cmds[i];
    const SDL_Rect& dst = placed_[i].at;
    if (c.type == DrawCmd::Type::Text) {
        const TextCmd& text = frame.texts[static_cast<std::size_t>(c.text)];
        const CachedText* t = text_texture(text.text, text.size);
        return t != nullptr && dst.w == t->w && dst.h == t->h;
    }
    const QuadCmd& q = c.quad;
    if (q.sx < 0 || q.sy < 0) return false;
    const AtlasEntry* e = placed_[i].entry != nullptr ? placed_[i].entry : atlas_.find(q.strip, q.frame);
    if (e == nullptr || !atlas_.in_memory(e->page)) return false;
    return (dst.w == e->sw && dst.h == e->sh) || direct_size(dst);
}

bool FrameRenderer::layer_holds(const DrawList& frame) const {
    if (frame.cmds.size() < layer_count_) return false;
    for (std::size_t i = 0; i < layer_count_; ++i)
        if (!same_command(layer_list_, layer_placed_, i, frame, placed_, i)) return false;
    return true;
}

// The target still shows the last frame, whose front is this one's: outside the rectangles
// where the damage or the rest of either frame lands, it already shows the front alone.
// There the front is drawn again, the whole target kept as the layer, then the rest drawn.
void FrameRenderer::build_layer(const DrawList& frame, std::size_t prefix) {
    const SDL_Rect out{0, 0, out_w_, out_h_};
    std::vector<SDL_Rect> area = damage_;
    auto add = [&](const SDL_Rect& at) {
        SDL_Rect c;
        if (at.w > 0 && intersect(at, out, c)) area.push_back(c);
    };
    for (std::size_t i = prefix; i < frame.cmds.size(); ++i) add(placed_[i].at);
    for (std::size_t i = prefix; i < last_placed_.size(); ++i) add(last_placed_[i].at);
    merge_rects(placed_, out, area);
    for (const SDL_Rect& r : area) draw_region(frame, &r, 0, prefix);
    layer_.reset(SDL_CreateRGBSurfaceWithFormat(0, out_w_, out_h_, 32, surface_->format->format));
    if (layer_) {
        for (int y = 0; y < out_h_; ++y)
            std::memcpy(static_cast<std::uint8_t*>(layer_->pixels) + static_cast<long>(y) * layer_->pitch,
                        static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<long>(y) * surface_->pitch,
                        static_cast<std::size_t>(out_w_) * 4);
        layer_list_.cmds.assign(frame.cmds.begin(), frame.cmds.begin() + static_cast<std::ptrdiff_t>(prefix));
        layer_list_.texts = frame.texts;
        layer_placed_.assign(placed_.begin(), placed_.begin() + static_cast<std::ptrdiff_t>(prefix));
        layer_count_ = prefix;
    }
    for (const SDL_Rect& r : area) draw_region(frame, &r, prefix);
    damage_ = std::move(area);
}

// Where each command lands. A quad whose whole frame lies outside the output is not even
// painted into the atlas: the menu bars at rest, for one.
void FrameRenderer::place(const DrawList& frame) {
    placed_.clear();
    for (const DrawCmd& c : frame.cmds) {
        if (c.type == DrawCmd::Type::Quad)
            placed_.push_back(place_quad(c.quad));
        else if (c.text >= 0 && c.text < static_cast<int>(frame.texts.size()))
            placed_.push_back(place_text(frame.texts[static_cast<std::size_t>(c.text)]));
        else
            placed_.emplace_back();
    }
    // Their edges side by side, for the test of every command against every damaged rectangle.
    edges_.assign(placed_, [](const Placed& p) -> const SDL_Rect& { return p.at; });
}

namespace {
// Whether each of `n` commands meets the rectangle, into `m`: the compiler runs several at once.
inline void meets_each(const int* ex0, const int* ey0, const int* ex1, const int* ey1, std::size_t n, int x0, int y0, int x1,
                       int y1, std::uint8_t* m) {
    for (std::size_t i = 0; i < n; ++i) m[i] = static_cast<std::uint8_t>(meets_edges(ex0[i], ey0[i], ex1[i], ey1[i], x0, y0, x1, y1));
}

#if defined(KL_X86_PATHS)
// Eight at a time where the processor has AVX2 (every damaged rectangle tests every command).
__attribute__((target("avx2"))) void meets_each_avx2(const int* ex0, const int* ey0, const int* ex1, const int* ey1, std::size_t n,
                                                     int x0, int y0, int x1, int y1, std::uint8_t* m) {
    meets_each(ex0, ey0, ex1, ey1, n, x0, y0, x1, y1, m);
}
#endif
}  // namespace

// The commands [from, to) that reach into `clip`, in order, into `hits_`: each command's test
// without a branch (the compiler runs several at once), then the few that meet it picked out
// eight at a time, as most reach into none of the rectangles.
void FrameRenderer::commands_in(const SDL_Rect& clip, std::size_t from, std::size_t to) {
    hits_.clear();
    if (to <= from) return;
    const std::size_t n = to - from, padded = (n + 7) & ~std::size_t{7};
    meets_.assign(padded, 0);
    const int x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.w, y1 = clip.y + clip.h;
    const int *ex0 = edges_.x0.data() + from, *ey0 = edges_.y0.data() + from, *ex1 = edges_.x1.data() + from,
              *ey1 = edges_.y1.data() + from;
    std::uint8_t* m = meets_.data();
#if defined(KL_X86_PATHS)
    if (kHasAvx2) meets_each_avx2(ex0, ey0, ex1, ey1, n, x0, y0, x1, y1, m);
    else
#endif
        meets_each(ex0, ey0, ex1, ey1, n, x0, y0, x1, y1, m);
    for (std::size_t k = 0; k < padded; k += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, m + k, 8);
        for (; eight != 0; eight &= eight - 1) hits_.push_back(from + k + static_cast<std::size_t>(__builtin_ctzll(eight)) / 8);
    }
}

// Whether any of the first `to` commands reaches into `at`.
bool FrameRenderer::any_meets(const SDL_Rect& at, std::size_t to) const {
    if (at.w <= 0 || at.h <= 0) return false;
    const int x0 = at.x, y0 = at.y, x1 = at.x + at.w, y1 = at.y + at.h;
    const int *ex0 = edges_.x0.data(), *ey0 = edges_.y0.data(), *ex1 = edges_.x1.data(), *ey1 = edges_.y1.data();
    int any = 0;
    for (std::size_t i = 0; i < to; ++i) any |= meets_edges(ex0[i], ey0[i], ex1[i], ey1[i], x0, y0, x1, y1);
    return any != 0;
}

// The output rectangle the quad's whole frame may reach, a pixel wider on each side for
// rounding; false when it lies outside the output or shows nothing.
bool FrameRenderer::frame_box(const QuadCmd& q, SDL_Rect& box) const {
    if (q.opacity <= 0 || q.strip == nullptr || q.sx == 0 || q.sy == 0) return false;
    const View& v = view_;
    const StripInfo& s = *q.strip;
    const double fx0 = q.x - s.ox * q.sx, fx1 = q.x + (s.w - s.ox) * q.sx;
    const double fy0 = q.y - s.oy * q.sy, fy1 = q.y + (s.h - s.oy) * q.sy;
    const double ox0 = v.left + std::min(fx0, fx1) * v.scale - 1, ox1 = v.left + std::max(fx0, fx1) * v.scale + 1;
    const double oy0 = v.top + std::min(fy0, fy1) * v.scale - 1, oy1 = v.top + std::max(fy0, fy1) * v.scale + 1;
    if (ox1 <= 0 || oy1 <= 0 || ox0 >= out_w_ || oy0 >= out_h_) return false;
    const int x0 = static_cast<int>(std::floor(ox0)), y0 = static_cast<int>(std::floor(oy0));
    box = {x0, y0, static_cast<int>(std::ceil(ox1)) - x0, static_cast<int>(std::ceil(oy1)) - y0};
    return true;
}

Placed FrameRenderer::place_quad(const QuadCmd& q) {
    SDL_Rect box;
    if (!frame_box(q, box)) return {};
    const View& v = view_;
    const AtlasEntry* e = atlas_.find(q.strip, q.frame);
    if (e == nullptr) return {};
    Placed p;
    const PixelRect at = place_part(v, q, e->lx, e->ly, e->lw, e->lh, e->sw, e->sh);
    p.at = {at.x, at.y, at.w, at.h};
    // Drawn directly, a resampled copy samples the same source pixels however it is cut.
    const bool resampled = p.at.w != e->sw || p.at.h != e->sh;
    p.whole = q.sx < 0 || q.sy < 0 || (resampled && !(surface_ != nullptr && direct_size(p.at)));
    p.entry = e;
    return p;
}

Placed FrameRenderer::place_text(const TextCmd& t) {
    const CachedText* c = text_texture(t.text, t.size);
    if (c == nullptr) return {};
    Placed p;
    p.at = {view_.left + px(t.x * view_.scale), view_.top + px(t.y * view_.scale), c->w, c->h};
    p.trimmed = true;
    p.ink = {p.at.x + c->ink.x, p.at.y + c->ink.y, c->ink.w, c->ink.h};
    return p;
}

// The whole frame, or only what lies in `clip`: every command that reaches into it, in order,
// over the backdrop.
void FrameRenderer::draw_region(const DrawList& frame, const SDL_Rect* clip, std::size_t from, std::size_t to, bool hits_found) {
    SDL_RenderSetClipRect(renderer_, clip);
    clip_ = clip;
    if (from == 0) draw_backdrop(clip);
    to = std::min(to, frame.cmds.size());
    const bool listed = clip != nullptr && clip->w > 0 && clip->h > 0 && edges_.size() == placed_.size() && from < to;
    if (listed && !hits_found) commands_in(*clip, from, to);
    const std::size_t count = listed ? hits_.size() : to > from ? to - from : 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = listed ? hits_[k] : from + k;
        const SDL_Rect& at = placed_[i].at;
        if (!listed && (at.w <= 0 || (clip != nullptr && !meet(at, *clip)))) continue;
        const DrawCmd& c = frame.cmds[i];
        if (c.type == DrawCmd::Type::Quad)
            draw_quad(c.quad, placed_[i]);
        else
            draw_text(frame.texts[static_cast<std::size_t>(c.text)], at, i);
        under_ = nullptr;  // only the first blends over the layer
    }
    if (clip != nullptr) SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = nullptr;
}

// SDL queues what it draws; what is drawn directly next must come after it.
void FrameRenderer::sdl_drew() {
    if (surface_ != nullptr) SDL_RenderFlush(renderer_);
}

void FrameRenderer::fill_rect(Rgba c, const SDL_Rect* rect) {
    if (surface_ == nullptr) {
        fill(renderer_, c, rect);
        return;
    }
    // As SDL's software renderer fills: the mapped colour, the clip applied (a clear ignores it).
    SDL_Rect area{0, 0, surface_->w, surface_->h};
    if (rect != nullptr && (!intersect(area, *rect, area) || (clip_ != nullptr && !intersect(area, *clip_, area))))
        return;
    fill_pixels(surface_, area, SDL_MapRGBA(surface_->format, c.r, c.g, c.b, 255));
}

// Light behind the grid for the dark numerals and the black page toggle, dark below it for
// the white date line.
void FrameRenderer::draw_backdrop(const SDL_Rect* clip) {
    const View& v = view_;
    // Clearing ignores the clip; a fill of the clip is the same colour there.
    fill_rect(palette::letterbox, clip);
    const Backdrop b = backdrop(v);
    SDL_Rect all{b.canvas.x, b.canvas.y, b.canvas.w, b.canvas.h};
    fill_rect(palette::canvas_dark, &all);
    SDL_Rect grid{b.grid.x, b.grid.y, b.grid.w, b.grid.h};
    fill_rect(palette::canvas_light, &grid);
}

void FrameRenderer::draw_quad(const QuadCmd& q, const Placed& p) {
    const SDL_Rect& dst = p.at;
    const AtlasEntry* e = p.entry != nullptr ? p.entry : atlas_.find(q.strip, q.frame);
    if (e == nullptr) return;
    const Tint tint{channel(q.tint.r), channel(q.tint.g), channel(q.tint.b),
                    channel(static_cast<int>(std::lround(std::min(1.0, q.opacity) * 255)))};
    const int flip = (q.sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (q.sy < 0 ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0 && (dst.w == e->sw && dst.h == e->sh ? blend_directly(*e, dst, tint) : direct_size(dst) && scale_directly(*e, dst, tint)))
        return;
    SDL_Rect src;
    SDL_Texture* tex = atlas_.texture(*e, src);
    if (tex == nullptr) return;
    SDL_Rect to = dst;
    // SDL's software path scales the whole copy before it clips: a frame drawn far larger than
    // the output is cut to the output's part first, so that it costs no more than the output.
    if ((dst.w > 2 * out_w_ || dst.h > 2 * out_h_) && !cut_to_output(src, to, flip)) return;
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    if (flip == 0)
        SDL_RenderCopy(renderer_, tex, &src, &to);
    else
        SDL_RenderCopyEx(renderer_, tex, &src, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    sdl_drew();
}

// Narrows a copy to the whole source pixels that reach the output, and its destination to
// where those pixels land (at most one source pixel beyond the output on each side).
bool FrameRenderer::cut_to_output(SDL_Rect& src, SDL_Rect& dst, int flip) const {
    const SDL_Rect out{0, 0, out_w_, out_h_};
    SDL_Rect shown;
    if (!intersect(dst, out, shown)) return false;
    auto cut = [](int& s0, int& sw, int& d0, int& dw, int shown0, int shown_w, bool flipped) {
        const double k = static_cast<double>(sw) / dw;  // source pixels per output pixel
        int lead = shown0 - d0, trail = d0 + dw - (shown0 + shown_w);
        if (flipped) std::swap(lead, trail);
        const int a = static_cast<int>(std::floor(lead * k)), b = sw - static_cast<int>(std::floor(trail * k));
        const int o0 = static_cast<int>(std::lround(a / k)), o1 = static_cast<int>(std::lround(b / k));
        d0 = flipped ? d0 + dw - o1 : d0 + o0;
        dw = o1 - o0;
        s0 += a;
        sw = b - a;
    };
    cut(src.x, src.w, dst.x, dst.w, shown.x, shown.w, (flip & SDL_FLIP_HORIZONTAL) != 0);
    cut(src.y, src.h, dst.y, dst.h, shown.y, shown.h, (flip & SDL_FLIP_VERTICAL) != 0);
    return src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0;
}

// A copy at its own size, straight into the software target; false when there is no such target.
bool FrameRenderer::blend_directly(const AtlasEntry& e, const SDL_Rect& dst, Tint tint) {
    if (surface_ == nullptr) return false;
    int page_pitch = 0;
    if (const std::uint32_t* page = atlas_.page_pixels(e.page, page_pitch)) {
        blend_piece(page + static_cast<long>(e.sy) * page_pitch + e.sx, page_pitch, dst, tint);
        return true;
    }
    const std::uint8_t* indices = atlas_.page_indices(e.page, page_pitch);
    if (indices == nullptr) return false;
    // An index piece, each index turned into its painted pixel as the blend reads it.
    SDL_Rect area{0, 0, surface_->w, surface_->h};
    if (clip_ != nullptr && !intersect(area, *clip_, area)) return true;
    if (!intersect(area, dst, area)) return true;
    const int pitch = surface_->pitch / 4;
    const IndexedPixels from{indices + static_cast<long>(e.sy + area.y - dst.y) * page_pitch + e.sx + (area.x - dst.x), page_pitch,
                             e.palette, e.shades};
    std::uint32_t* to = static_cast<std::uint32_t*>(surface_->pixels) + static_cast<long>(area.y) * pitch + area.x;
    int under_pitch = pitch;
    const std::uint32_t* under = under_at(area.x, area.y, to, under_pitch);
    const bool dst_alpha = surface_->format->format == SDL_PIXELFORMAT_ARGB8888;
    // Blended in place into ARGB pixels, a clear pixel leaves the target as it is: the piece's
    // clear rows are skipped (the lunar day's phase and digits, one piece at 1 pixel a point).
    const int gap0 = std::max(area.y, dst.y + e.gap_y), gap1 = std::min(area.y + area.h, dst.y + e.gap_y + e.gap_h);
    if (e.gap_h > 0 && under == to && dst_alpha && gap1 > gap0) {
        const int above = gap0 - area.y;
        if (above > 0) blend_like_sdl(from, under, under_pitch, to, pitch, area.w, above, tint, true);
        const int below = area.y + area.h - gap1;
        if (below > 0) {
            const long skip = gap1 - area.y;
            const IndexedPixels rest{from.indices + skip * from.pitch, from.pitch, from.palette, from.shades};
            blend_like_sdl(rest, to + skip * pitch, pitch, to + skip * pitch, pitch, area.w, below, tint, true);
        }
        return true;
    }
    blend_like_sdl(from, under, under_pitch, to, pitch, area.w, area.h, tint, dst_alpha);
    return true;
}

// What the piece at (x, y) blends over: the layer there while it stands in for the target.
const std::uint32_t* FrameRenderer::under_at(int x, int y, const std::uint32_t* target, int& pitch) const {
    if (under_ == nullptr) return target;
    pitch = under_->pitch / 4;
    return static_cast<const std::uint32_t*>(under_->pixels) + static_cast<long>(y) * pitch + x;
}

// SDL's path for a copy far larger than the output is cut to the output first (below).
bool FrameRenderer::direct_size(const SDL_Rect& dst) const { return dst.w <= 2 * out_w_ && dst.h <= 2 * out_h_; }

// A resampled copy straight into the software target, as SDL's software renderer makes it:
// each target pixel takes the source pixel at (i + 1/2) steps of source size / target size
// (16.16 fixed point); inside the target it is blended with the tinted arithmetic even
// untinted, and a copy reaching past the target's edge is scaled on its own first and then
// blended as a copy at its own size.
bool FrameRenderer::scale_directly(const AtlasEntry& e, const SDL_Rect& dst, Tint tint) {
    int page_pitch = 0, index_pitch = 0;
    const std::uint32_t* page = surface_ != nullptr ? atlas_.page_pixels(e.page, page_pitch) : nullptr;
    const std::uint8_t* indices = surface_ != nullptr && page == nullptr ? atlas_.page_indices(e.page, index_pitch) : nullptr;
    if (page == nullptr && indices == nullptr) return false;
    if (dst.w <= 0 || dst.h <= 0) return true;
    SDL_Rect area{0, 0, surface_->w, surface_->h};
    if (clip_ != nullptr && !intersect(area, *clip_, area)) return true;
    if (!intersect(area, dst, area)) return true;
    const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= surface_->w && dst.y + dst.h <= surface_->h;
    const bool dst_alpha = surface_->format->format == SDL_PIXELFORMAT_ARGB8888;
    const int incx = (e.sw << 16) / dst.w, incy = (e.sh << 16) / dst.h;
    columns_.resize(static_cast<std::size_t>(area.w));
    row_.resize(static_cast<std::size_t>(area.w));
    for (int i = 0; i < area.w; ++i)
        columns_[static_cast<std::size_t>(i)] = e.sx + static_cast<int>((incx / 2 + static_cast<std::int64_t>(area.x - dst.x + i) * incx) >> 16);
    const int pitch = surface_->pitch / 4;
    int filled = -1;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int sy = e.sy + static_cast<int>((incy / 2 + static_cast<std::int64_t>(y - dst.y) * incy) >> 16);
        if (sy != filled) {
            if (page != nullptr) {
                const std::uint32_t* from = page + static_cast<long>(sy) * page_pitch;
                for (int i = 0; i < area.w; ++i) row_[static_cast<std::size_t>(i)] = from[columns_[static_cast<std::size_t>(i)]];
            } else {
                const std::uint8_t* from = indices + static_cast<long>(sy) * index_pitch;
                for (int i = 0; i < area.w; ++i) row_[static_cast<std::size_t>(i)] = e.palette[from[columns_[static_cast<std::size_t>(i)]]];
            }
            filled = sy;
        }
        std::uint32_t* to = static_cast<std::uint32_t*>(surface_->pixels) + static_cast<long>(y) * pitch + area.x;
        int under_pitch = pitch;
        const std::uint32_t* under = under_at(area.x, y, to, under_pitch);
        if (inside)
            blend_tinted(row_.data(), area.w, under, under_pitch, to, pitch, area.w, 1, tint, dst_alpha);
        else
            blend_like_sdl(row_.data(), area.w, under, under_pitch, to, pitch, area.w, 1, tint, dst_alpha);
    }
    return true;
}

// `src` holds the piece's top-left pixel; the part inside the target and the clip is blended.
void FrameRenderer::blend_piece(const std::uint32_t* src, int src_pitch, const SDL_Rect& dst, Tint tint) {
    SDL_Rect area{0, 0, surface_->w, surface_->h};
    if (clip_ != nullptr && !intersect(area, *clip_, area)) return;
    if (!intersect(area, dst, area)) return;
    const int pitch = surface_->pitch / 4;
    const std::uint32_t* from = src + static_cast<long>(area.y - dst.y) * src_pitch + (area.x - dst.x);
    std::uint32_t* to = static_cast<std::uint32_t*>(surface_->pixels) + static_cast<long>(area.y) * pitch + area.x;
    int under_pitch = pitch;
    const std::uint32_t* under = under_at(area.x, area.y, to, under_pitch);
    blend_like_sdl(from, src_pitch, under, under_pitch, to, pitch, area.w, area.h, tint,
                   surface_->format->format == SDL_PIXELFORMAT_ARGB8888);
}

FrameRenderer::CachedText* FrameRenderer::text_texture(const std::string& s, double size) {
    if (size <= 0) size = kTextSize;
    for (auto it = texts_.begin(); it != texts_.end(); ++it) {
        if (it->text == s && it->size == size) {
            texts_.splice(texts_.begin(), texts_, it);
            texts_.front().used = frame_no_;
            return &texts_.front();
        }
    }
    // Rendered white once; the colour comes from the colour modulation.
    int ascent = 0;
    SurfacePtr surf(fonts_->render(face_for(FontRole::Sans, s), size * view_.scale, s, ascent));
    if (!surf) return nullptr;
    if (surf->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surf.get())) {
        surf.reset(SDL_ConvertSurfaceFormat(surf.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!surf) return nullptr;
    }
    // The least recently used goes, unless this very frame still draws it.
    if (texts_.size() >= kTextCacheSize && texts_.back().used != frame_no_) {
        SDL_DestroyTexture(texts_.back().texture);
        texts_.pop_back();
    }
    const int w = surf->w, h = surf->h;
    const std::uint32_t* pixels = static_cast<const std::uint32_t*>(surf->pixels);
    const int pitch = surf->pitch / 4;
    const bool white = white_throughout(pixels, pitch, w, h);
    std::vector<std::uint8_t> alpha;
    if (white) {
        alpha.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                    static_cast<std::uint8_t>(pixels[static_cast<long>(y) * pitch + x] >> 24);
    }
    // The box of the pixels that are not clear.
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = pixels + static_cast<long>(y) * pitch;
        int first = 0;
        while (first < w && (row[first] >> 24) == 0) ++first;
        if (first == w) continue;
        int last = w - 1;
        while ((row[last] >> 24) == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last + 1);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    const SDL_Rect ink = x1 > x0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{0, 0, 0, 0};
    texts_.push_front({s, size, nullptr, std::move(surf), w, h, frame_no_, white, std::move(alpha), ink});
    return &texts_.front();
}

// The backdrop's one colour (as its fill writes it) under `at`, when no command before the
// `i`th reaches into it: `flat` is left false where anything else may lie under it.
std::uint32_t FrameRenderer::backdrop_under(const SDL_Rect& at, std::size_t i, bool& flat, const std::vector<Placed>* placed) const {
    if (placed == nullptr) placed = &placed_;
    flat = false;
    if (surface_ == nullptr) return 0;
    const Backdrop b = backdrop(view_);
    const SDL_Rect canvas{b.canvas.x, b.canvas.y, b.canvas.w, b.canvas.h}, band{b.grid.x, b.grid.y, b.grid.w, b.grid.h};
    auto inside = [&](const SDL_Rect& r) {
        return at.x >= r.x && at.y >= r.y && at.x + at.w <= r.x + r.w && at.y + at.h <= r.y + r.h;
    };
    Rgba c;
    if (inside(band)) c = palette::canvas_light;
    else if (inside(canvas) && !meet(at, band)) c = palette::canvas_dark;
    else return 0;
    if (placed == &placed_ && edges_.size() == placed_.size()) {
        if (any_meets(at, i)) return 0;
    } else {
        for (std::size_t j = 0; j < i; ++j)
            if (meet((*placed)[j].at, at)) return 0;
    }
    flat = true;
    return SDL_MapRGBA(surface_->format, c.r, c.g, c.b, 255);
}

void FrameRenderer::draw_text(const TextCmd& t, const SDL_Rect& dst, std::size_t i) {
    CachedText* c = text_texture(t.text, t.size);
    if (c == nullptr) return;
    const Tint tint{channel(t.color.r), channel(t.color.g), channel(t.color.b), 255};
    bool flat = false;
    const std::uint32_t under = c->white && dst.w == c->w && dst.h == c->h ? backdrop_under(dst, i, flat) : 0;
    if (flat) {
        // Over the backdrop alone: looked up from the source's alpha, the target not read; where
        // the backdrop was just drawn there, clear pixels are left as they are.
        SDL_Rect area{0, 0, surface_->w, surface_->h};
        if ((clip_ != nullptr && !intersect(area, *clip_, area)) || !intersect(area, dst, area)) return;
        const int pitch = surface_->pitch / 4;
        // Over the layer, or where the layer was not copied under it, the target holds the last frame.
        const bool whole = std::find(whole_texts_.begin(), whole_texts_.end(), i) != whole_texts_.end();
        const bool holds_under = under_ == nullptr && !whole;
        // Outside its ink a text is clear: where the target holds the backdrop there already (or
        // is given it around a text that writes its ink alone), nothing there need be written.
        if ((holds_under || whole) && !intersect(area, {dst.x + c->ink.x, dst.y + c->ink.y, c->ink.w, c->ink.h}, area)) return;
        over_flat_.blend(c->alpha.data() + static_cast<long>(area.y - dst.y) * c->w + (area.x - dst.x), c->w,
                         static_cast<std::uint32_t*>(surface_->pixels) + static_cast<long>(area.y) * pitch + area.x, pitch,
                         area.w, area.h, tint, under, surface_->format->format == SDL_PIXELFORMAT_ARGB8888, holds_under);
        return;
    }
    if (surface_ != nullptr && dst.w == c->w && dst.h == c->h) {
        blend_piece(static_cast<const std::uint32_t*>(c->surface->pixels), c->surface->pitch / 4, dst, tint);
        return;
    }
    if (c->texture == nullptr) {
        c->texture = SDL_CreateTextureFromSurface(renderer_, c->surface.get());
        if (c->texture == nullptr) return;
        SDL_SetTextureBlendMode(c->texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureColorMod(c->texture, tint.r, tint.g, tint.b);
    SDL_RenderCopy(renderer_, c->texture, nullptr, &dst);
    sdl_drew();
}

}  // namespace kl::platform

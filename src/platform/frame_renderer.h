// Turns a DrawList into pixels on an SDL renderer: the canvas backdrop, every quad from the
// atlas with its tint and opacity, and the texts from a small cache.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/draw_list.h"
#include "platform/atlas.h"
#include "platform/damage.h"
#include "platform/fonts.h"
#include "platform/tinted_blend.h"
#include "platform/view.h"

namespace kl::platform {

class FrameRenderer {
public:
    FrameRenderer(SDL_Renderer* renderer, std::shared_ptr<Fonts> fonts, std::filesystem::path images_dir);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Places the canvas; strips are painted again only when `paint` is set and the scale
    // changed (a window being resized keeps its old strips, scaled, until it settles).
    bool set_view(const View& view, bool paint, std::string& error);
    const View& view() const { return view_; }
    bool painted_for(double scale) const { return atlas_.pixel_scale() == scale; }
    // Textures are lost with the device.
    void drop_textures();

    // Draws the frame and returns the output rectangles it changed; empty when nothing
    // visible changed, and then nothing was drawn. With `keep`, the target still holds the
    // last frame drawn here, and only what differs from it is drawn again; otherwise any
    // change draws the whole frame.
    const std::vector<SDL_Rect>& draw(const DrawList& frame, bool keep);
    // The surface the renderer draws into, when it is a software one: tinted copies are then
    // blended there directly (with SDL's own arithmetic) instead of through SDL's slower path.
    void draw_into(std::function<SDL_Surface*()> target) { target_ = std::move(target); }
    // The target lost its pixels (a new window surface, an exposed window): the next draw is whole.
    void invalidate() { drawn_ = false; }

private:
    struct CachedText {
        std::string text;
        double size = 0;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long used = 0;  // the frame that last needed it
    };
    static constexpr std::size_t kTextCacheSize = 48;

    void place(const DrawList& frame);
    Placed place_quad(const QuadCmd& q);
    Placed place_text(const TextCmd& t);
    void draw_region(const DrawList& frame, const SDL_Rect* clip);
    void draw_backdrop(const SDL_Rect* clip);
    void draw_quad(const QuadCmd& q, const SDL_Rect& dst);
    bool cut_to_output(SDL_Rect& src, SDL_Rect& dst, int flip) const;
    bool blend_directly(const AtlasEntry& e, const SDL_Rect& dst, Tint tint);
    void draw_text(const TextCmd& t, const SDL_Rect& dst);
    const CachedText* text_texture(const std::string& s, double size);
    void clear_texts();
    void report_warnings();

    SDL_Renderer* renderer_;
    std::shared_ptr<Fonts> fonts_;
    std::filesystem::path images_dir_;
    Atlas atlas_;
    View view_;
    std::list<CachedText> texts_;  // most recently used first
    double text_scale_ = 0;
    std::unordered_set<std::string> warned_;
    // The frame last drawn, where its commands landed, and the output it was drawn into.
    DrawList last_;
    std::vector<Placed> placed_, last_placed_;
    std::vector<SDL_Rect> damage_;
    View last_view_;
    int out_w_ = 0, out_h_ = 0;
    bool drawn_ = false;
    long frame_no_ = 0;
    std::function<SDL_Surface*()> target_;
    SDL_Surface* surface_ = nullptr;   // this frame's software target, if any
    const SDL_Rect* clip_ = nullptr;   // the rectangle being drawn, null: all
};

}  // namespace kl::platform

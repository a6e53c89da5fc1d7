// Turns a DrawList into pixels on an SDL renderer: the canvas backdrop, every quad from the
// atlas with its tint and opacity, and the texts from a small cache.
#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/draw_list.h"
#include "platform/atlas.h"
#include "platform/fonts.h"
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

    void draw(const DrawList& frame);

private:
    struct CachedText {
        std::string text;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    static constexpr std::size_t kTextCacheSize = 48;

    void draw_backdrop();
    void draw_quad(const QuadCmd& q);
    void draw_text(const TextCmd& t);
    const CachedText* text_texture(const std::string& s);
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
};

}  // namespace kl::platform

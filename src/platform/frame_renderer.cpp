#include "platform/frame_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/palette.h"
#include "platform/raster.h"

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
}

bool FrameRenderer::set_view(const View& view, bool paint, std::string& error) {
    view_ = view;
    if (text_scale_ != view.scale) {
        clear_texts();
        text_scale_ = view.scale;
    }
    if (atlas_.pixel_scale() == view.scale || (!paint && !atlas_.empty())) return true;
    std::string warnings;
    return atlas_.build(renderer_, *fonts_, view.scale, images_dir_, warnings, error);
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
        if (!line.empty() && warned_.insert(line).second) std::cerr << line << '\n';
    }
}

void FrameRenderer::draw(const DrawList& frame) {
    draw_backdrop();
    for (const DrawCmd& c : frame.cmds) {
        if (c.type == DrawCmd::Type::Quad)
            draw_quad(c.quad);
        else if (c.text >= 0 && c.text < static_cast<int>(frame.texts.size()))
            draw_text(frame.texts[static_cast<std::size_t>(c.text)]);
    }
    if (atlas_.has_warnings()) report_warnings();
}

// Light behind the grid for the dark numerals and the black page toggle, dark below it for
// the white date line.
void FrameRenderer::draw_backdrop() {
    const View& v = view_;
    fill(renderer_, palette::letterbox, nullptr);
    SDL_Rect all{v.left, v.top, v.width, v.height};
    fill(renderer_, palette::canvas_dark, &all);
    const int y0 = v.top + px(kGridTop * v.scale), y1 = v.top + px(kGridBottom * v.scale);
    SDL_Rect grid{v.left, y0, v.width, y1 - y0};
    fill(renderer_, palette::canvas_light, &grid);
}

void FrameRenderer::draw_quad(const QuadCmd& q) {
    if (q.opacity <= 0 || q.strip == nullptr) return;
    const AtlasEntry* e = atlas_.find(q.strip, q.frame);
    if (e == nullptr) return;
    const View& v = view_;
    const double sx = std::abs(q.sx), sy = std::abs(q.sy);
    if (sx == 0 || sy == 0) return;
    // The shown part of the frame on the canvas, then in output pixels. A part painted for
    // this very size keeps its pixel size, so nothing is resampled.
    const double cx = q.x + (e->lx - q.strip->ox) * q.sx;
    const double cy = q.y + (e->ly - q.strip->oy) * q.sy;
    const double w = e->lw * sx * v.scale, h = e->lh * sy * v.scale;
    SDL_Rect dst{v.left + px((q.sx < 0 ? cx - e->lw * sx : cx) * v.scale),
                 v.top + px((q.sy < 0 ? cy - e->lh * sy : cy) * v.scale),
                 std::abs(w - e->sw) < 0.75 ? e->sw : std::max(1, px(w)),
                 std::abs(h - e->sh) < 0.75 ? e->sh : std::max(1, px(h))};
    SDL_Rect src{e->sx, e->sy, e->sw, e->sh};
    SDL_Texture* tex = atlas_.page(e->page);
    SDL_SetTextureColorMod(tex, channel(q.tint.r), channel(q.tint.g), channel(q.tint.b));
    SDL_SetTextureAlphaMod(tex, channel(static_cast<int>(std::lround(std::min(1.0, q.opacity) * 255))));
    const int flip = (q.sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (q.sy < 0 ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0)
        SDL_RenderCopy(renderer_, tex, &src, &dst);
    else
        SDL_RenderCopyEx(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

const FrameRenderer::CachedText* FrameRenderer::text_texture(const std::string& s) {
    for (auto it = texts_.begin(); it != texts_.end(); ++it) {
        if (it->text == s) {
            texts_.splice(texts_.begin(), texts_, it);
            return &texts_.front();
        }
    }
    TTF_Font* font = fonts_->get(FontRole::Sans, kTextSize * view_.scale);
    if (font == nullptr) return nullptr;
    // Rendered white once; the colour comes from the colour modulation.
    SurfacePtr surf(TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surf) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surf.get());
    if (tex == nullptr) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (texts_.size() >= kTextCacheSize) {
        SDL_DestroyTexture(texts_.back().texture);
        texts_.pop_back();
    }
    texts_.push_front({s, tex, surf->w, surf->h});
    return &texts_.front();
}

void FrameRenderer::draw_text(const TextCmd& t) {
    const CachedText* c = text_texture(t.text);
    if (c == nullptr) return;
    SDL_SetTextureColorMod(c->texture, channel(t.color.r), channel(t.color.g), channel(t.color.b));
    SDL_Rect dst{view_.left + px(t.x * view_.scale), view_.top + px(t.y * view_.scale), c->w, c->h};
    SDL_RenderCopy(renderer_, c->texture, nullptr, &dst);
}

}  // namespace kl::platform

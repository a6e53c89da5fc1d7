// Every frame of every strip, painted or loaded from a designer's PNG, cut to the part that
// shows and packed into a few large textures, so that neighbouring quads share a texture.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/strip.h"
#include "platform/fonts.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace kl::platform {

struct AtlasEntry {
    int page = -1;  // -1: the frame shows nothing
    int sx = 0, sy = 0, sw = 0, sh = 0;         // source rectangle in the page, pixels
    double lx = 0, ly = 0, lw = 0, lh = 0;      // the shown part within the frame, frame units
};

class Atlas {
public:
    Atlas() = default;
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // Paints every strip at `pixel_scale` and uploads it. Designer PNGs that do not fit their
    // strip are skipped with a line in `warnings`.
    bool build(SDL_Renderer* renderer, Fonts& fonts, double pixel_scale, const std::filesystem::path& images_dir,
               std::string& warnings, std::string& error);
    void clear();

    const AtlasEntry* find(const StripInfo* strip, int frame) const;
    SDL_Texture* page(int i) const { return pages_[static_cast<std::size_t>(i)]; }
    int pages() const { return static_cast<int>(pages_.size()); }
    double pixel_scale() const { return scale_; }
    bool empty() const { return pages_.empty(); }

private:
    std::unordered_map<std::string_view, std::vector<AtlasEntry>> by_name_;
    mutable std::unordered_map<const StripInfo*, const std::vector<AtlasEntry>*> by_strip_;
    std::vector<SDL_Texture*> pages_;
    double scale_ = 0;
};

}  // namespace kl::platform

// The fonts the strips and texts are drawn with, found through fontconfig and opened at any
// pixel size on demand.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <cstddef>

#include "platform/pen.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace kl::platform {

class Fonts {
public:
    // Null with a one-line `error` naming the Debian package to install when a font is missing.
    static std::unique_ptr<Fonts> load(std::string& error);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The font at `px` pixels per em, rounded to whole pixels; owned by this object. Null
    // only when the font file turned unreadable.
    TTF_Font* get(FontRole role, double px);

private:
    Fonts() = default;
    struct Face {
        std::string file;
        const void* data = nullptr;  // the file, mapped
        std::size_t size = 0;
        bool synthetic_bold = false;
    };
    Face faces_[4];
    std::map<std::pair<int, int>, TTF_Font*> open_;
};

}  // namespace kl::platform

// The fonts the strips and texts are drawn with, found through fontconfig and opened at any
// pixel size on demand.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "painters/pen.h"
#include "platform/text_face.h"

struct SDL_Surface;
struct FT_LibraryRec_;

namespace kl::platform {

class Fonts {
public:
    // Null with a one-line `error` naming the Debian package to install when a font is missing.
    static std::unique_ptr<Fonts> load(std::string& error);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Opens the faces of `roles` and shapes and renders a few characters with each, each face
    // on a thread of its own, so that the faces, their shaping data (Padauk's Graphite
    // tables above all) and the hinter are ready by the first picture while the caller builds
    // everything else. `get` of a role waits until that face is ready, not for the others.
    void warm_up(std::initializer_list<FontRole> roles);

    // The file the face of `role` is read from.
    const std::string& file(FontRole role) const { return faces_[static_cast<int>(role)].file; }

    // What TTF_SizeUTF8 gives for `text` in the face of `role` at `px`, and the face's ascent
    // and descent there; each measured once. Painters try a word at several sizes before they
    // draw it, and many frames show the same words: measuring again would shape them again
    // and set the face to another size each time.
    // -1 and false when the font file turned unreadable.
    int text_width(FontRole role, double px, std::string_view text);
    bool ascent_descent(FontRole role, double px, int& ascent, int& descent);
    // `text` rendered white on clear (TTF_RenderUTF8_Blended), with the face's ascent at `px`;
    // null when it cannot be.
    SDL_Surface* render(FontRole role, double px, std::string_view text, int& ascent);

    // The font files' pages leave the process's memory (they come back from the page cache
    // when a text needs them): for when the first picture's texts are all painted.
    void give_back_pages();

    // Strips may be painted on several threads at once: these three use a face by one thread
    // at a time (a face holds its size and glyph cache), and different faces side by side.

private:
    Fonts() = default;
    struct Face {
        std::string file;
        const void* data = nullptr;  // the file, mapped
        std::size_t size = 0;
        bool synthetic_bold = false;
        std::unique_ptr<TextFace> font;
        std::atomic<TextFace*> opened{nullptr};  // `font` once made, for threads without the face's lock
        std::atomic<bool> pages_given_back{false};  // read by give_back_pages() on any thread
    };
    // Once the face has shaped a text: the mapping's pages leave the process's memory.
    void give_back_pages(Face& face);
    // The face of `role` at `px` pixels per em, rounded to whole pixels, and good until the
    // next call: each role has one face, set to the size asked for (a face of its own for
    // every size would hold its tables and shaping data again). Null only when the font file
    // turned unreadable. For one thread at a time per face.
    TextFace* get(FontRole role, double px);
    // Until the warm-up of `role`'s face, if one runs, has made it.
    void wait_warmed(FontRole role);
    TextFace* open(Face& face, FontRole role, int size);
    // Shapes `text` at `size` on the face of `role` before the face is taken, where it can be
    // shaped apart (Padauk's Graphite), so that threads painting with one face shape side by
    // side and take turns only to load glyphs.
    void shape_first(FontRole role, int size, std::string_view text);
    FT_LibraryRec_* library_ = nullptr;
    struct Metrics {
        int ascent = 0, descent = 0;
    };
    Face faces_[4];
    void join_warming();
    std::vector<std::thread> warming_;
    std::mutex warm_mutex_;
    std::condition_variable warmed_;
    unsigned warming_roles_ = 0;  // a bit for each role whose face is not ready yet
    std::mutex open_mutex_;       // FreeType opens one face at a time
    std::mutex face_mutex_[4];    // a face used by one thread at a time
    std::mutex memo_mutex_;       // widths_ and metrics_
    std::unordered_map<std::string, int> widths_;  // role, size and text -> width
    std::unordered_map<int, Metrics> metrics_;      // role * 65536 + size
};

}  // namespace kl::platform

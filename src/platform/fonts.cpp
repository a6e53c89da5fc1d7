#include "platform/fonts.h"

#include <SDL.h>
#include <fcntl.h>
#include <link.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

namespace kl::platform {
namespace {

struct Wanted {
    const char* family;
    bool bold;
    const char* package;
    const char* packaged_file;  // where that Debian package puts it
};

// In the order of FontRole.
constexpr Wanted kWanted[4] = {
    {"DejaVu Sans", false, "fonts-dejavu-core", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"DejaVu Sans", true, "fonts-dejavu-core", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"Padauk", false, "fonts-sil-padauk", "/usr/share/fonts/truetype/padauk/Padauk-Regular.ttf"},
    {"Padauk", true, "fonts-sil-padauk", "/usr/share/fonts/truetype/padauk/Padauk-Bold.ttf"},
};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

struct Match {
    std::string file;
    bool bold = false;
};

// fontconfig always answers with some font; only a face of the asked family counts.
bool match(FcConfig* config, const Wanted& want, Match& out) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(want.family));
    FcPatternAddInteger(pat, FC_WEIGHT, want.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pat, &result);
    FcPatternDestroy(pat);
    if (found == nullptr) return false;
    bool ok = false;
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch &&
        lower(reinterpret_cast<const char*>(family)) == lower(want.family)) {
        FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
        out.file = reinterpret_cast<const char*>(file);
        out.bold = weight >= FC_WEIGHT_BOLD;
        ok = true;
    }
    FcPatternDestroy(found);
    return ok;
}

// Mapped, not read: FreeType touches only the tables and glyphs it needs, and those pages are
// shared with the page cache.
bool map_file(const std::string& path, const void*& data, std::size_t& size) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    void* p = MAP_FAILED;
    if (fstat(fd, &st) == 0 && st.st_size > 0)
        p = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (p == MAP_FAILED) return false;
    data = p;
    size = static_cast<std::size_t>(st.st_size);
    return true;
}

// Libraries the font stack loads and never calls once the fonts are found: GLib (and its
// PCRE2) come with HarfBuzz, which shapes without them; fontconfig (and its expat) only looks
// for fonts outside their packaged places; Brotli reads only WOFF2 fonts.
constexpr const char* kLoadedOnly[] = {"libglib-2.0.so", "libpcre2-8.so", "libfontconfig.so", "libexpat.so",
                                       "libbrotlidec.so", "libbrotlicommon.so"};

// The pages of such a library's segments that are never written (its code and constants)
// leave the process's memory: its constructors ran as it was loaded, and touched them. They
// come back from the page cache if it is called after all. A page shared with a writable
// segment (its relocated and initialised data) stays.
int give_back_library(dl_phdr_info* info, std::size_t, void*) {
    const char* name = info->dlpi_name != nullptr ? std::strrchr(info->dlpi_name, '/') : nullptr;
    name = name != nullptr ? name + 1 : info->dlpi_name;
    if (name == nullptr || std::none_of(std::begin(kLoadedOnly), std::end(kLoadedOnly),
                                        [&](const char* lib) { return std::strncmp(name, lib, std::strlen(lib)) == 0; }))
        return 0;
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    auto seg_range = [&](const ElfW(Phdr)& ph, std::uintptr_t& lo, std::uintptr_t& hi) {
        lo = (info->dlpi_addr + ph.p_vaddr) & ~(page - 1);
        hi = (info->dlpi_addr + ph.p_vaddr + ph.p_memsz + page - 1) & ~(page - 1);
    };
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W) != 0) continue;
        std::uintptr_t lo = 0, hi = 0;
        seg_range(ph, lo, hi);
        for (int j = 0; j < info->dlpi_phnum; ++j) {
            const ElfW(Phdr)& w = info->dlpi_phdr[j];
            if ((w.p_type != PT_LOAD || (w.p_flags & PF_W) == 0) && w.p_type != PT_GNU_RELRO) continue;
            std::uintptr_t wlo = 0, whi = 0;
            seg_range(w, wlo, whi);
            if (wlo < hi && lo < whi) {  // keep the overlap: cut the range to the side without it
                if (wlo <= lo) lo = std::min(hi, whi);
                else hi = wlo;
            }
        }
        if (lo < hi) madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_DONTNEED);
    }
    return 0;
}

}  // namespace

std::unique_ptr<Fonts> Fonts::load(std::string& error) {
    std::unique_ptr<Fonts> fonts(new Fonts());
    if (const FT_Error e = FT_Init_FreeType(&fonts->library_); e != 0) {
        fonts->library_ = nullptr;
        error = "cannot start the font renderer (FreeType error " + std::to_string(e) + ")";
        return nullptr;
    }
    // The packaged files first: reading fontconfig's whole configuration costs more than the
    // rest of the lookup. fontconfig finds the fonts anywhere else.
    FcConfig* config = nullptr;
    for (int i = 0; i < 4; ++i) {
        const Wanted& want = kWanted[i];
        Face& face = fonts->faces_[i];
        if (map_file(want.packaged_file, face.data, face.size)) {
            face.file = want.packaged_file;
            continue;
        }
        if (config == nullptr) config = FcInitLoadConfigAndFonts();
        if (config == nullptr) {
            error = "cannot read the fontconfig configuration; install the Debian package fontconfig";
            return nullptr;
        }
        Match m;
        if (!match(config, want, m) || !map_file(m.file, face.data, face.size)) {
            FcConfigDestroy(config);
            error = std::string("font \"") + want.family + "\" not found; install the Debian package " + want.package;
            return nullptr;
        }
        face.file = m.file;
        face.synthetic_bold = want.bold && !m.bold;
    }
    if (config != nullptr) FcConfigDestroy(config);
    dl_iterate_phdr(give_back_library, nullptr);
    return fonts;
}

void Fonts::warm_up(std::initializer_list<FontRole> roles) {
    if (!warming_.empty()) return;
    for (FontRole role : roles) warming_roles_ |= 1u << static_cast<int>(role);
    // A thread for each face: shaping data is made per face, so they get ready side by side.
    for (FontRole role : roles) {
        warming_.emplace_back([this, role] {
            pthread_setname_np(pthread_self(), "kl-fonts");
            const bool burmese = role == FontRole::Burmese || role == FontRole::BurmeseBold;
            // Digits and a word: what the first picture's cells and header draw.
            const char* sample = burmese ? "\u1041\u1042 \u1010\u1014\u1004\u103A" : "12 Mon";
            if (TextFace* font = open(faces_[static_cast<int>(role)], role, 16)) {
                int w = 0, h = 0;
                font->measure(sample, w, h);
                if (SDL_Surface* s = font->render(sample)) SDL_FreeSurface(s);
                give_back_pages(faces_[static_cast<int>(role)]);
            }
            {
                std::lock_guard lock(warm_mutex_);
                warming_roles_ &= ~(1u << static_cast<int>(role));
            }
            warmed_.notify_all();
        });
    }
}

void Fonts::join_warming() {
    for (std::thread& t : warming_) t.join();
    warming_.clear();
}

Fonts::~Fonts() {
    join_warming();
    for (Face& face : faces_) face.font.reset();
    if (library_ != nullptr) FT_Done_FreeType(library_);
    for (Face& face : faces_)
        if (face.data != nullptr) munmap(const_cast<void*>(face.data), face.size);
}

void Fonts::wait_warmed(FontRole role) {
    if (warming_.empty()) return;
    std::unique_lock lock(warm_mutex_);
    warmed_.wait(lock, [&] { return (warming_roles_ & (1u << static_cast<int>(role))) == 0; });
}

namespace {
// TrueType hinting rounds the size to whole pixels anyway.
int whole_px(double px) { return std::max(1, static_cast<int>(std::lround(px))); }
}  // namespace

TextFace* Fonts::get(FontRole role, double px) {
    wait_warmed(role);
    Face& face = faces_[static_cast<int>(role)];
    const int size = whole_px(px);
    if (face.font) return face.font->set_size(size) ? face.font.get() : nullptr;
    return open(face, role, size);
}

int Fonts::text_width(FontRole role, double px, std::string_view text) {
    const int size = whole_px(px);
    std::string key;
    key.reserve(text.size() + 8);
    key.push_back(static_cast<char>(role));
    key.append(reinterpret_cast<const char*>(&size), sizeof size);
    key.append(text);
    {
        std::lock_guard lock(memo_mutex_);
        if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    }
    int w = 0, h = 0;
    shape_first(role, size, std::string_view(key).substr(1 + sizeof size));
    {
        std::lock_guard lock(face_mutex_[static_cast<int>(role)]);
        TextFace* f = get(role, size);
        // Not kept: the file may be readable next time.
        if (f == nullptr || !f->measure(std::string_view(key).substr(1 + sizeof size), w, h)) return -1;
        give_back_pages(faces_[static_cast<int>(role)]);
    }
    std::lock_guard lock(memo_mutex_);
    widths_.emplace(std::move(key), w);
    return w;
}

bool Fonts::ascent_descent(FontRole role, double px, int& ascent, int& descent) {
    const int size = whole_px(px);
    const int key = static_cast<int>(role) * 65536 + size;
    {
        std::lock_guard lock(memo_mutex_);
        if (auto it = metrics_.find(key); it != metrics_.end()) {
            ascent = it->second.ascent;
            descent = it->second.descent;
            return true;
        }
    }
    {
        std::lock_guard lock(face_mutex_[static_cast<int>(role)]);
        TextFace* f = get(role, size);
        if (f == nullptr) return false;
        ascent = f->ascent();
        descent = f->descent();
    }
    std::lock_guard lock(memo_mutex_);
    metrics_[key] = {ascent, descent};
    return true;
}

SDL_Surface* Fonts::render(FontRole role, double px, std::string_view text, int& ascent) {
    shape_first(role, whole_px(px), text);
    std::lock_guard lock(face_mutex_[static_cast<int>(role)]);
    TextFace* f = get(role, px);
    if (f == nullptr) return nullptr;
    ascent = f->ascent();
    SDL_Surface* s = f->render(text);
    give_back_pages(faces_[static_cast<int>(role)]);
    return s;
}

void Fonts::give_back_pages() {
    for (Face& face : faces_)
        if (face.data != nullptr && face.pages_given_back) madvise(const_cast<void*>(face.data), face.size, MADV_DONTNEED);
}

void Fonts::give_back_pages(Face& face) {
    // Making a face's shaping data reads most of the file once (HarfBuzz checks whole tables,
    // Graphite reads its rules and every glyph's attributes into its own memory); what a text
    // needs afterwards is a few pages, which come back from the page cache when touched.
    if (face.pages_given_back || !face.font) return;
    face.pages_given_back = true;
    madvise(const_cast<void*>(face.data), face.size, MADV_DONTNEED);
}

TextFace* Fonts::open(Face& face, FontRole role, int size) {
    if (face.font) return face.font.get();
    const bool burmese = role == FontRole::Burmese || role == FontRole::BurmeseBold;
    face.font = TextFace::open(library_, open_mutex_, face.data, face.size, burmese, face.synthetic_bold, size);
    face.opened.store(face.font.get(), std::memory_order_release);
    return face.font.get();
}

void Fonts::shape_first(FontRole role, int size, std::string_view text) {
    wait_warmed(role);
    TextFace* f = faces_[static_cast<int>(role)].opened.load(std::memory_order_acquire);
    if (f == nullptr || f->shape_apart(size, text)) return;
    {
        // A size the face was never set to: setting it gives the scale to shape by.
        std::lock_guard lock(face_mutex_[static_cast<int>(role)]);
        if (get(role, size) == nullptr) return;
    }
    f->shape_apart(size, text);
}

}  // namespace kl::platform

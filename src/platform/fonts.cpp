#include "platform/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

namespace kl::platform {
namespace {

struct Wanted {
    const char* family;
    bool bold;
    const char* package;
};

constexpr Wanted kWanted[3] = {
    {"DejaVu Sans", false, "fonts-dejavu-core"},
    {"DejaVu Sans", true, "fonts-dejavu-core"},
    {"Padauk", false, "fonts-sil-padauk"},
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

bool read_file(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamsize size = in.tellg();
    if (size <= 0) return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

}  // namespace

std::unique_ptr<Fonts> Fonts::load(std::string& error) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        error = std::string("cannot start the font renderer: ") + TTF_GetError();
        return nullptr;
    }
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        error = "cannot read the fontconfig configuration; install the Debian package fontconfig";
        return nullptr;
    }
    std::unique_ptr<Fonts> fonts(new Fonts());
    for (int i = 0; i < 3; ++i) {
        const Wanted& want = kWanted[i];
        Match m;
        if (!match(config, want, m) || !read_file(m.file, fonts->faces_[i].bytes)) {
            FcConfigDestroy(config);
            error = std::string("font \"") + want.family + "\" not found; install the Debian package " + want.package;
            return nullptr;
        }
        fonts->faces_[i].file = m.file;
        fonts->faces_[i].synthetic_bold = want.bold && !m.bold;
    }
    FcConfigDestroy(config);
    return fonts;
}

Fonts::~Fonts() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
}

TTF_Font* Fonts::get(FontRole role, double px) {
    const int r = static_cast<int>(role);
    // TrueType hinting rounds the size to whole pixels anyway.
    const int size = std::max(1, static_cast<int>(std::lround(px)));
    auto key = std::make_pair(r, size);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    const Face& face = faces_[r];
    SDL_RWops* rw = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
    TTF_Font* font = TTF_OpenFontRW(rw, 1, size);
    if (font == nullptr) return nullptr;
    if (face.synthetic_bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (role == FontRole::Burmese) TTF_SetFontScriptName(font, "Mymr");
    open_[key] = font;
    return font;
}

}  // namespace kl::platform

// Shaping text with HarfBuzz and Padauk as SDL2_ttf does, to find what would not draw: a
// missing glyph (glyph 0) or a dotted circle (U+25CC), which HarfBuzz puts in for a mark with
// nothing to sit on. Suites that use it link HarfBuzz and fontconfig.
#pragma once

#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <memory>
#include <string>
#include <string_view>

namespace kl::test {

// The Padauk file fontconfig finds; empty when none.
inline std::string padauk_file(bool bold) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>("Padauk"));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pat, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (found != nullptr && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (found != nullptr) FcPatternDestroy(found);
    FcPatternDestroy(pat);
    FcConfigDestroy(config);
    return file;
}

// Shapes Myanmar text with one font file.
class Shaper {
public:
    explicit Shaper(const std::string& file) {
        hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
        hb_face_t* face = hb_face_create(blob, 0);
        font_ = hb_font_create(face);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
        hb_font_get_nominal_glyph(font_, 0x25CC, &dotted_circle_);
    }
    ~Shaper() { hb_font_destroy(font_); }
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;

    bool has_glyphs() const { return hb_face_get_glyph_count(hb_font_get_face(font_)) > 0; }

    // "" when the text shapes cleanly, else what went wrong.
    std::string fault(std::string_view text) const {
        std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> buf(hb_buffer_create(), hb_buffer_destroy);
        hb_buffer_add_utf8(buf.get(), text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
        hb_buffer_set_script(buf.get(), HB_SCRIPT_MYANMAR);
        hb_buffer_set_direction(buf.get(), HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buf.get());
        hb_shape(font_, buf.get(), nullptr, 0);
        unsigned n = 0;
        const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buf.get(), &n);
        if (n == 0) return "no glyphs";
        for (unsigned i = 0; i < n; ++i) {
            if (glyphs[i].codepoint == 0) return "missing glyph at byte " + std::to_string(glyphs[i].cluster);
            if (dotted_circle_ != 0 && glyphs[i].codepoint == dotted_circle_)
                return "dotted circle at byte " + std::to_string(glyphs[i].cluster);
        }
        return "";
    }

private:
    hb_font_t* font_ = nullptr;
    hb_codepoint_t dotted_circle_ = 0;
};

}  // namespace kl::test

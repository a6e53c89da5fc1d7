/*
 * Text helpers that work through the pen's virtual calls alone, so backends share one face choice,
 * shadow and width fitting.
 */
#include "painters/pen.h"

#include <algorithm>

namespace kl::platform {

FontRole face_for(FontRole role, std::string_view text) {
    // Myanmar U+1000..U+109F is E1 80 80..E1 82 9F in UTF-8.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        // Plain char may be signed, and then 0xE1 would never match.
        const auto a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(text[i + 1]);
        if (a == 0xE1 && (b == 0x80 || b == 0x81 || b == 0x82)) {
            if (role == FontRole::Sans) return FontRole::Burmese;
            if (role == FontRole::SansBold) return FontRole::BurmeseBold;
            return role;
        }
    }
    return role;
}

double Pen::text_shadowed(FontRole role, double size, std::string_view s, double x, double baseline, Rgba c,
                          Align align) {
    // One unit down, but at least one output pixel: k = 0.5 gives 2 units, k = 2 gives 1.
    const double off = std::max(1.0, k()) / k();
    text(role, size, s, x, baseline + off, black(0.22 * c.a / 255.0), align);
    return text(role, size, s, x, baseline, c, align);
}

double Pen::fit(FontRole role, double size, double min_size, std::string_view s, double max_w) {
    while (size > min_size && text_width(role, size, s) > max_w) size -= 0.5;
    // The last step can overshoot: 12.3 with a minimum of 12 falls to 11.8 and returns 12. Text
    // may still exceed max_w here.
    return std::max(size, min_size);
}

}  // namespace kl::platform

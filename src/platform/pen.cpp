/*
 * Adds shadowed text and width fitting on top of the pen's own text and text_width.
 */
#include "platform/pen.h"

#include <algorithm>

namespace kl::platform {

double Pen::text_shadowed(FontRole role, double size, std::string_view s, double x, double baseline, Rgba c,
                          Align align) {
    // At least one device pixel: at k = 0.5 the offset is 2 units.
    const double off = std::max(1.0, k()) / k();
    text(role, size, s, x, baseline + off, black(0.22 * c.a / 255.0), align);
    return text(role, size, s, x, baseline, c, align);
}

double Pen::fit(FontRole role, double size, double min_size, std::string_view s, double max_w) {
    while (size > min_size && text_width(role, size, s) > max_w) size -= 0.5;
    // At min_size the text may still be wider than max_w.
    return std::max(size, min_size);
}

}  // namespace kl::platform

// A white copy tinted to its colour (a line of text) over a target that holds one colour all
// under it: each result then depends on the source's alpha alone, and is looked up. The table
// is the tinted blend's own result for every alpha over that colour, so the pixels are the
// ones blend_tinted makes, without reading the target.
#pragma once

#include <array>
#include <cstdint>

#include "platform/tinted_blend.h"

namespace kl::platform {

// Whether every pixel that shows is white (only its alpha varies), as a text rendered white is.
bool white_throughout(const std::uint32_t* src, int src_pitch, int w, int h);

class OverFlat {
public:
    // `alpha`: the alphas of a source white throughout, a byte a pixel (`alpha_pitch` bytes a
    // row); `under` the target's pixel value everywhere in the rectangle. `holds_under`: the
    // target already holds `under` there (it was just given its backdrop), so that clear
    // pixels, whose result is `under`, need not be written.
    void blend(const std::uint8_t* alpha, int alpha_pitch, std::uint32_t* dst, int dst_pitch, int w, int h, Tint tint,
               std::uint32_t under, bool dst_alpha, bool holds_under = false);

private:
    struct Table {
        std::array<std::uint32_t, 256> values{};
        std::uint8_t channels[4][256]{};  // the values' bytes, blue to alpha, each channel apart
        Tint tint{0, 0, 0, 0};
        std::uint32_t under = 0;
        bool dst_alpha = false, made = false;
    };
    // A few kept: the month's list alternates its holidays' red and its observances' grey.
    std::array<Table, 4> tables_{};
    std::size_t next_ = 0;  // the one made next
};

}  // namespace kl::platform

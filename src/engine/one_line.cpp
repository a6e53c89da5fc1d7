/*
 * Cuts the text first and escapes it afterwards, so the limit counts input bytes and the result
 * may be longer.
 */
#include "engine/one_line.h"

#include <algorithm>

namespace kl {

std::string one_line(std::string_view text, std::size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t cut = std::min(limit, text.size());
    while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
    std::string out;
    // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for control characters.
    for (unsigned char c : text.substr(0, cut)) {
        if (c < ' ' || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > limit) out += "...";
    return out;
}

}  // namespace kl

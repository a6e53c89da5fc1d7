/*
 * Builds resized and rescaled copies of a strip's description and keeps one for each distinct
 * request. Both public functions first search their own table, keyed by the base's address plus
 * geometry or scale. On a miss they copy the base, link the copy back to it and pass it to a
 * shared store keyed by name. The tables hold no lock, so calls must not overlap between threads.
 */
#include "layout/strip_variants.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace kl::layout {
namespace {

struct Made {
    std::string name;
    StripInfo info;
};

// Addresses stay put: a deque never moves what it holds.
std::deque<Made>& made() {
    static std::deque<Made> all;
    return all;
}

const StripInfo* intern(std::string name, const StripInfo& info) {
    static std::map<std::string, const StripInfo*> by_name;
    // A name already kept returns the first strip made under it, and `info` is ignored.
    if (auto it = by_name.find(name); it != by_name.end()) return it->second;
    Made& m = made().emplace_back(Made{std::move(name), info});
    // Set only once the string is in its final place, so that the name refers to the stored
    // characters.
    m.info.name = m.name;
    by_name.emplace(m.name, &m.info);
    return &m.info;
}

}  // namespace

// Each variant is found again by its geometry, without making its name: a frame asks for
// one per cell and picture.
const StripInfo* resized(const StripInfo& base, int w, int h, int ox, int oy) {
    // Clamped before the key is made, so widths 0 and 1 share one entry.
    w = std::max(1, w);
    h = std::max(1, h);
    using Key = std::tuple<const StripInfo*, int, int, int, int>;
    struct Hash {
        std::size_t operator()(const Key& k) const {
            std::size_t h = std::hash<const void*>()(std::get<0>(k));
            for (const int v : {std::get<1>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k)})
                h = (h ^ static_cast<std::size_t>(static_cast<unsigned>(v))) * 0x100000001B3ull;
            return h;
        }
    };
    static std::unordered_map<Key, const StripInfo*, Hash> found;
    const Key key = std::make_tuple(&base, w, h, ox, oy);
    if (auto it = found.find(key); it != found.end()) return it->second;
    StripInfo s = base;
    s.w = w;
    s.h = h;
    s.ox = ox;
    s.oy = oy;
    // The new size is already in output pixels, so the base's own scale must not apply again.
    s.scale_x = 1;
    s.scale_y = 1;
    s.base = &base;
    const StripInfo* made = intern(std::string(base.name) + "@" + std::to_string(s.w) + "x" + std::to_string(s.h) + "+" +
                                       std::to_string(ox) + "+" + std::to_string(oy),
                                   s);
    found.emplace(key, made);
    return made;
}

const StripInfo* scaled(const StripInfo& base, double k) {
    // Whole 1/1000ths: a resize that lands on the same scale finds the same strip.
    const long milli = std::lround(k * 1000);
    using Key = std::pair<const StripInfo*, long>;
    struct Hash {
        std::size_t operator()(const Key& k) const {
            return (std::hash<const void*>()(k.first) ^ static_cast<std::size_t>(k.second)) * 0x100000001B3ull;
        }
    };
    static std::unordered_map<Key, const StripInfo*, Hash> found;
    const Key key = std::make_pair(&base, milli);
    if (auto it = found.find(key); it != found.end()) return it->second;
    StripInfo s = base;
    // With k = 1.2344, milli is 1234 and a base scale of 0.5 becomes 0.617; w and h stay the
    // base's, which is how units_scale recognises a scaled variant.
    s.scale_x = base.scale_x * static_cast<double>(milli) / 1000;
    s.scale_y = base.scale_y * static_cast<double>(milli) / 1000;
    s.base = &base;
    const StripInfo* made = intern(std::string(base.name) + "*" + std::to_string(milli), s);
    found.emplace(key, made);
    return made;
}

}  // namespace kl::layout

#include "platform/damage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/cpu_features.h"

namespace kl::platform {
namespace {

// How far ahead a frame is searched for the command that comes next in the other: enough for
// a month that shows a week more or less in each of the cell layers.
constexpr std::size_t kLookahead = 48;
static_assert(kLookahead % 4 == 0 && kLookahead < 64, "the search's hits fit a mask");

// Which of the `kLookahead` keys from `keys` on equal `key`: bit d for keys[d]. The search ahead
// tries every key when nothing comes back (a month's numerals all changed), so it tests them
// all at once and looks closer only at the hits.
#if defined(KL_X86_PATHS)
__attribute__((target("avx2"))) std::uint64_t key_hits_avx2(const std::uint64_t* keys, std::uint64_t key) {
    const __m256i want = _mm256_set1_epi64x(static_cast<long long>(key));
    std::uint64_t hits = 0;
    for (std::size_t q = 0; q < kLookahead; q += 4) {
        const __m256i four = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keys + q));
        hits |= static_cast<std::uint64_t>(_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(four, want)))) << q;
    }
    return hits;
}
#endif

std::uint64_t key_hits(const std::uint64_t* keys, std::uint64_t key) {
#if defined(KL_X86_PATHS)
    if (kHasAvx2) return key_hits_avx2(keys, key);
#endif
    std::uint64_t hits = 0;
    for (std::size_t q = 0; q < kLookahead; ++q) hits |= static_cast<std::uint64_t>(keys[q] == key) << q;
    return hits;
}

// The low `n` bits (n < 64).
std::uint64_t low_bits(std::size_t n) { return (std::uint64_t{1} << n) - 1; }

const TextCmd* text_of(const DrawList& list, const DrawCmd& c) {
    if (c.text < 0 || c.text >= static_cast<int>(list.texts.size())) return nullptr;
    return &list.texts[static_cast<std::size_t>(c.text)];
}

bool same_rect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

SDL_Rect united(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Whether two rectangles share a pixel or an edge: the merge joins them.
bool touch(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Rectangles that touch become their bounding box, until none touch. Each pass sorts them by
// their left edge, so that a rectangle is tried only against those that start before its
// right edge (sharing an edge is enough: neighbouring cells become one); the groups that
// touch become their bounding boxes, which may touch anew, and the next pass joins those.
// Every join is one that any order of joining must make, so the rectangles left are the same
// whatever the order.
void merge(std::vector<SDL_Rect>& rects) {
    static thread_local std::vector<std::size_t> group;  // kept: a frame allocates nothing once warm
    auto root = [](std::size_t i) {
        while (group[i] != i) i = group[i] = group[group[i]];
        return i;
    };
    for (bool joined = true; joined && rects.size() > 1;) {
        joined = false;
        std::sort(rects.begin(), rects.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.x < b.x; });
        const std::size_t n = rects.size();
        group.resize(n);
        for (std::size_t i = 0; i < n; ++i) group[i] = i;
        for (std::size_t i = 0; i < n; ++i) {
            const SDL_Rect& a = rects[i];
            for (std::size_t j = i + 1; j < n && rects[j].x <= a.x + a.w; ++j) {
                const SDL_Rect& b = rects[j];
                if (a.y > b.y + b.h || b.y > a.y + a.h) continue;
                const std::size_t ra = root(i), rb = root(j);
                if (ra == rb) continue;
                group[std::max(ra, rb)] = std::min(ra, rb);
                joined = true;
            }
        }
        if (!joined) break;
        // Each group's box in its first rectangle's place, then the boxes alone.
        for (std::size_t i = 0; i < n; ++i)
            if (const std::size_t r = root(i); r != i) rects[r] = united(rects[r], rects[i]);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (group[i] == i) rects[kept++] = rects[i];
        rects.resize(kept);
    }
}

// A command's kind and place in one number: two commands with different numbers differ, so
// the search ahead compares numbers and looks closer only where they agree.
std::uint64_t key_of(const DrawList& list, const std::vector<Placed>& placed, std::size_t i) {
    const SDL_Rect& r = placed[i].at;
    const DrawCmd& c = list.cmds[i];
    auto pair = [](int hi, int lo) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(hi)) << 32 | static_cast<std::uint32_t>(lo);
    };
    std::uint64_t k = pair(r.x, r.y) * 0x9E3779B97F4A7C15ull;
    k ^= pair(r.w, r.h) + (k << 6) + (k >> 2);
    if (c.type == DrawCmd::Type::Quad)
        k ^= (reinterpret_cast<std::uintptr_t>(c.quad.strip) + static_cast<std::uint64_t>(c.quad.frame)) * 0xFF51AFD7ED558CCDull;
    else
        k = ~k;
    return k;
}

// Padded past the last command, so that the search ahead reads whole groups of keys anywhere.
void keys_of(const DrawList& list, const std::vector<Placed>& placed, std::vector<std::uint64_t>& keys) {
    const std::size_t n = list.cmds.size();
    keys.resize(n + kLookahead);
    for (std::size_t i = 0; i < n; ++i) keys[i] = key_of(list, placed, i);
}

class Aligner {
public:
    Aligner(const DrawList& a, const std::vector<Placed>& pa, const DrawList& b, const std::vector<Placed>& pb,
            const SDL_Rect& out, std::vector<SDL_Rect>& damage)
        : a_(a), pa_(pa), b_(b), pb_(pb), out_(out), damage_(damage) {
        // Kept from frame to frame: a frame allocates nothing once warm.
        static thread_local std::vector<std::uint64_t> ka, kb;
        keys_of(a, pa, ka);
        keys_of(b, pb, kb);
        ka_ = ka.data();
        kb_ = kb.data();
    }

    // Walks both frames in order, pairing equal commands (a common subsequence); every
    // command left unpaired, in either frame, damages where it lands.
    void run() {
        const std::size_t na = a_.cmds.size(), nb = b_.cmds.size();
        std::size_t i = 0, j = 0;
        while (i < na && j < nb) {
            if (same(i, j)) {
                ++i;
                ++j;
                continue;
            }
            // The nearest pair ahead, in this frame before the last one at the same distance:
            // bit d - 1 of each mask for the command d ahead whose key agrees.
            std::size_t skip_a = 0, skip_b = 0;
            const std::uint64_t ahead_b = key_hits(kb_ + j + 1, ka_[i]) & low_bits(std::min(kLookahead, nb - j - 1));
            const std::uint64_t ahead_a = key_hits(ka_ + i + 1, kb_[j]) & low_bits(std::min(kLookahead, na - i - 1));
            for (std::uint64_t left = ahead_a | ahead_b; left != 0; left &= left - 1) {
                const int bit = __builtin_ctzll(left);
                const std::size_t d = static_cast<std::size_t>(bit) + 1;
                if ((ahead_b >> bit & 1) != 0 && same_command(a_, pa_, i, b_, pb_, j + d)) {
                    skip_b = d;
                    break;
                }
                if ((ahead_a >> bit & 1) != 0 && same_command(a_, pa_, i + d, b_, pb_, j)) {
                    skip_a = d;
                    break;
                }
            }
            if (skip_a == 0 && skip_b == 0) skip_a = skip_b = 1;
            for (; skip_a > 0; --skip_a) add(pa_[i++].reach());
            for (; skip_b > 0; --skip_b) add(pb_[j++].reach());
        }
        for (; i < na; ++i) add(pa_[i].reach());
        for (; j < nb; ++j) add(pb_[j].reach());
    }

private:
    bool same(std::size_t i, std::size_t j) const { return ka_[i] == kb_[j] && same_command(a_, pa_, i, b_, pb_, j); }

    void add(const SDL_Rect& r) {
        SDL_Rect c;
        if (!intersect(r, out_, c)) return;
        // A rectangle that touches the last one is joined to it at once (the join must come
        // whatever the order): a command that changed in its place, the layers of one cell.
        if (!damage_.empty() && touch(c, damage_.back())) {
            damage_.back() = united(damage_.back(), c);
            return;
        }
        damage_.push_back(c);
    }

    const DrawList& a_;
    const std::vector<Placed>& pa_;
    const DrawList& b_;
    const std::vector<Placed>& pb_;
    SDL_Rect out_;
    std::vector<SDL_Rect>& damage_;
    const std::uint64_t* ka_ = nullptr;
    const std::uint64_t* kb_ = nullptr;
};

}  // namespace

bool same_command(const DrawList& a, const std::vector<Placed>& pa, std::size_t i, const DrawList& b,
                  const std::vector<Placed>& pb, std::size_t j) {
    const DrawCmd& x = a.cmds[i];
    const DrawCmd& y = b.cmds[j];
    if (x.type != y.type || !same_rect(pa[i].at, pb[j].at)) return false;
    if (x.type == DrawCmd::Type::Quad) return x.quad == y.quad;
    const TextCmd* tx = text_of(a, x);
    const TextCmd* ty = text_of(b, y);
    return tx == nullptr || ty == nullptr ? tx == ty : *tx == *ty;
}

std::size_t common_prefix(const DrawList& a, const std::vector<Placed>& pa, const DrawList& b,
                          const std::vector<Placed>& pb) {
    const std::size_t n = std::min(a.cmds.size(), b.cmds.size());
    std::size_t i = 0;
    while (i < n && same_command(a, pa, i, b, pb, i)) ++i;
    return i;
}

void merge_rects(const std::vector<Placed>& placed, const SDL_Rect& out, std::vector<SDL_Rect>& damage) {
    if (damage.empty()) return;
    merge(damage);
    // A copy drawn only whole that a rectangle cuts makes that rectangle take it in whole.
    for (bool grew = true; grew;) {
        grew = false;
        for (const Placed& p : placed) {
            SDL_Rect q;
            if (!p.whole || !intersect(p.at, out, q)) continue;
            for (SDL_Rect& d : damage)
                if (meet(q, d) && !inside(q, d)) {
                    d = united(d, q);
                    grew = true;
                }
        }
        if (grew) merge(damage);
    }
}

void find_damage(const DrawList& before, const std::vector<Placed>& placed_before, const DrawList& now,
                 const std::vector<Placed>& placed_now, const SDL_Rect& out, std::vector<SDL_Rect>& damage) {
    damage.clear();
    Aligner(before, placed_before, now, placed_now, out, damage).run();
    merge_rects(placed_now, out, damage);
}

}  // namespace kl::platform

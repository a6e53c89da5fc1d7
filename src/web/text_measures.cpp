/*
 * Answers width, ascent and descent questions from two maps that live as long as the program, and
 * calls the page only for a question not yet stored. The stored numbers hold for the fonts loaded
 * when they were measured, so forget_measures has to run after a font change and before the next
 * question.
 */
#include "web/text_measures.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "web/page_calls.h"

namespace kl::web {
namespace {

// A colour being dragged paints frames anew, not texts anew: this stays small.
constexpr std::size_t kMostWidths = 4000;

struct Measures {
    std::unordered_map<std::string, double> widths;  // key: role, px, text
    std::map<std::pair<int, int>, std::pair<double, double>> heights;  // (role, px) -> ascent, descent
};

Measures& measures() {
    static Measures m;
    return m;
}

// Ascent and descent are fetched together on the first miss. The reference stays valid while other
// entries are added, until forget_measures clears the map.
const std::pair<double, double>& heights(int role, int px) {
    auto& h = measures().heights;
    auto it = h.find({role, px});
    if (it == h.end()) it = h.emplace(std::pair{role, px}, std::pair{klj_ascent(role, px), klj_descent(role, px)}).first;
    return it->second;
}

}  // namespace

double measured_width(int role, int px, std::string_view s) {
    // The bars keep the numbers apart: role 1 at 12 px gives "1|12|", role 11 at 2 px "11|2|".
    std::string key = std::to_string(role) + '|' + std::to_string(px) + '|';
    key.append(s);
    auto& w = measures().widths;
    if (auto it = w.find(key); it != w.end()) return it->second;
    // A full map is emptied whole before the new entry goes in, so it never exceeds the limit.
    if (w.size() >= kMostWidths) w.clear();
    const double v = klj_text_width(role, px, s.data(), s.size());
    w.emplace(std::move(key), v);
    return v;
}

double measured_ascent(int role, int px) { return heights(role, px).first; }
double measured_descent(int role, int px) { return heights(role, px).second; }

void forget_measures() {
    measures().widths.clear();
    measures().heights.clear();
    klj_measures_clear();
}

}  // namespace kl::web

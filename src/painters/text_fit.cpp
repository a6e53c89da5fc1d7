#include "painters/text_fit.h"

#include <algorithm>
#include <cmath>

namespace kl::platform {
namespace {

// Below this no text is readable anyway; every catalogue text fits far above it.
constexpr double kSmallest = 5;
constexpr double kStep = 0.5;

// Padauk's em holds the stacks above and below its letters, so its letters stand smaller than
// Latin ones of the same size: Myanmar text starts a little larger, and fitting takes it back
// where the box has no room.
double start_size(FontRole face, double size) {
    const bool myanmar = face == FontRole::Burmese || face == FontRole::BurmeseBold;
    return myanmar ? std::floor(size * 1.15 / kStep) * kStep : size;
}

double widest(Pen& pen, FontRole role, double size, const std::vector<std::string>& lines) {
    double w = 0;
    for (const std::string& l : lines) w = std::max(w, pen.text_width(role, size, l));
    return w;
}

// One line when it fits, else the break at a space that makes the wider line narrowest.
std::vector<std::string> break_lines(Pen& pen, FontRole role, double size, std::string_view text, double max_w) {
    const std::string whole(text);
    if (pen.text_width(role, size, whole) <= max_w) return {whole};
    std::vector<std::string> best{whole};
    double best_w = pen.text_width(role, size, whole);
    for (std::size_t i = text.find(' '); i != std::string_view::npos; i = text.find(' ', i + 1)) {
        std::vector<std::string> two{std::string(text.substr(0, i)), std::string(text.substr(i + 1))};
        if (two[0].empty() || two[1].empty()) continue;
        const double w = widest(pen, role, size, two);
        if (w < best_w) {
            best_w = w;
            best = std::move(two);
        }
    }
    return best;
}

}  // namespace

double line_height(Pen& pen, FontRole role, double size) {
    return std::max(size * 1.22, pen.ascent(role, size) + pen.descent(role, size));
}

FittedText fit_lines(Pen& pen, FontRole role, double size, std::string_view text, double max_w, double max_h) {
    FittedText t;
    t.role = face_for(role, text);
    size = start_size(t.role, size);
    t.size = size;
    t.lines = break_lines(pen, t.role, size, text, max_w);
    auto fits = [&](double at) {
        return widest(pen, t.role, at, t.lines) <= max_w && line_height(pen, t.role, at) * t.lines.size() <= max_h;
    };
    if (!fits(size)) {
        // Width and height follow the size closely: one guess, then small steps where hinting disagrees.
        const double by_w = size * max_w / std::max(1e-9, widest(pen, t.role, size, t.lines));
        const double by_h = size * max_h / (line_height(pen, t.role, size) * t.lines.size());
        t.size = std::max(kSmallest, std::floor(std::min({size, by_w, by_h}) / kStep) * kStep);
        while (t.size > kSmallest && !fits(t.size)) t.size -= kStep;
    }
    t.line_height = line_height(pen, t.role, t.size);
    return t;
}

double fit_on_baseline(Pen& pen, FontRole role, double size, std::string_view text, double max_w, double baseline,
                       double top, double bottom) {
    role = face_for(role, text);
    size = start_size(role, size);
    auto fits = [&](double at) {
        return pen.text_width(role, at, text) <= max_w && baseline - pen.ascent(role, at) >= top &&
               baseline + pen.descent(role, at) <= bottom;
    };
    while (size > kSmallest && !fits(size)) size -= kStep;
    return size;
}

PlacedLine place_line(Pen& pen, FontRole role, double size, std::string_view text, double max_w, double baseline,
                      double top, double bottom) {
    role = face_for(role, text);
    if (const double fitted = fit_on_baseline(pen, role, size, text, max_w, baseline, top, bottom);
        fitted == start_size(role, size))
        return {fitted, baseline};
    double at = start_size(role, size);
    while (at > kSmallest &&
           (pen.text_width(role, at, text) > max_w || pen.ascent(role, at) + pen.descent(role, at) > bottom - top))
        at -= kStep;
    return {at, centred_baseline(pen, role, at, (top + bottom) / 2)};
}

double first_baseline(Pen& pen, FontRole role, double size, double top) {
    const double ascent = pen.ascent(role, size);
    const bool spare = line_height(pen, role, size) > ascent + pen.descent(role, size);
    return top + (spare ? ascent * 0.86 : ascent);
}

double centred_baseline(Pen& pen, FontRole role, double size, double cy) {
    return cy + (pen.ascent(role, size) - pen.descent(role, size)) / 2;
}

}  // namespace kl::platform

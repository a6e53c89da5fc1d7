#include "platform/strip_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "images/catalogue.h"

namespace kl::platform {

DrawnScale drawn_scale(const StripInfo& strip) {
    if (strip.name == images::FB.name) return {0.3, 0.3};
    if (strip.name == images::C_check.name) return {0.5, 1};
    if (strip.name == images::obj_EYear.name) return {1.1, 1.1};
    return {};
}

namespace {

// The swipe panel is one flat colour, seen at opacity 0.1: a quarter of the pixels will do.
double resolution(const StripInfo& strip) { return strip.name == images::Control.name ? 0.25 : 1.0; }

// Frames the catalogue leaves blank are known without painting them.
bool frame_shows(const StripInfo& strip, int frame) {
    const std::string_view n = strip.name;
    if (n == images::ED.name) return frame >= 1 && frame <= 31;
    if (n == images::MD.name) return frame >= 1 && frame <= 30;
    if (n == images::MH.name) return !images::label_text(frame).empty();
    if (n == images::MG.name) return !images::marker_direction(frame).empty();
    if (n == images::obj_EYear.name) return frame >= 97 && frame <= 106;
    if (n == images::obj_EMonth.name) return !images::month_name(frame).empty();
    if (n == images::MM_YearText.name) return frame == 1;
    if (n == images::obj_M_MYear.name) return frame >= 97 && frame <= 107;
    if (n == images::obj_M_MMonth.name) return !images::lunar_caption(frame).empty();
    if (n == images::menuText.name) return frame == 1 || frame == 2;
    return true;
}

}  // namespace

PixelSize frame_pixels(const StripInfo& strip, double pixel_scale) {
    DrawnScale d = drawn_scale(strip);
    double k = pixel_scale * resolution(strip);
    return {std::max(1, static_cast<int>(std::lround(strip.w * d.x * k))),
            std::max(1, static_cast<int>(std::lround(strip.h * d.y * k)))};
}

bool paint_frame_into(SDL_Surface* scratch, const StripInfo& strip, int frame, Fonts& fonts) {
    if (frame < 0 || frame >= strip.frames) return false;
    if ((frame == 0 && strip.frame0_blank) || !frame_shows(strip, frame)) return false;
    SDL_FillRect(scratch, nullptr, 0x00FFFFFFu);
    const DrawnScale d = drawn_scale(strip);
    // Pixels per drawn unit, so that the pen's width is the frame width times the drawn scale.
    Pen pen(scratch, scratch->w / (strip.w * d.x), fonts);
    return paint_cell_strip(strip, frame, pen) || paint_header_strip(strip, frame, pen) ||
           paint_control_strip(strip, frame, pen);
}

SurfacePtr paint_frame(const StripInfo& strip, int frame, double pixel_scale, Fonts& fonts) {
    const PixelSize px = frame_pixels(strip, pixel_scale);
    SurfacePtr s = make_surface(px.w, px.h);
    if (!s || !paint_frame_into(s.get(), strip, frame, fonts)) return nullptr;
    return s;
}

}  // namespace kl::platform

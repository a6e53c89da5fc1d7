// What a running calendar must look like after any frame, whatever the input or the saved
// file was. Shared by the random-gesture test and the saved-state fuzzer; each check returns
// the first fault it finds, or an empty text.
#pragma once

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/scene.h"
#include "model/calendar_model.h"
#include "model/calendar_range.h"

namespace kl::check {

// Looks up the elements the checks need once; nothing is created after start-up.
class CalendarProbe {
public:
    explicit CalendarProbe(Scene& scene) : scene_(scene) {
        for (int k = 1; k <= model::kCells; ++k) ED_[k - 1] = need("ED" + std::to_string(k));
        for (int i = 1; i <= 3; ++i) knobs_[i - 1] = need("col_select" + std::to_string(i));
        for (int i = 1; i <= 6; ++i) {
            MB_[i - 1] = need("MB" + std::to_string(i));
            MT_[i - 1] = need("MT" + std::to_string(i));
        }
        page_toggle_ = need("Btn_Main_good");
    }

    // Ranges that hold in every state: the shared record, every element, the knobs.
    std::string state() const {
        const SharedState& s = scene_.shared;
        if (!model::years_of(scene_.settings.calendar).holds(s.year)) return "year " + std::to_string(s.year);
        if (s.month < 1 || s.month > 12) return "month " + std::to_string(s.month);
        const std::array<std::pair<const char*, int>, 6> flags{{{"change", s.change},
                                                                {"Ctrl", s.Ctrl},
                                                                {"menu", s.menu},
                                                                {"changecolor", s.changecolor},
                                                                {"Show_page", s.Show_page},
                                                                {"ChoiceTF", s.ChoiceTF}}};
        for (auto [name, v] : flags)
            if (v != 0 && v != 1) return std::string(name) + " " + std::to_string(v);
        for (const Rgb* c : {&s.c_Menucolor, &s.c_MenuTextcolor, &s.c_EDcolor})
            if (!is_colour(*c)) return "a theme colour out of range";
        for (const auto& e : scene_.elements()) {
            const int frames = e->strip() ? e->strip()->frames : 1;
            if (e->frame < 0 || e->frame >= frames)
                return e->id() + " frame " + std::to_string(e->frame) + " of " + std::to_string(frames);
            if (!(e->opacity >= 0 && e->opacity <= 1)) return e->id() + " opacity " + std::to_string(e->opacity);
            if (!std::isfinite(e->x) || !std::isfinite(e->y)) return e->id() + " position not finite";
            if (!is_colour(e->tint)) return e->id() + " tint out of range";
        }
        for (const Element* k : knobs_)
            if (!(k->x >= 30 && k->x <= 1050)) return k->id() + " x " + std::to_string(k->x);
        return {};
    }

    // What a user can rely on between any two frames of a run that restored only files the
    // calendar wrote itself.
    std::string interaction() const {
        const SharedState& s = scene_.shared;
        for (int i = 0; i < 6; ++i) {
            const double x = MB_[i]->x;
            const double rest = 1960 + 200 * i;
            // Every position a bar takes lies on the 100-pixel grid from 1260 up to its rest.
            if (!(x >= 1260 && x <= rest) || std::fmod(x - 1260, 100) != 0)
                return MB_[i]->id() + " x " + std::to_string(x);
            if (MT_[i]->x != x) return MT_[i]->id() + " x " + std::to_string(MT_[i]->x) + " off its bar";
        }
        if (page_toggle_->frame != s.Show_page)
            return "page toggle frame " + std::to_string(page_toggle_->frame) + " on page " +
                   std::to_string(s.Show_page);
        if (s.Ctrl == 0 && s.menu == 0 && s.changecolor == 0)
            return "the calendar is locked with neither the menu nor the chooser open";
        return {};
    }

    // After a refresh: every day of the shown month stands in exactly one undimmed
    // Gregorian numeral, and every undimmed numeral is a day of that month.
    std::string month_grid() const {
        const int days = model::days_in_month(scene_.shared.year, scene_.shared.month);
        std::array<int, 32> seen{};
        for (const Element* e : ED_) {
            if (e->opacity != 1) continue;
            if (e->frame < 1 || e->frame > days)
                return e->id() + " shows day " + std::to_string(e->frame) + " undimmed in a month of " +
                       std::to_string(days);
            ++seen[e->frame];
        }
        for (int d = 1; d <= days; ++d)
            if (seen[d] != 1) return "day " + std::to_string(d) + " shown undimmed " + std::to_string(seen[d]) + " times";
        return {};
    }

private:
    static bool is_colour(const Rgb& c) {
        auto ok = [](int v) { return v >= 0 && v <= 255; };
        return ok(c.r) && ok(c.g) && ok(c.b);
    }
    Element* need(const std::string& id) {
        Element* e = scene_.find(id);
        if (e == nullptr) throw std::runtime_error("the calendar has no element " + id);
        return e;
    }

    Scene& scene_;
    std::array<Element*, model::kCells> ED_{};
    std::array<Element*, 3> knobs_{};
    std::array<Element*, 6> MB_{}, MT_{};
    Element* page_toggle_ = nullptr;
};

}  // namespace kl::check

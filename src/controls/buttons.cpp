/*
 * Gives three buttons their behaviour: a page toggle, a jump to the current month and a link. The
 * first two act only while the shared `Ctrl` is 1, and write the shared state, raising `change` to
 * ask for a refresh. Press and key handlers share one helper, so both obey the same condition. The
 * link acts on release and hands its address to the browser only after is_openable_url accepts it.
 */
#include "controls/buttons.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/one_line.h"
#include "engine/report.h"
#include "model/calendar_range.h"
#include "engine/scene.h"
#include "engine/theme.h"
#include "images/catalogue.h"
#include "images/depths.h"

namespace kl {

Btn_Main_good::Btn_Main_good() : Element("Btn_Main_good", "Btn_Main_good", &images::Btn_Main_good, 360, 585) {
    tint = colors::black;
    depth = depth::buttons;
}

void Btn_Main_good::toggle(Scene& scene) {
    SharedState& s = scene.shared;
    if (s.Ctrl != 1) return;
    // The frame is the toggle's memory and must agree with Show_page; code that resets one has to
    // reset the other, as Control::back_key does.
    if (frame == 0) {
        s.Show_page = 1;
        s.change = 1;
        frame = 1;
    } else if (frame == 1) {
        s.Show_page = 0;
        s.change = 1;
        frame = 0;
    }
}

bool Btn_Main_good::pressed(Scene& scene) {
    // Returns true even when `Ctrl` kept the toggle from acting.
    toggle(scene);
    return true;
}

void Btn_Main_good::key(Scene& scene, Key k) {
    if (k == Key::Space) toggle(scene);
}

Go_to_today::Go_to_today() : Element("Go_to_today", "Go_to_today", &images::Go_to_today, 20, 690) {
    depth = depth::buttons;
}

void Go_to_today::go(Scene& scene) {
    SharedState& s = scene.shared;
    if (s.Ctrl != 1) return;
    YearMonth now = model::current_month(scene.settings.calendar, scene.today());
    s.year = now.year;
    s.month = now.month;
    s.change = 1;
}

bool Go_to_today::pressed(Scene& scene) {
    go(scene);
    return true;
}

void Go_to_today::key(Scene& scene, Key k) {
    if (k == Key::Home) go(scene);
}

FB::FB() : Element("FB", "FB", &images::FB, 600, 690) {
    depth = depth::buttons;
}

void FB::update(Scene& scene) { take_theme(*this, scene.shared, Theme::TextColor); }

bool is_openable_url(const std::string& url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (url.size() > kMaxUrlLength || (!starts("http://") && !starts("https://"))) return false;
    // Nothing that a browser or a desktop helper could read as a second argument or a command.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

void FB::released(Scene& scene) {
    const std::string& url = scene.settings.link_url;
    if (!is_openable_url(url)) {
        scene.report(report_line("link address refused (only http and https addresses of at most ") +
                     std::to_string(kMaxUrlLength) + " characters are opened): " + one_line(url));
        return;
    }
    Browser* browser = scene.services().browser;
    // Without a browser service the release does nothing and reports nothing.
    if (browser == nullptr) return;
    std::string error;
    if (!browser->open(url, error))
        scene.report(report_line("could not open ") + one_line(url) + ": " + one_line(error));
}

}  // namespace kl

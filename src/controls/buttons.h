// The page toggle, the today button and the link button of the bottom band.
#pragma once

#include "engine/element.h"

namespace kl {

// Switches between the lunar-day page and the marker page; decides by its own frame.
class Btn_Main_good final : public Element {
public:
    Btn_Main_good();
    bool pressed(Scene& scene) override;
    void key(Scene& scene, Key k) override;
    PressRole press_role() const override { return PressRole::Button; }

private:
    void toggle(Scene& scene);
};

// Shows the current month.
class Go_to_today final : public Element {
public:
    Go_to_today();
    bool pressed(Scene& scene) override;
    void key(Scene& scene, Key k) override;
    PressRole press_role() const override { return PressRole::Button; }

private:
    void go(Scene& scene);
};

// Opens the application's page in the system browser on a release over it.
class FB final : public Element {
public:
    FB();
    void update(Scene& scene) override;
    void released(Scene& scene) override;
    bool handles_release() const override { return true; }
};

// Browsers and desktop helpers take addresses up to this length; a longer one is no page.
inline constexpr std::size_t kMaxUrlLength = 2048;

// Only http and https addresses of at most kMaxUrlLength characters are handed to the browser.
bool is_openable_url(const std::string& url);

}  // namespace kl

// Fixed elements that follow a theme colour take it as their tint in every update.
#pragma once

#include "engine/element.h"
#include "engine/shared_state.h"

namespace kl {

enum class Theme { None, MenuColor, TextColor };

inline void take_theme(Element& e, const SharedState& s, Theme theme) {
    if (theme == Theme::MenuColor) e.tint = s.c_Menucolor;
    if (theme == Theme::TextColor) e.tint = s.c_MenuTextcolor;
}

// A plain element with an optional theme tint and no handlers.
class PlainElement : public Element {
public:
    PlainElement(std::string id, std::string kind, const StripInfo* strip, double x, double y, int depth_,
                 Theme theme = Theme::None)
        : Element(std::move(id), std::move(kind), strip, x, y), theme_(theme) {
        depth = depth_;
    }
    void update(Scene& scene) override;

private:
    Theme theme_;
};

}  // namespace kl

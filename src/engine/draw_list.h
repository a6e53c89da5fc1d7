// One frame's picture as a list of commands, in drawing order (back to front). The platform
// turns it into pixels; tests and the dump read it directly.
#pragma once

#include <string>
#include <vector>

#include "core/color.h"
#include "core/language.h"
#include "engine/strip.h"

namespace kl {

struct QuadCmd {
    const StripInfo* strip = nullptr;
    int frame = 0;
    double x = 0, y = 0;  // element position (the strip's origin lands here)
    double sx = 1, sy = 1;
    Rgb tint;
    double opacity = 1;
    friend bool operator==(const QuadCmd&, const QuadCmd&) = default;
};

struct TextCmd {
    std::string text;
    double x = 0, y = 0;  // top-left corner
    Rgb color;
    double size = 0;  // pixels per em; 0: the text font's own size
    friend bool operator==(const TextCmd&, const TextCmd&) = default;
};

struct DrawCmd {
    enum class Type { Quad, Text } type = Type::Quad;
    QuadCmd quad;
    int text = -1;  // index into DrawList::texts
    friend bool operator==(const DrawCmd&, const DrawCmd&) = default;
};

// A label of one of the shown month's own days: the grid's cell 0..36 (row by row), the label
// code and whether it is a public holiday that year. A cell's layers show one label; views that
// list the month name every one.
struct DayLabel {
    int cell = 0;
    int code = 0;
    bool holiday = false;
    friend bool operator==(const DayLabel&, const DayLabel&) = default;
};

class DrawList {
public:
    void clear() {
        cmds.clear();
        texts.clear();
        day_labels.clear();
    }
    void quad(const QuadCmd& q) { cmds.push_back({DrawCmd::Type::Quad, q, -1}); }
    void text(std::string s, double x, double y, Rgb c, double size = 0) {
        if (s.empty()) return;
        texts.push_back({std::move(s), x, y, c, size});
        cmds.push_back({DrawCmd::Type::Text, {}, static_cast<int>(texts.size()) - 1});
    }
    friend bool operator==(const DrawList&, const DrawList&) = default;

    std::vector<DrawCmd> cmds;
    std::vector<TextCmd> texts;
    std::vector<DayLabel> day_labels;  // in cell order, each day's labels in their order
    Language language = Language::en;  // of the words the strips' frames show
};

}  // namespace kl

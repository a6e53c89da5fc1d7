// A screen element: a position, one frame of an image strip, a tint, an opacity and a scale,
// with event routines that subclasses fill in. Elements are created once, at start-up.
#pragma once

#include <string>

#include "core/color.h"
#include "engine/fields.h"
#include "engine/strip.h"

namespace kl {

class Scene;
class DrawList;

using KindId = int;

// How an element takes a press: a button's press does not also start a drag.
enum class PressRole { None, Button, Drag };

// Keys besides the pointer; Backspace and Escape are the back key and arrive as such.
enum class Key { Left, Right, PageUp, PageDown, Home, Space };

class Element {
public:
    Element(std::string id, std::string kind, const StripInfo* strip, double x, double y);
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // Event routines.
    virtual void create(Scene&) {}
    virtual void update(Scene&) {}
    // Returns true when the element took the press as a button (it is shown and active).
    virtual bool pressed(Scene&) { return false; }
    virtual void released(Scene&) {}
    virtual void left(Scene&) {}
    virtual void key(Scene&, Key) {}
    // Draws what the latest update left; changes nothing, so a frame may be drawn any number
    // of times.
    virtual void draw(const Scene&, DrawList& out) const;

    virtual PressRole press_role() const { return PressRole::None; }
    virtual bool handles_release() const { return false; }
    virtual bool handles_left() const { return false; }
    // An element that watches the pointer hears of every press anywhere on the canvas before
    // any element handles it, and of every release after; it takes nothing away from them.
    virtual bool watches_pointer() const { return false; }
    virtual void pointer_pressed(Scene&) {}
    virtual void pointer_released(Scene&) {}
    // Whether the element belongs to the saved state; a passing view does not.
    virtual bool saved() const { return true; }
    // The element's own fields, for the saved state and the dump.
    virtual void fields(FieldVisitor&) {}

    // Hit rectangle: the strip frame placed by its origin, at the element's scale.
    Rect bbox() const;
    bool contains(double px, double py) const { return bbox().contains(px, py); }

    const std::string& id() const { return id_; }
    const std::string& kind() const { return kind_; }
    KindId kind_id() const { return kind_id_; }
    int index() const { return index_; }  // place in the creation order
    const StripInfo* strip() const { return strip_; }

    double x;
    double y;
    int frame = 0;
    Rgb tint = colors::white;
    double opacity = 1.0;
    double xscale = 1.0;  // from the strip's drawn scale
    double yscale = 1.0;
    int depth = 0;

private:
    friend class Scene;
    std::string id_;
    std::string kind_;
    const StripInfo* strip_;
    KindId kind_id_ = -1;
    int index_ = -1;
};

}  // namespace kl

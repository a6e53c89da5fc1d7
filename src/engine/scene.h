// The scene: every screen element in creation order, the shared record, the pointer and the
// outside services. One frame = every element's update in creation order, then the draw by
// depth (a smaller depth is drawn later, in front; equal depths in creation order). Pointer
// and key events are handled between frames.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/settings.h"
#include "engine/draw_list.h"
#include "engine/element.h"
#include "engine/report.h"
#include "engine/services.h"
#include "engine/shared_state.h"

namespace kl {

struct Pointer {
    double x = 0;
    double y = 0;
    bool held = false;
    bool released_this_frame = false;  // released at some point since the last frame
    bool press_taken = false;          // the last press was taken by a button
};

struct Services {
    Clock* clock = nullptr;
    Storage* storage = nullptr;
    Browser* browser = nullptr;
};

class Scene {
public:
    explicit Scene(Services services);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Creates an element, puts it last in the creation order and runs its create routine.
    template <class T, class... Args>
    T& spawn(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        adopt(std::move(owned));
        ref.create(*this);
        return ref;
    }

    // Frame loop.
    void update();
    void draw(DrawList& out);
    void end_frame();  // clears what lasts one frame: the release flag and the back key

    // Pointer and keys, between frames.
    void press(double px, double py);
    void move(double px, double py);
    void release(double px, double py);
    void key(Key k);
    void set_back_down(bool down) { back_down_ = down; }
    bool back_down() const { return back_down_; }
    const Pointer& pointer() const { return pointer_; }

    // Kinds.
    KindId kind_id(std::string_view name);
    const std::vector<Element*>& of_kind(KindId kind) const;
    void set_frame(KindId kind, int frame);
    void set_tint(KindId kind, Rgb tint);
    void set_opacity(KindId kind, double opacity);

    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    Element* find(std::string_view id) const;

    SharedState shared;
    Settings settings;
    const Services& services() const { return services_; }
    Date today() const;

    // Saving is wired in by whoever owns the file format; the hook returns false when a save
    // was due and failed.
    void set_save_hook(std::function<bool(Scene&)> hook) { save_hook_ = std::move(hook); }
    bool save_state();
    bool last_save_failed() const { return last_save_failed_; }
    // While saves are held, a save asked for is made only when they resume, from the scene as
    // it is then: the page's first frame does not wait for the save's text.
    void hold_saves() { saves_held_ = true; }
    void resume_saves();

    void request_quit() { quit_ = true; }
    bool quit_requested() const { return quit_; }

    // Addresses handed to the browser, and failures reported on the way (one line each).
    void report(const std::string& line);
    Reporter reporter;

    long frame_count() const { return frames_; }

private:
    void adopt(std::unique_ptr<Element> e);
    const std::vector<Element*>& draw_order();

    Services services_;
    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<std::string, KindId> kind_ids_;
    std::vector<std::vector<Element*>> by_kind_;
    std::unordered_map<std::string_view, Element*> by_id_;
    std::vector<Element*> draw_order_;
    Pointer pointer_;
    bool back_down_ = false;
    bool quit_ = false;
    long frames_ = 0;
    std::function<bool(Scene&)> save_hook_;
    bool last_save_failed_ = false;
    bool saves_held_ = false;
    bool save_owed_ = false;  // asked for while held
    std::vector<std::string> told_;  // lines reported so far
};

}  // namespace kl

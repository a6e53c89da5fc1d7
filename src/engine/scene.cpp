/*
 * Keeps the elements in creation order and passes updates, drawing, pointer and key events over
 * them. adopt files each new element by kind and by id as well, and the depth order is rebuilt
 * when a draw finds it stale; these lists hold bare pointers, which stay good because elements_
 * owns the elements and nothing here removes one. Saves and reports leave through hooks set from
 * outside.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/report.h"

namespace kl {

Scene::Scene(Services services) : services_(services) {}
Scene::~Scene() = default;

void Scene::adopt(std::unique_ptr<Element> e) {
    e->index_ = static_cast<int>(elements_.size());
    // Must come before by_kind_ is indexed: for a new kind this call appends the list that the
    // next line fills.
    e->kind_id_ = kind_id(e->kind());
    by_kind_[e->kind_id_].push_back(e.get());
    elements_.push_back(std::move(e));
    // The key is a view of the element's own id string, so it lives as long as the element. With a
    // repeated id, find returns the later element.
    by_id_[elements_.back()->id()] = elements_.back().get();
    draw_order_.clear();
}

KindId Scene::kind_id(std::string_view name) {
    auto it = kind_ids_.find(std::string(name));
    if (it != kind_ids_.end()) return it->second;
    // Ids are indices into by_kind_, so the map and the list must grow together. Asking for an
    // unknown name registers it with an empty list.
    KindId id = static_cast<KindId>(by_kind_.size());
    kind_ids_.emplace(std::string(name), id);
    by_kind_.emplace_back();
    return id;
}

const std::vector<Element*>& Scene::of_kind(KindId kind) const {
    static const std::vector<Element*> none;
    if (kind < 0 || kind >= static_cast<KindId>(by_kind_.size())) return none;
    return by_kind_[kind];
}

void Scene::set_frame(KindId kind, int frame) {
    for (Element* e : of_kind(kind)) e->frame = frame;
}
void Scene::set_tint(KindId kind, Rgb tint) {
    for (Element* e : of_kind(kind)) e->tint = tint;
}
void Scene::set_opacity(KindId kind, double opacity) {
    for (Element* e : of_kind(kind)) e->opacity = opacity;
}

Element* Scene::find(std::string_view id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
}

Date Scene::today() const { return services_.clock ? services_.clock->today() : Date{}; }

bool Scene::save_state() {
    // A held save answers true although nothing has been written; the real outcome shows in
    // last_save_failed once saves resume.
    if (saves_held_) {
        save_owed_ = true;
        return true;
    }
    last_save_failed_ = save_hook_ && !save_hook_(*this);
    return !last_save_failed_;
}

void Scene::resume_saves() {
    // Cleared first, or save_state would only note the debt again. However many saves were asked
    // for meanwhile, one is made.
    saves_held_ = false;
    if (save_owed_) {
        save_owed_ = false;
        save_state();
    }
}

void Scene::report(const std::string& line) {
    // The same failure met again in one run (a held first save, then the back key's save to the
    // same unwritable folder) is told once.
    if (std::find(told_.begin(), told_.end(), line) != told_.end()) return;
    told_.push_back(line);
    if (reporter)
        reporter(line);
    else
        report_to_stderr(line);
}

void Scene::update() {
    // Index loop: nothing is created during a frame, but stay safe if a routine ever does.
    for (std::size_t i = 0; i < elements_.size(); ++i) elements_[i]->update(*this);
}

const std::vector<Element*>& Scene::draw_order() {
    // Back to front: the larger depth first, equal depths in creation order.
    auto behind = [](const Element* a, const Element* b) {
        // std::sort may reorder equal items, so the creation index settles ties.
        return a->depth != b->depth ? a->depth > b->depth : a->index_ < b->index_;
    };
    // Depths are public and may change at any time; checking the order costs one pass.
    if (draw_order_.size() != elements_.size() || !std::is_sorted(draw_order_.begin(), draw_order_.end(), behind)) {
        draw_order_.clear();
        for (auto& e : elements_) draw_order_.push_back(e.get());
        std::sort(draw_order_.begin(), draw_order_.end(), behind);
    }
    return draw_order_;
}

void Scene::draw(DrawList& out) {
    out.clear();
    out.language = settings.language;
    for (Element* e : draw_order()) e->draw(*this, out);
}

void Scene::end_frame() {
    // Cleared only after the frame, so its updates still see a release even when press and release
    // both fell between two frames.
    pointer_.released_this_frame = false;
    back_down_ = false;
    ++frames_;
}

void Scene::press(double px, double py) {
    pointer_.x = px;
    pointer_.y = py;
    pointer_.held = true;
    pointer_.press_taken = false;
    for (auto& e : elements_)
        if (e->watches_pointer()) e->pointer_pressed(*this);
    // Hit tests first: a handler may move elements.
    std::vector<Element*> buttons, drags;
    for (auto& e : elements_) {
        PressRole role = e->press_role();
        if (role == PressRole::None || !e->contains(px, py)) continue;
        (role == PressRole::Button ? buttons : drags).push_back(e.get());
    }
    bool taken = false;
    // pressed stands before the || so that every button hit hears the press, even after another
    // has taken it.
    for (Element* e : buttons) taken = e->pressed(*this) || taken;
    pointer_.press_taken = taken;
    if (taken) return;
    for (Element* e : drags) e->pressed(*this);
}

void Scene::move(double px, double py) {
    double ox = pointer_.x, oy = pointer_.y;
    pointer_.x = px;
    pointer_.y = py;
    std::vector<Element*> leaving;
    for (auto& e : elements_) {
        if (!e->handles_left()) continue;
        // Gathered before any left routine runs, so an element that such a routine moves is still
        // judged by where it stood.
        if (e->contains(ox, oy) && !e->contains(px, py)) leaving.push_back(e.get());
    }
    for (Element* e : leaving) e->left(*this);
}

void Scene::release(double px, double py) {
    // Elements the pointer has moved off hear left first, before held is cleared and before any
    // released routine runs.
    move(px, py);
    pointer_.held = false;
    pointer_.released_this_frame = true;
    std::vector<Element*> hit;
    for (auto& e : elements_)
        if (e->handles_release() && e->contains(px, py)) hit.push_back(e.get());
    for (Element* e : hit) e->released(*this);
    for (auto& e : elements_)
        if (e->watches_pointer()) e->pointer_released(*this);
}

void Scene::key(Key k) {
    for (std::size_t i = 0; i < elements_.size(); ++i) elements_[i]->key(*this, k);
}

}  // namespace kl

#include "engine/report.h"
#include "engine/theme.h"

namespace kl {
// A colour changed during the updates by an element created later reaches this tint one frame
// later.
void PlainElement::update(Scene& scene) { take_theme(*this, scene.shared, theme_); }
}  // namespace kl

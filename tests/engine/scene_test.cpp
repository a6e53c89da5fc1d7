// The scene: update and draw order, pointer dispatch, hit tests at scale, kinds.
#include <gtest/gtest.h>

#include "engine/draw_list.h"
#include "engine/scene.h"

namespace kl {
namespace {

// Two frames of 100 x 50 with the origin at (50, 25), the centre, so frames 0 and 1 can be drawn
// and an unscaled box reaches 50 pixels sideways and 25 up and down from its position.
constexpr StripInfo kBox{"box", 2, 100, 50, 50, 25};

// Records every event it gets, in one shared log.
class Probe : public Element {
public:
    // Every probe starts at (100, 100), so those of one scene overlap and a press there could
    // reach each of them; role and takes decide which do. The log is held by reference and has to
    // outlive the probe, which is why the tests declare it before the scene.
    Probe(std::string id, std::vector<std::string>& log, PressRole role = PressRole::None, bool takes = true)
        : Element(id, "probe", &kBox, 100, 100), log_(log), role_(role), takes_(takes) {}
    void create(Scene&) override { log_.push_back("create " + id()); }
    void update(Scene&) override { log_.push_back("update " + id()); }
    // The result says whether the press is used up: after false the scene goes on to offer it to
    // the drag handle.
    bool pressed(Scene&) override {
        log_.push_back("press " + id());
        return takes_;
    }
    void released(Scene&) override { log_.push_back("release " + id()); }
    void left(Scene&) override { log_.push_back("left " + id()); }
    PressRole press_role() const override { return role_; }
    bool handles_release() const override { return true; }
    bool handles_left() const override { return true; }

private:
    std::vector<std::string>& log_;
    PressRole role_;
    bool takes_;
};

TEST(Scene, UpdatesInCreationOrderAndDrawsByDepth) {
    std::vector<std::string> log;
    Scene scene({});
    auto& a = scene.spawn<Probe>("a", log);
    auto& b = scene.spawn<Probe>("b", log);
    auto& c = scene.spawn<Probe>("c", log);
    a.depth = 5;
    b.depth = -3;  // in front
    c.depth = 5;
    // The frame number serves as a tag: it shows below which quad belongs to b.
    b.frame = 1;
    scene.update();
    EXPECT_EQ(log, (std::vector<std::string>{"create a", "create b", "create c", "update a", "update b", "update c"}));
    DrawList list;
    scene.draw(list);
    ASSERT_EQ(list.cmds.size(), 3u);
    // Equal depths keep creation order; the smallest depth comes last.
    EXPECT_EQ(list.cmds[0].quad.frame, 0);
    EXPECT_EQ(list.cmds[2].quad.frame, 1);
}

// Draw order has to follow the current depths at each draw, not the order of an earlier one. Ties
// fall back to creation order even after the elements have been drawn in another order.
TEST(Scene, ADepthChangedAfterADrawTakesEffectInTheNext) {
    std::vector<std::string> log;
    Scene scene({});
    // Each x is a label by which the drawn quads are told apart.
    for (double x : {1, 2, 3}) scene.spawn<Probe>("p" + std::to_string(static_cast<int>(x)), log).x = x;
    Element& second = *scene.elements()[1];
    DrawList list;
    // The same list is used for every draw, so the three-element results also show that a draw
    // replaces the earlier commands instead of appending to them.
    auto order = [&] {
        scene.draw(list);
        std::vector<double> xs;
        for (const DrawCmd& cmd : list.cmds) xs.push_back(cmd.quad.x);
        return xs;
    };
    EXPECT_EQ(order(), (std::vector<double>{1, 2, 3}));
    second.depth = 10;  // behind the others
    EXPECT_EQ(order(), (std::vector<double>{2, 1, 3}));
    second.depth = -10;  // in front
    EXPECT_EQ(order(), (std::vector<double>{1, 3, 2}));
    second.depth = 0;  // equal depths again: creation order
    EXPECT_EQ(order(), (std::vector<double>{1, 2, 3}));
}

TEST(Scene, HiddenAndOutOfRangeFramesAreNotDrawn) {
    std::vector<std::string> log;
    Scene scene({});
    auto& a = scene.spawn<Probe>("a", log);
    auto& b = scene.spawn<Probe>("b", log);
    a.opacity = 0;
    // The strip has only frames 0 and 1, so 7 has no picture and the element is skipped.
    b.frame = 7;
    DrawList list;
    scene.draw(list);
    EXPECT_TRUE(list.cmds.empty());
}

TEST(Scene, HitTestFollowsOriginAndScale) {
    std::vector<std::string> log;
    Scene scene({});
    auto& a = scene.spawn<Probe>("a", log);
    EXPECT_EQ(a.bbox(), (Rect{50, 75, 150, 125}));
    a.xscale = 0.5;
    a.yscale = 2;
    // Scaling works about the origin: left is 100 - 50 * 0.5 = 75 and right 75 + 100 * 0.5 = 125;
    // top is 100 - 25 * 2 = 50 and bottom 50 + 50 * 2 = 150.
    EXPECT_EQ(a.bbox(), (Rect{75, 50, 125, 150}));
    // The left and top edges belong to the box, so boxes that touch do not both claim a point on a
    // shared vertical edge.
    EXPECT_TRUE(a.contains(75, 50));
    EXPECT_FALSE(a.contains(125, 100));  // right edge is outside
    EXPECT_FALSE(a.contains(74.9, 100));
}

TEST(Scene, AButtonThatTakesAPressKeepsItFromTheDragHandle) {
    std::vector<std::string> log;
    Scene scene({});
    scene.spawn<Probe>("drag", log, PressRole::Drag);
    scene.spawn<Probe>("button", log, PressRole::Button, true);
    scene.spawn<Probe>("plain", log, PressRole::None);
    // Spawning has already logged the create events; they are dropped so that the log holds
    // pointer events alone.
    log.clear();
    scene.press(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"press button"}));
    EXPECT_TRUE(scene.pointer().held);
}

TEST(Scene, AnInactiveButtonLetsTheDragThrough) {
    std::vector<std::string> log;
    Scene scene({});
    scene.spawn<Probe>("drag", log, PressRole::Drag);
    scene.spawn<Probe>("hidden", log, PressRole::Button, false);
    log.clear();
    scene.press(100, 100);
    // The button is asked first although the drag handle was created before it: the role sets the
    // order, not the age.
    EXPECT_EQ(log, (std::vector<std::string>{"press hidden", "press drag"}));
    log.clear();
    scene.press(500, 500);  // nothing there
    EXPECT_TRUE(log.empty());
}

TEST(Scene, MoveSendsLeftAndReleaseSetsTheFrameFlag) {
    std::vector<std::string> log;
    Scene scene({});
    scene.spawn<Probe>("a", log, PressRole::Button);
    log.clear();
    scene.press(100, 100);
    scene.move(120, 110);  // still inside
    scene.move(400, 400);  // leaves
    scene.release(100, 100);  // moves back in, then releases over it
    // The move within the box logs nothing, and coming back in has no event of its own, so left
    // appears once.
    EXPECT_EQ(log, (std::vector<std::string>{"press a", "left a", "release a"}));
    EXPECT_FALSE(scene.pointer().held);
    EXPECT_TRUE(scene.pointer().released_this_frame);
    scene.set_back_down(true);
    // Ending the frame clears the flags that last one frame, the release and the back key, and
    // counts the frame. Code that reacts to either has to read it before this call.
    scene.end_frame();
    EXPECT_FALSE(scene.pointer().released_this_frame);
    EXPECT_FALSE(scene.back_down());
    EXPECT_EQ(scene.frame_count(), 1);
}

TEST(Scene, SetsOnePropertyOnEveryElementOfAKind) {
    std::vector<std::string> log;
    Scene scene({});
    auto& a = scene.spawn<Probe>("a", log);
    auto& b = scene.spawn<Probe>("b", log);
    KindId probe = scene.kind_id("probe");
    EXPECT_EQ(scene.of_kind(probe).size(), 2u);
    // A kind without elements gives an empty list, not an error.
    EXPECT_TRUE(scene.of_kind(scene.kind_id("other")).empty());
    scene.set_frame(probe, 1);
    scene.set_tint(probe, colors::red);
    scene.set_opacity(probe, 0.3);
    for (Element* e : {static_cast<Element*>(&a), static_cast<Element*>(&b)}) {
        EXPECT_EQ(e->frame, 1);
        EXPECT_EQ(e->tint, colors::red);
        EXPECT_EQ(e->opacity, 0.3);
    }
    EXPECT_EQ(scene.find("b"), &b);
    EXPECT_EQ(scene.find("zz"), nullptr);
}

}  // namespace
}  // namespace kl

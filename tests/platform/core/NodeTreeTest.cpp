/*
 * Checks the node tree through what it draws and what it answers: drawing order, lookup and
 * removal, transforms, the cascade of colour and opacity, and the calls on entering and leaving a
 * running scene. Tests of drawing run a frame first and then read what the fixture's device
 * recorded, while the others ask the nodes directly. Several tests change the tree after a frame
 * or while a node is hidden, since a result kept from before must not survive the change.
 */
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "actions/Actions.h"

namespace tolvane::test {
namespace {

using NodeTreeTest = SceneFixture;

// Nodes with an equal z order keep the order in which they were added. The last child joins at 5
// and is then moved to -2, so a change made after adding has to sort it anew.
TEST_F(NodeTreeTest, DrawsByZOrderThenOrderOfAdditionWithTheParentBetweenNegativeAndOtherChildren) {
    auto parent = addBox("parent");
    parent->addChild(Box::make("z1 first"), 1);
    parent->addChild(Box::make("z-1"), -1);
    parent->addChild(Box::make("z0 first"), 0);
    parent->addChild(Box::make("z1 second"), 1);
    parent->addChild(Box::make("z0 second"), 0);
    auto moved = Box::make("moved to z-2");
    parent->addChild(moved, 5);
    moved->setLocalZOrder(-2);
    frames(1);
    EXPECT_EQ(device.lastFrameNames(), (std::vector<std::string>{"moved to z-2", "z-1", "parent", "z0 first",
                                                                 "z0 second", "z1 first", "z1 second"}));
}

// The child's own visible flag stays set; its hidden parent alone keeps it from being drawn.
TEST_F(NodeTreeTest, HiddenNodesAndTheirChildrenAreNotDrawn) {
    auto hidden = addBox("hidden");
    hidden->addChild(Box::make("child of hidden"));
    addBox("shown");
    hidden->setVisible(false);
    frames(1);
    EXPECT_EQ(device.lastFrameNames(), (std::vector<std::string>{"shown"}));
}

TEST_F(NodeTreeTest, FindsChildrenByTagAndNameAndRemovalWithCleanupStopsTheirActions) {
    auto parent = addBox("parent");
    auto tagged = Box::make("tagged");
    parent->addChild(tagged, 0, 103);
    // The name passed here replaces the one the box was made with, as the lookup by name below
    // shows.
    parent->addChild(Box::make("unused"), 0, std::string("Button_1"));
    EXPECT_EQ(parent->getChildByTag(103), tagged.get());
    EXPECT_EQ(parent->getChildByName("Button_1")->name(), "Button_1");
    EXPECT_EQ(parent->getChildByTag(104), nullptr);
    EXPECT_EQ(scene->findDescendantByName("Button_1"), parent->getChildByName("Button_1"));

    int ticks = 0;
    tagged->runAction(MoveBy::create(1.0, {10, 0}));
    tagged->schedule("tick", [&](float) { ++ticks; });
    // Removal cleans up by default, so the move and the timer are gone at once. The tick count is
    // checked again after a second has passed.
    parent->removeChildByTag(103);
    EXPECT_EQ(tagged->parent(), nullptr);
    EXPECT_EQ(tagged->numberOfRunningActions(), 0u);
    EXPECT_FALSE(tagged->isScheduled("tick"));

    auto kept = Box::make("kept");
    parent->addChild(kept);
    kept->runAction(MoveBy::create(1.0, {10, 0}));
    // Passing false leaves the action on the node while it has no parent. Back in the scene, the
    // move runs on and covers its full 10 in the second that follows.
    kept->removeFromParent(false);
    scene->addChild(kept);
    advance(1.0);
    EXPECT_EQ(kept->position().x, 10) << "removal without cleanup keeps the actions";
    EXPECT_EQ(ticks, 0);
    parent->removeAllChildren();
    EXPECT_EQ(parent->childCount(), 0u);
}

// Four additions are refused with one log line each: a node that has a parent already, a null, the
// scene below its own descendant, and a node below itself. A refusal must leave everything as it
// was, so the child stays in the scene and the scene does not take the name "loop".
TEST_F(NodeTreeTest, AddingANullNodeANodeWithAParentOrAnAncestorIsRefused) {
    LogCapture captured;
    auto child = addBox("child");
    auto other = addBox("other");
    other->addChild(child);
    EXPECT_EQ(child->parent(), scene.get());
    other->addChild(nullptr);
    auto grandchild = Box::make("grandchild");
    child->addChild(grandchild);
    grandchild->addChild(scene, 0, std::string("loop"));
    grandchild->addChild(grandchild);
    EXPECT_EQ(grandchild->childCount(), 0u);
    EXPECT_EQ(scene->name(), "");
    EXPECT_EQ(captured.lines().size(), 4u);
    // Drawing walks the tree, and a loop in it would give that walk no end.
    frames(1);
}

// The anchor is a fraction of the size, so the size matters in the rows whose anchor is not zero.
struct TransformCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Vec2 local, expectedWorld;
};

// A point is taken relative to the anchor, scaled, rotated and then moved by the position. In the
// centred row the anchor lies at (10, 5), so the local origin maps to (100 - 10, 50 - 5) = (90,
// 45). In the scaled row (20, 10) lies (10, 5) from the anchor and becomes (10 * 2, 5 * 3) = (20,
// 15).
TEST_F(NodeTreeTest, MapsLocalPointsToTheWorldThroughAnchorScaleAndClockwiseRotation) {
    const TransformCase cases[] = {
        {"position only", {100, 50}, {0, 0}, {10, 10}, 1, 1, 0, {1, 2}, {101, 52}},
        {"anchor at the centre", {100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, {0, 0}, {90, 45}},
        {"per-axis scale about the anchor", {0, 0}, {0.5f, 0.5f}, {20, 10}, 2, 3, 0, {20, 10}, {20, 15}},
        {"90 degrees turns +x to -y", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {1, 0}, {0, -1}},
        {"90 degrees turns +y to +x", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {0, 1}, {1, 0}},
        {"rotation about a centred anchor", {50, 50}, {0.5f, 0.5f}, {10, 10}, 1, 1, 180, {0, 0}, {55, 55}},
        {"flip by negative scale", {0, 0}, {0, 0}, {10, 10}, -1, 1, 0, {3, 4}, {-3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = Box::make(c.name, c.size);
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        scene->addChild(node);
        const Vec2 world = node->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-4);
        EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-4);
        // The way back must give the starting point again. This needs a transform that can be
        // inverted, and no row has a scale of zero.
        const Vec2 back = node->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, c.local.x, 1e-4);
        EXPECT_NEAR(back.y, c.local.y, 1e-4);
    }
}

TEST_F(NodeTreeTest, DrawnTransformsFollowTheParentChainAndChangesMadeAfterAFrame) {
    auto parent = addBox("parent");
    parent->setPosition(100, 100);
    parent->setRotation(90);
    parent->setScale(2);
    auto child = Box::make("child");
    child->setPosition(10, 0);
    parent->addChild(child);
    frames(1);
    // The child's origin: 10 along the parent's x, which points down at twice the size.
    Vec2 drawn = device.lastFrame()[1].quad.toWorld.apply({0, 0});
    // The child's offset (10, 0) doubles to (20, 0), and the clockwise quarter turn makes it (0,
    // -20). Added to the parent's (100, 100) this gives (100, 80).
    EXPECT_NEAR(drawn.x, 100, 1e-4);
    EXPECT_NEAR(drawn.y, 80, 1e-4);
    // In the parent's own space this point is (5, 5), inside the box. The next one is (2.5, -2.5),
    // below its lower edge.
    EXPECT_TRUE(parent->hitTest({110, 90}));
    EXPECT_FALSE(parent->hitTest({95, 95}));

    parent->setPosition(0, 0);  // only the parent changes; the child's cached transform must follow
    frames(1);
    drawn = device.lastFrame()[1].quad.toWorld.apply({0, 0});
    EXPECT_NEAR(drawn.x, 0, 1e-4);
    EXPECT_NEAR(drawn.y, -20, 1e-4);

    // The frame drawn meanwhile passes the hidden child by. The parent's move must still reach it
    // when it is shown again, even if the parent itself has been brought up to date by then.
    child->setVisible(false);  // the parent moves while the child is hidden
    parent->setPosition(50, 0);
    frames(1);
    child->setVisible(true);
    frames(1);
    drawn = device.lastFrame()[1].quad.toWorld.apply({0, 0});
    EXPECT_NEAR(drawn.x, 50, 1e-4);
    EXPECT_NEAR(drawn.y, -20, 1e-4);
}

// Each channel is multiplied by the parent's and divided by 255: red gives 255 * 100 / 255 = 100,
// green 0, blue 100, and the opacity 128 * 128 / 255, which is 64 in whole numbers.
TEST_F(NodeTreeTest, OpacityAndColourCascadeToChildren) {
    auto parent = addBox("parent");
    parent->setOpacity(128);
    parent->setColor({255, 0, 100});
    auto child = Box::make("child");
    child->setOpacity(128);
    child->setColor({100, 255, 255});
    parent->addChild(child);
    frames(1);
    const Color4B shown = device.lastFrame()[1].quad.color;
    EXPECT_EQ(shown, (Color4B{100, 0, 100, 64}));
    EXPECT_EQ(child->displayedColor(), shown);
}

// The pair is joined together first and enters the scene as a whole. The child is told before its
// parent, on entering and on leaving alike, and both have had their first call before either hears
// that it has entered.
TEST_F(NodeTreeTest, NodesJoiningAndLeavingTheRunningSceneAreToldSo) {
    auto outer = std::make_shared<LifeCycleProbe>(lifeCycle);
    auto inner = std::make_shared<LifeCycleProbe>(lifeCycle);
    outer->setName("outer");
    inner->setName("inner");
    outer->addChild(inner);
    EXPECT_TRUE(lifeCycle.empty()) << "not in a running scene yet";
    scene->addChild(outer);
    EXPECT_TRUE(inner->isRunning());
    outer->removeFromParent();
    EXPECT_FALSE(inner->isRunning());
    EXPECT_EQ(lifeCycle, (std::vector<std::string>{"inner enter", "outer enter", "inner entered", "outer entered",
                                                   "inner exit", "outer exit"}));
}

// Each row removes the child in a different way and must also stop what runs on the grandchild,
// which the removal does not name. The test keeps its own pointers to both, so they can be
// examined afterwards.
TEST_F(NodeTreeTest, EveryWayOfRemovingWithCleanupStopsTheWholeSubtree) {
    struct Case {
        const char* name;
        std::function<void(Node& parent, Node& child)> remove;
    };
    const Case cases[] = {
        {"remove child", [](Node& parent, Node& child) { parent.removeChild(&child); }},
        {"remove by tag", [](Node& parent, Node&) { parent.removeChildByTag(97); }},
        {"remove by name", [](Node& parent, Node&) { parent.removeChildByName("Gamehadow"); }},
        {"remove all children", [](Node& parent, Node&) { parent.removeAllChildren(); }},
        {"remove from parent", [](Node&, Node& child) { child.removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = addBox("parent");
        auto child = Box::make("Gamehadow");
        auto grandchild = Box::make("coin");
        parent->addChild(child, 15, 97);
        child->setName("Gamehadow");
        child->addChild(grandchild);
        int ticks = 0;
        for (Node* node : {static_cast<Node*>(child.get()), static_cast<Node*>(grandchild.get())}) {
            node->runAction(MoveBy::create(1.0, {10, 0}));
            node->schedule("tick", [&ticks](float) { ++ticks; });
        }
        c.remove(*parent, *child);
        // A second is long enough for both moves to finish and the timers to tick, had any of them
        // survived the removal.
        advance(1.0);
        EXPECT_EQ(parent->childCount(), 0u);
        EXPECT_EQ(ticks, 0);
        EXPECT_EQ(child->position().x, 0);
        EXPECT_EQ(grandchild->position().x, 0);
        EXPECT_EQ(grandchild->numberOfRunningActions(), 0u);
        // Takes the emptied parent out of the scene, so the next row starts without it.
        parent->removeFromParent();
    }
}

// Comparing z orders by subtraction would overflow with these two values, so they need a true
// comparison. The two toasts share INT_MAX and keep the order of their adding.
TEST_F(NodeTreeTest, TheExtremeZOrdersDrawFirstAndLast) {
    auto layer = addBox("layer");
    layer->addChild(Box::make("toast"), INT_MAX);
    layer->addChild(Box::make("under all"), INT_MIN);
    layer->addChild(Box::make("card"), 0);
    layer->addChild(Box::make("second toast"), INT_MAX);
    frames(1);
    EXPECT_EQ(device.lastFrameNames(),
              (std::vector<std::string>{"under all", "layer", "card", "toast", "second toast"}));
}

// The window and the design resolution have the same shape, 4 to 3, so the visible area is the
// whole design size. Both are set before the layer is created, since it already has that size
// before it joins the scene.
TEST_F(NodeTreeTest, ALayerFillsTheVisibleAreaAndScalesAboutItsCentre) {
    Director::shared().setFrameSize({1024, 768});
    Director::shared().setDesignResolution({1138, 853.5f});
    auto panel = Layer::create();
    EXPECT_EQ(panel->contentSize(), (Size{1138, 853.5f}));
    scene->addChild(panel);
    EXPECT_EQ(panel->convertToWorldSpace({0, 0}), (Vec2{0, 0})) << "a layer's position is its bottom-left corner";
    panel->setScale(1.1f);  // the button panel: larger about the window's centre
    const Vec2 centre = panel->convertToWorldSpace({569, 426.75f});
    EXPECT_NEAR(centre.x, 569, 1e-3);
    EXPECT_NEAR(centre.y, 426.75, 1e-3);
    const Vec2 corner = panel->convertToWorldSpace({0, 0});
    // Scaled by 1.1 about the centre (569, 426.75), the corner moves outwards by a tenth of that
    // distance, to (-56.9, -42.675).
    EXPECT_NEAR(corner.x, -56.9, 1e-3);
    EXPECT_NEAR(corner.y, -42.675, 1e-3);
}

// A screen whose initialisation can fail, as the game's layers are built.
class Screen : public Node {
public:
    bool init(bool succeeds) { return succeeds; }
};

// createNode() passes its arguments on to init(), and a false answer there yields a null pointer
// in place of a half-built node.
TEST(TwoStepCreation, AnswersTheNodeOrNullWhenItsInitialisationFails) {
    EXPECT_NE(createNode<Screen>(true), nullptr);
    EXPECT_EQ(createNode<Screen>(false), nullptr);
}

}  // namespace
}  // namespace tolvane::test

#pragma once
// The node tree.
//
// Ownership: nodes always live in std::shared_ptr (make them with
// Node::create() or std::make_shared; a node on the stack cannot run actions
// or callbacks). A parent owns its children; the action manager, the scheduler
// and the event dispatcher only watch their targets through weak pointers.
// While the director steps (a NodeReleaseHold lives), a node taken out of the
// tree is kept alive until the step ends, so a node that removes itself (or
// an ancestor) from its own callback or action lives until the step is over;
// the steps need no strong reference per action or callback for that. An
// owner outside the tree (a member shared_ptr) must not let go of a node from
// that node's own callback or action. The event dispatcher still holds a
// strong reference per touch handler (touches are rare). Game code may
// keep plain pointers to nodes that are in a tree; to ask whether a node still
// exists it keeps a std::weak_ptr (Node::weak()) and tests it.
//
// Tree changes: the tree may be changed from any callback, action or touch
// handler. Nothing walks the tree while calling out except onEnter/onExit,
// which iterate over a copy of the child list; drawing never calls game code
// other than draw(), which must not change the tree.
//
// Drawing order: children with a negative z-order, then the node itself, then
// the others; equal z-orders keep the order of addition.
//
// Space: design units, origin bottom-left, y up. A node's position is where
// its anchor point (a fraction of its content size) sits in the parent.
// Rotation is in degrees, positive clockwise. Opacity and colour cascade:
// what a node shows is its own value times its parent's shown value.
//
// Window placement: a node placed from the visible area (a layout centred on
// the window, a picture covering it, a label at a fixed distance from an edge)
// keeps the function that placed it. When the design size changes the
// director runs those functions again over the running scene, parents before
// their children, so the node ends where it would stand had the window been
// made at the new shape. Scenes and layers fill the visible area this way.
//
// Pause: pause() stops the scheduled callbacks and actions of the node
// and of the descendants it has at that moment; children added later run.
// resume() undoes exactly that pause, so a descendant paused on its own stays
// paused.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "math/Geometry.h"
#include "render/AffineTransform.h"

namespace tolvane {

class Action;
class RenderDevice;

class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int kNoTag = -1;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // A new empty node.
    static std::shared_ptr<Node> create();
    // The base of the game's two-step construction (see createNode); always true.
    bool init() { return true; }

    // ---- tree ----
    // Adds child (which must have no parent) at z-order z with a tag and a name.
    void addChild(std::shared_ptr<Node> child, int z = 0, int tag = kNoTag);
    void addChild(std::shared_ptr<Node> child, int z, const std::string& name);
    // The first direct child with this tag or name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // The first descendant (depth first, in order of addition) with this name, or null.
    Node* findDescendantByName(const std::string& name) const;
    // Detaches child; with cleanup its actions, callbacks and listeners (and its descendants') stop.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Moves child to another z-order, keeping its place among equal z-orders by order of addition.
    void reorderChild(Node* child, int z);
    // The children in drawing order. A loop that adds or removes children must iterate a copy.
    const std::vector<std::shared_ptr<Node>>& children() const;
    std::size_t childCount() const { return children_.size(); }
    Node* parent() const { return parent_; }
    // Stops the actions, callbacks and listeners of this node and its descendants.
    void cleanup();
    // A weak handle that answers whether this node still exists.
    std::weak_ptr<Node> weak() { return weak_from_this(); }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int localZOrder() const { return z_; }
    void setLocalZOrder(int z);

    // ---- geometry ----
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 anchor);
    Size contentSize() const { return size_; }
    virtual void setContentSize(Size size);
    // Uniform scale reads the x scale.
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float rotation() const { return rotation_; }
    void setRotation(float degreesClockwise);
    // With ignore set the position names the bottom-left corner (scenes and layers do this);
    // scale and rotation still pivot on the anchor.
    void setIgnoreAnchorForPosition(bool ignore);
    bool isIgnoringAnchorForPosition() const { return ignoreAnchor_; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    virtual void setFlippedX(bool flip) { flipX_ = flip; }
    virtual void setFlippedY(bool flip) { flipY_ = flip; }

    // The local space (bottom-left of the content at 0,0) mapped into the parent's.
    const AffineTransform& nodeToParentTransform() const;
    // The local space mapped into the world (the root's space).
    AffineTransform nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect boundingBox() const;
    // True when a world point falls on the content rectangle.
    bool hitTest(Vec2 world) const;

    // ---- placement on the window ----
    using WindowPlacement = std::function<void(Node& node)>;
    // Places this node with place now, and again every time the design size changes while the node is
    // in a scene the director shows; null keeps the node where it is from then on.
    void setWindowPlacement(WindowPlacement place);
    bool hasWindowPlacement() const { return placement_ != nullptr; }
    // Runs the placement of this node, then of each descendant (parents first): what the director
    // does over its scenes when the design size changes.
    void applyWindowPlacement();
    // The window's pixels per design unit have come to rest at another value (Director::windowPixelsSettled):
    // a node that rasterised something for the old value (a label its text) makes it again.
    virtual void onPixelScaleChanged() {}

    // ---- look ----
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    uint8_t opacity() const { return opacity_; }
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    Color3B color() const { return color_; }
    void setColor(Color3B color) { color_ = color; }
    // The colour and opacity shown, cascaded through the parents.
    Color4B displayedColor() const;

    // ---- actions ----
    // Runs action on this node; an action already running elsewhere runs as a copy. Returns what runs.
    Action* runAction(std::shared_ptr<Action> action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    // The first running action with this tag, or null.
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // ---- scheduled callbacks ----
    using Callback = std::function<void(float dtSec)>;
    // Calls callback every intervalSec (every frame when 0) under key; a key
    // scheduled again gets the new callback and interval.
    void schedule(const std::string& key, Callback callback, float intervalSec = 0);
    // Calls callback once after delaySec.
    void scheduleOnce(const std::string& key, Callback callback, float delaySec);
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unschedule(const std::string& key);
    void unscheduleUpdate();
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    // Called every frame after scheduleUpdate().
    virtual void update(float dtSec);

    // ---- pause ----
    void pause();
    void resume();
    // True while some pause (its own or an ancestor's) holds this node.
    bool isPaused() const { return pauseCount_ > 0; }

    // ---- life cycle ----
    // True between onEnter and onExit: the node is in the running scene.
    bool isRunning() const { return running_; }
    // Called when the node (or an ancestor) joins the running scene. Overrides call the base.
    virtual void onEnter();
    // Called once per entry, when the transition into this node's scene has finished (at
    // once for a node added to a scene that is already in place). Overrides call the base.
    virtual void onEnterTransitionDidFinish();
    // Called when the node leaves the running scene. Overrides call the base.
    virtual void onExit();

    // ---- drawing ----
    // Draws this subtree: the children in drawing order around this node's own draw().
    void visit(RenderDevice& device, const AffineTransform& parentToWorld, bool parentMoved, Color4B parentShown);
    // Draws this node's own content. toWorld maps the content (0,0)-(w,h) into design units;
    // shown is the cascaded colour and opacity.
    virtual void draw(RenderDevice& device, const AffineTransform& toWorld, Color4B shown);
    // Sorts the children into drawing order if an addition or z change left them unsorted.
    void sortChildren() const;
    // With clip set, this node's own drawing and its descendants' show only inside its content
    // rectangle (render/ClippingDevice.h: upright pictures are cut, turned ones shown only when
    // wholly inside). Touches are not clipped: a child outside the rectangle still hears them.
    void setClipsChildren(bool clip) { clipsChildren_ = clip; }
    bool clipsChildren() const { return clipsChildren_; }

private:
    // Draws the children in drawing order around draw(), into device.
    void visitInOrder(RenderDevice& device, bool moved, Color4B shown);
    void attachTo(Node* parent, int z, int tag);
    void detachChildAt(std::size_t index, bool cleanup);
    void markTransformDirty() { transformDirty_ = worldDirty_ = true; }
    void collectDescendants(std::vector<std::weak_ptr<Node>>& out);

    Node* parent_ = nullptr;
    mutable std::vector<std::shared_ptr<Node>> children_;
    mutable bool childrenUnsorted_ = false;
    uint64_t arrival_ = 0;  // order of addition among siblings
    int z_ = 0;
    int tag_ = kNoTag;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool flipX_ = false, flipY_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform toParent_;
    bool worldDirty_ = true;   // toWorld_ needs recomputing at the next visit
    AffineTransform toWorld_;  // cached by visit()

    std::unique_ptr<WindowPlacement> placement_;  // null for a node placed once, as most are

    bool visible_ = true;
    bool clipsChildren_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;

    bool running_ = false;
    bool transitionFinished_ = false;  // onEnterTransitionDidFinish has run since the last onEnter
    int pauseCount_ = 0;
    // The nodes this node's own pause() holds (itself and its descendants then); empty when not paused.
    std::vector<std::weak_ptr<Node>> pausedByMe_;
    bool pausedSelf_ = false;
};

using NodePtr = std::shared_ptr<Node>;

// While one lives (they nest), nodes detached from their parents are parked instead of released, and
// released when the outermost one ends. The action manager and the scheduler hold one around each step.
class NodeReleaseHold {
public:
    NodeReleaseHold();
    ~NodeReleaseHold();
    NodeReleaseHold(const NodeReleaseHold&) = delete;
    NodeReleaseHold& operator=(const NodeReleaseHold&) = delete;
    // How many detached nodes wait for the outermost hold to end.
    static std::size_t parkedCount();
    // Lets go of node now, or at the end of the outermost hold while one lives.
    static void release(std::shared_ptr<Node>&& node);
};

// Makes a T and calls its init(args...); null when init answers false.
template <typename T, typename... Args>
std::shared_ptr<T> createNode(Args&&... args) {
    auto node = std::make_shared<T>();
    if (!node->init(std::forward<Args>(args)...)) return nullptr;
    return node;
}

}  // namespace tolvane

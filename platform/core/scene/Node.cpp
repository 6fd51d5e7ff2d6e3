/*
 * Keeps a tree in which a parent owns its children by shared pointer and each child points back
 * with a raw one, and carries life-cycle calls, placement and drawing down it. Drawing passes
 * world transform and colour from parent to child and caches the transform, while queries such as
 * nodeToWorldTransform climb the parents on demand and need no earlier draw. Actions, scheduled
 * callbacks and listeners live in the managers of Director::shared(), keyed by node, until cleanup
 * removes them. Life-cycle overrides may edit the tree, so those walks go over a copy of the child
 * list and check that each child still belongs to the parent.
 */
#include "scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "actions/Action.h"
#include "base/Log.h"
#include "render/ClippingDevice.h"
#include "render/RenderDevice.h"
#include "scene/Director.h"

namespace tolvane {

namespace {
// Shared by all trees. Each attach takes a higher number, so a node removed and added again sorts
// behind its siblings of equal z.
uint64_t nextArrival = 0;

// Scales l by r/255, rounded to nearest, so 255 changes nothing: 128 with 255 is 32767 / 255 =
// 128, and 128 with 128 is 16511 / 255 = 64.
uint8_t multiply(uint8_t l, uint8_t r) { return static_cast<uint8_t>((static_cast<unsigned>(l) * r + 127) / 255); }
}  // namespace

Node::Node() = default;

// Others may still hold a child, which would otherwise keep a pointer to a dead parent.
Node::~Node() {
    // Children outlive nothing of ours; clear their back pointers first.
    for (auto& child : children_) child->parent_ = nullptr;
}

std::shared_ptr<Node> Node::create() { return std::make_shared<Node>(); }

// ---- tree ----

void Node::addChild(std::shared_ptr<Node> child, int z, int tag) {
    if (!child) {
        logWarning("Node::addChild: null child refused");
        return;
    }
    if (child->parent_) {
        logWarning("Node::addChild: the child already has a parent; refused");
        return;
    }
    // Climbs from this node to the root. A cycle would make the walks up and down the tree
    // endless, and its shared pointers would keep one another alive.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child.get()) {
            logWarning("Node::addChild: a node cannot be added under itself; refused");
            return;
        }
    }
    // Taken before the move empties child. The child is in the list before attachTo, so its
    // onEnter already finds it among the parent's children.
    Node* raw = child.get();
    children_.push_back(std::move(child));
    childrenUnsorted_ = true;
    raw->attachTo(this, z, tag);
}

void Node::addChild(std::shared_ptr<Node> child, int z, const std::string& name) {
    Node* raw = child.get();
    addChild(std::move(child), z, raw ? raw->tag_ : kNoTag);
    // The name is set after the add, so when the parent is running the child's onEnter runs before
    // it has the new name. The parent check leaves a child that belongs elsewhere unnamed.
    if (raw && raw->parent_ == this) raw->name_ = name;
}

void Node::attachTo(Node* parent, int z, int tag) {
    parent_ = parent;
    z_ = z;
    tag_ = tag;
    arrival_ = ++nextArrival;
    markTransformDirty();
    if (parent->running_) onEnter();
    // During a scene's cross-fade its new nodes wait with it for the end of the transition.
    if (parent->transitionFinished_) onEnterTransitionDidFinish();
}

// With duplicate tags the first in the list's present order wins, and a later sort by z may change
// which one that is.
Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

// Searches depth first: a child, then its whole subtree, then the next sibling. Siblings go in
// order of arrival, not of z, so changing a z order does not change which of several equal names
// is found.
Node* Node::findDescendantByName(const std::string& name) const {
    std::vector<Node*> byAddition;
    byAddition.reserve(children_.size());
    for (const auto& child : children_) byAddition.push_back(child.get());
    std::sort(byAddition.begin(), byAddition.end(),
              [](const Node* l, const Node* r) { return l->arrival_ < r->arrival_; });
    for (Node* child : byAddition) {
        if (child->name_ == name) return child;
        if (Node* found = child->findDescendantByName(name)) return found;
    }
    return nullptr;
}

namespace {
int releaseHolds = 0;
std::vector<std::shared_ptr<Node>> parkedNodes;
}  // namespace

void NodeReleaseHold::release(std::shared_ptr<Node>&& node) {
    // While a hold exists the node is parked instead of released, so dropping the last reference
    // cannot destroy it under code that is still using it.
    if (releaseHolds > 0 && node) {
        parkedNodes.push_back(std::move(node));
        return;
    }
    node.reset();
}

NodeReleaseHold::NodeReleaseHold() { ++releaseHolds; }

NodeReleaseHold::~NodeReleaseHold() {
    // Holds nest: with two open, the end of the inner one leaves the count at 1 and the parked
    // nodes stay.
    if (--releaseHolds > 0) return;
    // Released outside any hold: a destructor that detaches more nodes lets them go at once.
    std::vector<std::shared_ptr<Node>> leaving;
    leaving.swap(parkedNodes);
}

std::size_t NodeReleaseHold::parkedCount() { return parkedNodes.size(); }

// The child leaves the list before its callbacks run, so a removeFromParent from its own onExit
// finds nothing to remove. parent_ is cleared only after onExit and cleanup, which can therefore
// still reach the parent.
void Node::detachChildAt(std::size_t index, bool cleanupChild) {
    // Keep the child alive until it has left the tree completely.
    std::shared_ptr<Node> child = children_[index];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    child->parent_ = nullptr;
    NodeReleaseHold::release(std::move(child));
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child) return;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChildAt(i, cleanupChild);
            return;
        }
    }
}

// An unknown tag gives null, which removeChild ignores.
void Node::removeChildByTag(int tag, bool cleanupChild) { removeChild(getChildByTag(tag), cleanupChild); }

void Node::removeChildByName(const std::string& name, bool cleanupChild) {
    removeChild(getChildByName(name), cleanupChild);
}

void Node::removeAllChildren(bool cleanupChild) {
    // Detach the whole list first: an onExit may add or remove children of ours.
    std::vector<std::shared_ptr<Node>> leaving;
    leaving.swap(children_);
    for (auto& child : leaving) {
        if (child->running_) child->onExit();
        if (cleanupChild) child->cleanup();
        child->parent_ = nullptr;
        NodeReleaseHold::release(std::move(child));
    }
}

void Node::removeFromParent(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

// Only marks the list; the sort waits for the next children() or visit. arrival_ is kept, so among
// equal z values the order of addition still decides.
void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->z_ = z;
    childrenUnsorted_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        z_ = z;
    }
}

// Returns the live list, sorted. A caller that runs game code while walking it must copy it first,
// since adding or removing a child invalidates the iterators.
const std::vector<std::shared_ptr<Node>>& Node::children() const {
    sortChildren();
    return children_;
}

void Node::sortChildren() const {
    if (!childrenUnsorted_) return;
    // std::sort does not allocate; (z, arrival) is a strict order.
    std::sort(children_.begin(), children_.end(), [](const NodePtr& l, const NodePtr& r) {
        return l->z_ != r->z_ ? l->z_ < r->z_ : l->arrival_ < r->arrival_;
    });
    childrenUnsorted_ = false;
}

// Covers the whole subtree and is separate from onExit: a node removed without cleanup keeps its
// actions, callbacks and listeners registered, so it can be added again with them.
void Node::cleanup() {
    Director& director = Director::shared();
    director.actionManager().removeAllFrom(*this);
    director.scheduler().unscheduleAllFrom(*this);
    director.eventDispatcher().removeListenersFor(*this);
    for (auto& child : children_) child->cleanup();
}

// ---- placement on the window ----

void Node::setWindowPlacement(WindowPlacement place) {
    if (!place) {
        placement_.reset();
        return;
    }
    // Run at once as well as stored, so the node is placed now and again whenever
    // applyWindowPlacement reaches it.
    placement_ = std::make_unique<WindowPlacement>(std::move(place));
    (*placement_)(*this);
}

void Node::applyWindowPlacement() {
    // Runs before the children's placements, so they can build on the size and position this node
    // has just taken.
    if (placement_) (*placement_)(*this);
    // Iterates a copy, as onEnter does: a placement is game code.
    const auto snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this) child->applyWindowPlacement();
}

// ---- geometry ----

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}
void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    markTransformDirty();
}
// The size matters to the transform because the anchor is a fraction of it.
void Node::setContentSize(Size size) {
    size_ = size;
    markTransformDirty();
}
void Node::setScale(float s) { setScale(s, s); }
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}
void Node::setScaleX(float sx) { setScale(sx, scaleY_); }
void Node::setScaleY(float sy) { setScale(scaleX_, sy); }
void Node::setRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
    markTransformDirty();
}
void Node::setIgnoreAnchorForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

// Computed at the first request after a change and reused until a setter marks it dirty. The
// reference is to the cached member, so a later call after a change overwrites what it shows.
const AffineTransform& Node::nodeToParentTransform() const {
    if (!transformDirty_) return toParent_;
    float cosR = 1, sinR = 0;
    if (rotation_ != 0) {
        const double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        cosR = static_cast<float>(std::cos(radians));
        sinR = static_cast<float>(std::sin(radians));
    }
    // Clockwise with y up: (x, y) -> (x cos + y sin, -x sin + y cos).
    AffineTransform t;
    // At 90 degrees cos is 0 and sin is 1, so at scale 1 the point (1, 0) goes to (0, -1): right
    // turns to down, which is clockwise with y up.
    t.a = scaleX_ * cosR;
    t.b = -scaleX_ * sinR;
    t.c = scaleY_ * sinR;
    t.d = scaleY_ * cosR;
    // Scale and rotation pivot on the anchor; with ignoreAnchor_ the position names the
    // bottom-left corner instead of the anchor (so a layer scales about its centre).
    const float ax = anchor_.x * size_.width;
    const float ay = anchor_.y * size_.height;
    const float px = position_.x + (ignoreAnchor_ ? ax : 0);
    const float py = position_.y + (ignoreAnchor_ ? ay : 0);
    // Chosen so that the anchor lands on (px, py). Size 100x50, anchor (0.5, 0.5), position (200,
    // 100) and scale 2 give tx = 200 - 100 = 100 and ty = 100 - 50 = 50; the anchor point x = 50
    // then maps to 2 * 50 + 100 = 200. With ignoreAnchor_ px is 250 and tx is 150.
    t.tx = px - (t.a * ax + t.c * ay);
    t.ty = py - (t.b * ax + t.d * ay);
    toParent_ = t;
    transformDirty_ = false;
    return toParent_;
}

// Built from the local transforms up to the root instead of the toWorld_ that visit caches, so it
// is current even for a node that moved since the last draw or is hidden. The parent's transform
// goes on the left, as in visit.
AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().invert().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

// The box is in the parent's space. All four corners are compared because rotation or a negative
// scale can make any of them the lowest: width 100 at scaleX -1 from the origin spans -100 to 0,
// giving x = -100 and width 100.
Rect Node::boundingBox() const {
    const AffineTransform& t = nodeToParentTransform();
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({size_.width, 0}), t.apply({0, size_.height}),
                             t.apply({size_.width, size_.height})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Takes the point into the node's own space, so a rotated node is tested by its real outline and
// not by its boundingBox. Only its own rectangle counts; visibility and children are not looked
// at.
bool Node::hitTest(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    return Rect{0, 0, size_.width, size_.height}.contains(local);
}

// Multiplies in the colour and opacity of every ancestor, for callers outside a draw; visit gets
// its product from the parent instead.
Color4B Node::displayedColor() const {
    Color4B shown{color_.r, color_.g, color_.b, opacity_};
    for (const Node* p = parent_; p; p = p->parent_) {
        shown.r = multiply(shown.r, p->color_.r);
        shown.g = multiply(shown.g, p->color_.g);
        shown.b = multiply(shown.b, p->color_.b);
        shown.a = multiply(shown.a, p->opacity_);
    }
    return shown;
}

// ---- actions ----

Action* Node::runAction(std::shared_ptr<Action> action) {
    if (!action) {
        logWarning("Node::runAction: null action refused");
        return nullptr;
    }
    if (weak_from_this().expired()) {
        logWarning("Node::runAction: the node is not owned by a shared_ptr; make it with create()");
        return nullptr;
    }
    ActionManager& manager = Director::shared().actionManager();
    // An action that already runs is cloned, so one object is not driven twice. The pointer
    // returned is then the clone's, and that is the one to hand to stopAction.
    if (manager.isRunning(action.get())) action = action->clone();
    Action* raw = action.get();
    manager.add(std::move(action), *this);
    return raw;
}

void Node::stopAction(Action* action) { Director::shared().actionManager().remove(action); }
void Node::stopActionByTag(int tag) { Director::shared().actionManager().removeByTag(*this, tag); }
void Node::stopAllActions() { Director::shared().actionManager().removeAllFrom(*this); }
Action* Node::getActionByTag(int tag) const { return Director::shared().actionManager().findByTag(*this, tag); }
std::size_t Node::numberOfRunningActions() const { return Director::shared().actionManager().countFor(*this); }

// ---- scheduled callbacks ----

void Node::schedule(const std::string& key, Callback callback, float intervalSec) {
    // The negated comparison refuses NaN as well as negative intervals; 0 is accepted.
    if (key.empty() || !callback || !(intervalSec >= 0) || !std::isfinite(intervalSec)) {
        logWarning("Node::schedule: needs a key, a callback and an interval >= 0");
        return;
    }
    Director::shared().scheduler().schedule(*this, key, std::move(callback), intervalSec, false);
}

void Node::scheduleOnce(const std::string& key, Callback callback, float delaySec) {
    if (key.empty() || !callback || !(delaySec >= 0) || !std::isfinite(delaySec)) {
        logWarning("Node::scheduleOnce: needs a key, a callback and a delay >= 0");
        return;
    }
    Director::shared().scheduler().schedule(*this, key, std::move(callback), delaySec, true);
}

void Node::scheduleUpdate() { Director::shared().scheduler().scheduleUpdate(*this); }
void Node::unschedule(const std::string& key) { Director::shared().scheduler().unschedule(*this, key); }
void Node::unscheduleUpdate() { Director::shared().scheduler().unscheduleUpdate(*this); }
void Node::unscheduleAll() { Director::shared().scheduler().unscheduleAllFrom(*this); }
bool Node::isScheduled(const std::string& key) const { return Director::shared().scheduler().isScheduled(*this, key); }
void Node::update(float) {}

// ---- pause ----

void Node::collectDescendants(std::vector<std::weak_ptr<Node>>& out) {
    // Weak handles let a node be freed while it is paused; pause and resume skip the ones that no
    // longer lock.
    out.push_back(weak_from_this());
    for (auto& child : children_) child->collectDescendants(out);
}

void Node::pause() {
    if (pausedSelf_) return;
    pausedSelf_ = true;
    // The nodes counted are fixed here, so resume takes back exactly these, even if one has moved
    // elsewhere, and a node added later is not held by this pause. Counts add up: a child paused
    // itself and through its parent stands at 2, and resuming the parent leaves it at 1.
    collectDescendants(pausedByMe_);
    for (auto& held : pausedByMe_)
        if (auto node = held.lock()) ++node->pauseCount_;
    // A node on the stack has no weak handle; it still pauses itself.
    if (weak_from_this().expired()) ++pauseCount_;
}

void Node::resume() {
    if (!pausedSelf_) return;
    pausedSelf_ = false;
    if (weak_from_this().expired()) --pauseCount_;
    for (auto& held : pausedByMe_)
        if (auto node = held.lock()) --node->pauseCount_;
    pausedByMe_.clear();
}

// ---- life cycle ----

void Node::onEnter() {
    // Set before the children enter: a child added by an override during this walk is entered by
    // attachTo at once, and being absent from the copy it is not entered twice.
    running_ = true;
    // Iterate a copy: an overridden onEnter below may change our children.
    const auto snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    const auto snapshot = children_;
    // A child added while this runs may already have had the call from attachTo; its flag keeps it
    // from getting a second one.
    for (auto& child : snapshot)
        if (child->parent_ == this && !child->transitionFinished_) child->onEnterTransitionDidFinish();
}

void Node::onExit() {
    // Cleared first, so a node added during the exit is not entered.
    running_ = false;
    transitionFinished_ = false;
    const auto snapshot = children_;
    for (auto& child : snapshot)
        if (child->parent_ == this) child->onExit();
}

// ---- drawing ----

void Node::visit(RenderDevice& device, const AffineTransform& parentToWorld, bool parentMoved, Color4B parentShown) {
    if (!visible_) {
        // What moved meanwhile is caught up when the node shows again.
        worldDirty_ = true;
        return;
    }
    // The flag is handed down, so one moved ancestor makes every visible node below it recompute,
    // while an unmoved subtree reuses its cached toWorld_.
    const bool moved = parentMoved || worldDirty_;
    if (moved) toWorld_ = parentToWorld.concat(nodeToParentTransform());
    worldDirty_ = false;
    const Color4B shown{multiply(color_.r, parentShown.r), multiply(color_.g, parentShown.g),
                        multiply(color_.b, parentShown.b), multiply(opacity_, parentShown.a)};
    // The clipping device stands in for the real one throughout visitInOrder, so it receives the
    // node's own drawing as well as its children's.
    if (clipsChildren_) {
        ClippingDevice clipped(device, toWorld_, size_);
        visitInOrder(clipped, moved, shown);
    } else {
        visitInOrder(device, moved, shown);
    }
}

void Node::visitInOrder(RenderDevice& device, bool moved, Color4B shown) {
    sortChildren();
    std::size_t i = 0;
    // Children with negative z are drawn before the node and so lie behind it; the rest follow on
    // top. With z values -1, 0 and 2 the order is -1, the node, 0, 2. The list is walked in place,
    // without a copy, so drawing code must not add or remove children.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(device, toWorld_, moved, shown);
    draw(device, toWorld_, shown);
    for (; i < children_.size(); ++i) children_[i]->visit(device, toWorld_, moved, shown);
}

void Node::draw(RenderDevice&, const AffineTransform&, Color4B) {}

}  // namespace tolvane

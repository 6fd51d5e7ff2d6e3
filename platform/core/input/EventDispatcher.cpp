/*
 * Keeps touch and key listeners as shared entries in one list and routes input to them. touchBegan
 * works out a fresh order from the fixed priorities and the tree under root_, offers the touch
 * along it and stores whoever claims it in active_. Moves, ends and cancels go straight to those
 * claimers through deliverFollowUp, with no new ordering. Handlers may add or remove listeners, so
 * each dispatch walks its own list of shared pointers and tests the removed flag before a call.
 */
#include "input/EventDispatcher.h"

#include <algorithm>

#include "base/Log.h"
#include "scene/Node.h"

namespace tolvane {

ListenerId EventDispatcher::addEntry(std::shared_ptr<Entry> entry) {
    // Ids count up from 1, which leaves 0 free as the answer for a refused listener.
    entry->id = nextId_++;
    const ListenerId id = entry->id;
    entries_.push_back(std::move(entry));
    return id;
}

ListenerId EventDispatcher::addTouchListener(TouchListener listener, Node& node) {
    // isDeliverable has to lock the weak pointer, so a listener on a node without a shared owner
    // would sit in the list and hear nothing.
    if (node.weak().expired()) {
        logWarning("EventDispatcher: the node is not owned by a shared_ptr; make it with create()");
        return 0;
    }
    auto entry = std::make_shared<Entry>();
    entry->touch = std::move(listener);
    entry->hasNode = true;
    entry->node = node.weak();
    // The plain address serves for comparing and is not followed; reaching the node goes through
    // the weak pointer.
    entry->nodeKey = &node;
    return addEntry(std::move(entry));
}

ListenerId EventDispatcher::addTouchListenerWithPriority(TouchListener listener, int priority, Node* node) {
    if (priority == 0) {
        logWarning("EventDispatcher: fixed priority 0 is the scene graph's; refused");
        return 0;
    }
    auto entry = std::make_shared<Entry>();
    entry->touch = std::move(listener);
    entry->priority = priority;
    if (node) {
        entry->hasNode = true;
        entry->node = node->weak();
        entry->nodeKey = node;
    }
    return addEntry(std::move(entry));
}

ListenerId EventDispatcher::addKeyListener(KeyListener listener, Node* node) {
    auto entry = std::make_shared<Entry>();
    entry->isTouch = false;
    entry->key = std::move(listener);
    if (node) {
        entry->hasNode = true;
        entry->node = node->weak();
        entry->nodeKey = node;
    }
    return addEntry(std::move(entry));
}

void EventDispatcher::removeListener(ListenerId id) {
    for (auto& entry : entries_)
        if (entry->id == id) entry->removed = true;
    dropRemoved();
}

void EventDispatcher::removeListenersFor(const Node& node) {
    // Matching by address still finds the entries once the node's weak pointer has expired.
    for (auto& entry : entries_)
        if (entry->hasNode && entry->nodeKey == &node) entry->removed = true;
    dropRemoved();
}

void EventDispatcher::removeAll() {
    for (auto& entry : entries_) entry->removed = true;
    dropRemoved();
    // The claimers hear no cancelled call here: their entries are flagged, and deliverFollowUp
    // skips those.
    active_.clear();
}

void EventDispatcher::dropRemoved() {
    // Entries in a running dispatch are shared, so erasing here is safe; the flag stops delivery.
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
}

void EventDispatcher::setEnabled(bool enabled) {
    if (!enabled && enabled_) {
        // Touches in progress end as cancelled, so no listener waits for an end that never comes.
        const auto touches = active_;
        // Walks a copy because each cancel erases its touch from active_.
        for (const auto& active : touches) touchCancelled(active.id, active.touch.location);
    }
    enabled_ = enabled;
}

bool EventDispatcher::isDeliverable(const Entry& entry) const {
    if (entry.removed) return false;
    // hasNode tells an entry that was added without a node, which stays deliverable, from one
    // whose node has died and whose pointer no longer locks.
    if (!entry.hasNode) return true;
    auto node = entry.node.lock();
    return node && node->isRunning();
}

std::shared_ptr<Node> EventDispatcher::holdNode(const Entry& entry) { return entry.node.lock(); }

void EventDispatcher::collectSceneGraph(const Node& node, std::vector<std::shared_ptr<Entry>>& out) const {
    if (!node.isVisible()) return;
    // Reverse drawing order: children with z >= 0 from the last, the node itself, then z < 0.
    const auto& children = node.children();
    // Relies on children() being sorted by z, negatives in front. For children at -1, 0 and 2 the
    // walk visits 2, 0, the node itself, then -1.
    std::size_t i = children.size();
    for (; i > 0 && children[i - 1]->localZOrder() >= 0; --i) collectSceneGraph(*children[i - 1], out);
    for (const auto& entry : entries_)
        if (entry->isTouch && entry->priority == 0 && entry->nodeKey == &node && isDeliverable(*entry))
            out.push_back(entry);
    for (; i > 0; --i) collectSceneGraph(*children[i - 1], out);
}

namespace {

// True when the node and every ancestor are visible: what the scene-graph walk requires of its listeners.
bool isShown(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace

std::vector<std::shared_ptr<EventDispatcher::Entry>> EventDispatcher::touchOrder() const {
    std::vector<std::shared_ptr<Entry>> fixed;
    for (const auto& entry : entries_) {
        // This test must come before the visibility test, which dereferences the locked node and
        // so needs it alive.
        if (!entry->isTouch || entry->priority == 0 || !isDeliverable(*entry)) continue;
        // A fixed-priority listener tied to a node follows that node's visibility like any other.
        if (entry->hasNode && !isShown(*entry->node.lock())) continue;
        fixed.push_back(entry);
    }
    // The stable sort keeps listeners of equal priority in the order they were added.
    std::stable_sort(fixed.begin(), fixed.end(),
                     [](const auto& l, const auto& r) { return l->priority < r->priority; });
    std::vector<std::shared_ptr<Entry>> order;
    // Priority 0 was left out above, so this splits negatives from positives: with -5, -1 and 3
    // the scene graph goes between -1 and 3.
    auto firstPositive = std::find_if(fixed.begin(), fixed.end(), [](const auto& e) { return e->priority > 0; });
    order.insert(order.end(), fixed.begin(), firstPositive);
    if (root_) collectSceneGraph(*root_, order);
    order.insert(order.end(), firstPositive, fixed.end());
    return order;
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    ++inputs_;
    if (!enabled_) return;
    // A touch id that is still active (a lost end) is cancelled first.
    for (const auto& active : active_)
        if (active.id == id) {
            // The cancel may erase from active_ and so invalidate this loop's iterators; the loop
            // has to end right after it.
            touchCancelled(id, active.touch.location);
            break;
        }
    ActiveTouch active;
    active.id = id;
    active.touch = Touch{id, location, location, location};
    for (const auto& entry : touchOrder()) {
        // Asked again for each entry, since a handler earlier in this loop may have removed the
        // listener or taken its node out of the running scene.
        if (!isDeliverable(*entry) || !entry->touch.onBegan) continue;
        const auto held = holdNode(*entry);
        if (!entry->touch.onBegan(active.touch)) continue;
        active.claimers.push_back(entry);
        // Swallowing counts only together with a claim: a listener that declines has already been
        // passed over by the continue.
        if (entry->touch.swallow) break;
    }
    // An unclaimed touch is not stored, so its later events find no match in deliverFollowUp and
    // end there.
    if (!active.claimers.empty()) active_.push_back(std::move(active));
}

void EventDispatcher::deliverFollowUp(int id, Vec2 location, Phase phase) {
    auto it = std::find_if(active_.begin(), active_.end(), [id](const ActiveTouch& a) { return a.id == id; });
    if (it == active_.end()) return;
    // The old location must be saved before it is overwritten. After a start at 10 and moves to 15
    // and 20, the second move reports previous 15 and location 20.
    it->touch.previous = it->touch.location;
    it->touch.location = location;
    // Copy out: a handler may start another dispatch that changes active_.
    const Touch touch = it->touch;
    const auto claimers = it->claimers;
    // Erased before the handlers run, so a handler that feeds in the same id again does not find
    // the finished touch and end it twice.
    if (phase != Phase::Moved) active_.erase(it);
    for (const auto& entry : claimers) {
        // A removed listener gets nothing more; a hidden one keeps the touch it claimed.
        if (entry->removed) continue;
        const auto& handler = phase == Phase::Moved   ? entry->touch.onMoved
                              : phase == Phase::Ended ? entry->touch.onEnded
                                                      : entry->touch.onCancelled;
        const auto held = holdNode(*entry);
        if (handler) handler(touch);
    }
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
    ++inputs_;
    if (enabled_) deliverFollowUp(id, location, Phase::Moved);
}
void EventDispatcher::touchEnded(int id, Vec2 location) {
    ++inputs_;
    if (enabled_) deliverFollowUp(id, location, Phase::Ended);
}
void EventDispatcher::touchCancelled(int id, Vec2 location) {
    ++inputs_;
    // Does not test enabled_, unlike moves and ends, so a cancel still reaches the claimers while
    // input is disabled.
    deliverFollowUp(id, location, Phase::Cancelled);
}

void EventDispatcher::wheelTurned(Vec2 location, float lines) {
    ++inputs_;
    if (!enabled_) return;
    const WheelTurn turn{location, lines};
    for (const auto& entry : touchOrder()) {
        if (!isDeliverable(*entry) || !entry->touch.onWheel) continue;
        const auto held = holdNode(*entry);
        // The first listener that answers true ends the turn; no claim is stored, so the next turn
        // is offered from the top again.
        if (entry->touch.onWheel(turn)) return;
    }
}

void EventDispatcher::keyPressed(KeyCode key) { deliverKey(key, true); }
void EventDispatcher::keyReleased(KeyCode key) { deliverKey(key, false); }

void EventDispatcher::deliverKey(KeyCode key, bool pressed) {
    ++inputs_;
    if (!enabled_) return;
    // Collected first because a handler that adds or removes a listener changes entries_, which
    // would break a loop running over it.
    std::vector<std::shared_ptr<Entry>> keyed;
    for (const auto& entry : entries_)
        if (!entry->isTouch) keyed.push_back(entry);
    for (const auto& entry : keyed) {
        const auto& handler = pressed ? entry->key.onPressed : entry->key.onReleased;
        // Looks at whether the node is running, not whether it is visible. No handler can consume
        // a key, so the ones after it hear it too.
        if (!isDeliverable(*entry) || !handler) continue;
        const auto held = holdNode(*entry);
        handler(key);
    }
}

}  // namespace tolvane

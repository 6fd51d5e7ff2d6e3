/*
 * Registers one touch listener with the dispatcher while the widget is running and touch-enabled,
 * and turns its calls into highlight changes, subclass hooks and listener reports. A claimed touch
 * runs from onBegan through onMoved to onEnded or onCancelled. activate takes a shorter way
 * straight to the listeners.
 */
#include "Widget.h"

#include "scene/Director.h"

namespace tolvane {

// The registered callbacks capture a plain this, so they must be gone before the widget is.
Widget::~Widget() { stopListening(); }

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!enabled) {
        stopListening();
        setHighlighted(false);
    } else if (isRunning()) {
        // Outside the running scene only the flag changes; onEnter registers later.
        listen();
    }
}

void Widget::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The listener stays registered, so a touch already held still reaches onEnded and is reported
    // as Canceled.
    if (!enabled) setHighlighted(false);
    enabledChanged();
}

void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_) listen();
}

void Widget::onExit() {
    stopListening();
    setHighlighted(false);
    Node::onExit();
}

void Widget::listen() {
    // Both onEnter and setTouchEnabled come here; dropping the old registration first keeps it at
    // one.
    stopListening();
    TouchListener listener;
    listener.swallow = true;
    listener.onBegan = [this](const Touch& touch) { return onBegan(touch); };
    listener.onMoved = [this](const Touch& touch) { onMoved(touch); };
    listener.onEnded = [this](const Touch& touch) { onEnded(touch); };
    listener.onCancelled = [this](const Touch& touch) { onCancelled(touch); };
    listener_ = Director::shared().eventDispatcher().addTouchListener(std::move(listener), *this);
}

void Widget::stopListening() {
    if (listener_ == 0) return;
    Director::shared().eventDispatcher().removeListener(listener_);
    listener_ = 0;
}

bool Widget::onBegan(const Touch& touch) {
    // False leaves the touch unclaimed, free for nodes below.
    if (!touchEnabled_ || !enabled_ || !claimsTouchAt(touch.location)) return false;
    setHighlighted(true);
    touchBegan(touch);
    report(TouchEventType::Began);
    return true;
}

void Widget::onMoved(const Touch& touch) {
    if (!enabled_) return;
    // Sliding off the widget drops the highlight and sliding back restores it; the touch stays
    // claimed and Moved is reported either way.
    setHighlighted(claimsTouchAt(touch.location));
    touchMoved(touch);
    report(TouchEventType::Moved);
}

void Widget::onEnded(const Touch& touch) {
    // Measured before any hook or listener runs, since those may move or resize the widget.
    const bool inside = claimsTouchAt(touch.location);
    setHighlighted(false);
    // Disabled while held: no click, but a listener that heard Began still hears the touch end,
    // so a press effect is not left half-way.
    if (!enabled_) {
        report(TouchEventType::Canceled);
        return;
    }
    touchEnded(touch);
    if (!inside) {
        report(TouchEventType::Canceled);
        return;
    }
    report(TouchEventType::Ended);
    if (clickListener_) {
        const ClickListener listener = clickListener_;  // the call may replace it
        listener(this);
    }
}

void Widget::onCancelled(const Touch& touch) {
    setHighlighted(false);
    touchEnded(touch);
    report(TouchEventType::Canceled);
}

bool Widget::activate() {
    if (!touchEnabled_ || !enabled_ || !isRunning()) return false;
    // Starts at the widget itself, then climbs to the root; one hidden node is enough to refuse.
    for (const Node* node = this; node; node = node->parent()) {
        if (!node->isVisible()) return false;
    }
    // Held for the call: a click may remove the widget from its dialog.
    const std::shared_ptr<Node> hold = shared_from_this();
    // Only the listeners are told: the highlight and the subclass hooks are not involved.
    report(TouchEventType::Began);
    report(TouchEventType::Ended);
    // Enabled is tested again because the touch listener may have disabled the widget during the
    // two reports.
    if (clickListener_ && enabled_) {
        const ClickListener listener = clickListener_;
        listener(this);
    }
    return true;
}

void Widget::setHighlighted(bool highlighted) {
    // highlightChanged thus runs on real flips only, though onMoved calls this for every movement.
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    highlightChanged();
}

void Widget::report(TouchEventType type) {
    if (!touchListener_) return;
    // Called through a copy, so a listener may replace itself while it runs.
    const TouchEventListener listener = touchListener_;
    listener(this, type);
}

}  // namespace tolvane

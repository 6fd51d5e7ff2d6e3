#pragma once
// The base of touchable widgets (buttons, sliders, panels). A widget that is
// touch-enabled, enabled and visible claims a touch that begins on its
// content rectangle and swallows it, so the nodes below never see it; it
// listens at scene-graph priority, so the topmost widget wins. The listener
// exists only while the widget is in the running scene.
//
// Listeners may change the tree, including removing the widget itself: the
// dispatcher keeps the widget alive until the call returns.
#include <functional>

#include "input/EventDispatcher.h"
#include "scene/Node.h"

namespace tolvane {

enum class TouchEventType { Began, Moved, Ended, Canceled };

class Widget : public Node {
public:
    using TouchEventListener = std::function<void(Widget* sender, TouchEventType type)>;
    using ClickListener = std::function<void(Widget* sender)>;

    ~Widget() override;

    // Whether the widget takes touches at all.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget ignores touches and lets them through; subclasses also change their look.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // True while a claimed touch is held over the widget.
    bool isHighlighted() const { return highlighted_; }

    // Replaces the listener told of every phase of a claimed touch (a touch ending outside, or on
    // a widget disabled meanwhile, is Canceled).
    void addTouchEventListener(TouchEventListener listener) { touchListener_ = std::move(listener); }
    // Replaces the listener called when a claimed touch ends on the widget.
    void addClickEventListener(ClickListener listener) { clickListener_ = std::move(listener); }

    // Does what a tap on the widget does (the touch listener hears Began then Ended, then the click
    // listener runs), for keyboard shortcuts; only while the widget is touch-enabled, enabled, in the
    // running scene and shown (it and every ancestor visible). Answers whether it acted.
    bool activate();

    void onEnter() override;
    void onExit() override;

protected:
    // Answers whether the widget claims a touch at this world point (default: on the content rectangle).
    virtual bool claimsTouchAt(Vec2 world) const { return hitTest(world); }
    // Hooks for subclasses, called before the listeners.
    virtual void touchBegan(const Touch&) {}
    virtual void touchMoved(const Touch&) {}
    virtual void touchEnded(const Touch&) {}
    virtual void highlightChanged() {}
    virtual void enabledChanged() {}

private:
    void listen();
    void stopListening();
    bool onBegan(const Touch& touch);
    void onMoved(const Touch& touch);
    void onEnded(const Touch& touch);
    void onCancelled(const Touch& touch);
    void setHighlighted(bool highlighted);
    void report(TouchEventType type);

    bool touchEnabled_ = true;
    bool enabled_ = true;
    bool highlighted_ = false;
    ListenerId listener_ = 0;
    TouchEventListener touchListener_;
    ClickListener clickListener_;
};

}  // namespace tolvane

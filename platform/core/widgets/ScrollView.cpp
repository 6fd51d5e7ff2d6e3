/*
 * Drags and wheel turns become offset changes that all end in scrollTo, which clamps the offset,
 * moves the content node and then tells the listener. The content's position also depends on the
 * view's height and the scrolled height, so the setters for those place the content again
 * themselves. Touch input is registered in onEnter and dropped in onExit, with the destructor as a
 * last resort.
 */
#include "widgets/ScrollView.h"

#include <algorithm>

#include "base/Log.h"
#include "scene/Director.h"

namespace tolvane {

ScrollView::ScrollView() : content_(Node::create()) {
    setClipsChildren(true);
    addChild(content_);
}

ScrollView::~ScrollView() { stopListening(); }

std::shared_ptr<ScrollView> ScrollView::create(Size viewSize) {
    auto view = std::make_shared<ScrollView>();
    view->setContentSize(viewSize);
    return view;
}

void ScrollView::setScrolledHeight(float height) {
    // Written as a negated test so that NaN, which fails every comparison, is also turned into 0.
    if (!(height >= 0)) {
        logWarning("ScrollView: a scrolled height must be 0 or more; 0 taken");
        height = 0;
    }
    scrolledHeight_ = height;
    content_->setContentSize({contentSize().width, height});
    scrollTo(offset_);
    // Needed even after scrollTo, which returns early when the offset is unchanged although the
    // new height has moved the content's bottom edge.
    placeContent();
}

float ScrollView::maxOffset() const { return std::max(0.0f, scrolledHeight_ - contentSize().height); }

void ScrollView::scrollTo(float offset) {
    const float held = std::clamp(offset, 0.0f, maxOffset());
    if (held == offset_) return;
    offset_ = held;
    placeContent();
    if (listener_) {
        const ScrollListener listener = listener_;  // the call may replace it
        listener(offset_);
    }
}

void ScrollView::scrollByPages(int pages) {
    scrollBy(static_cast<float>(pages) * std::max(kLineStep, contentSize().height - kLineStep));
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    content_->setContentSize({size.width, scrolledHeight_});
    scrollTo(offset_);
    placeContent();
}

// With a view 300 high and content 1000 high, offset 0 gives y = -700, putting the content's top
// at 300; offset 700 gives y = 0, showing its bottom.
void ScrollView::placeContent() { content_->setPosition(0, contentSize().height - scrolledHeight_ + offset_); }

void ScrollView::onEnter() {
    Node::onEnter();
    stopListening();
    TouchListener listener;
    listener.swallow = true;
    listener.onBegan = [this](const Touch& touch) { return hitTest(touch.location); };
    // The content follows the finger: dragging upwards brings up what lies below.
    listener.onMoved = [this](const Touch& touch) { scrollBy(touch.location.y - touch.previous.y); };
    listener.onWheel = [this](const WheelTurn& turn) {
        if (!hitTest(turn.location)) return false;
        scrollByLines(-turn.lines);
        return true;
    };
    touchListener_ = Director::shared().eventDispatcher().addTouchListener(std::move(listener), *this);
}

void ScrollView::onExit() {
    stopListening();
    Node::onExit();
}

void ScrollView::stopListening() {
    // An id of 0 means nothing is registered, so repeated calls are harmless.
    if (touchListener_ == 0) return;
    Director::shared().eventDispatcher().removeListener(touchListener_);
    touchListener_ = 0;
}

}  // namespace tolvane

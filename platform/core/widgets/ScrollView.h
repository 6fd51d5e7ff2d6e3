#pragma once
// A window onto something taller than itself: a vertical scroll view. What
// scrolls lives in content(), a node as wide as the view and as high as
// setScrolledHeight says, laid out from its own bottom-left corner like any
// node; the view shows the part of it its offset says (0 shows the top) and
// clips the rest (Node::setClipsChildren).
//
// A touch that begins on the view is claimed and swallowed, and dragging it
// moves the content with the finger; a wheel turn over the view scrolls by
// lines; keys are the screen's to map onto scrollByLines and scrollByPages,
// since only the screen knows which of its views the keys should move. Every
// change of the offset is reported to the listener, however it came about.
// The offset always stays between 0 and maxOffset, so a page shorter than its
// view does not move at all.
//
// Rejected: momentum after a drag (a page of rules reads as well without it,
// and it would make the headless steps depend on the frame a drag ends in)
// and a horizontal axis, which nothing needs.
#include <functional>
#include <memory>

#include "input/EventDispatcher.h"
#include "scene/Node.h"

namespace tolvane {

class ScrollView : public Node {
public:
    using ScrollListener = std::function<void(float offset)>;
    // The wheel moves the page this far per notch, and the arrow keys per line.
    static constexpr float kLineStep = 48;

    ScrollView();
    ~ScrollView() override;

    // A view of viewSize onto an empty content.
    static std::shared_ptr<ScrollView> create(Size viewSize);

    // The node that scrolls: add what the view shows to it.
    Node& content() { return *content_; }
    // Sets how high the content is (it is as wide as the view) and keeps the offset inside the new range.
    void setScrolledHeight(float height);
    float scrolledHeight() const { return scrolledHeight_; }
    // How far the content is scrolled from its top: 0 shows its top, maxOffset() its end.
    float offset() const { return offset_; }
    // The content's height less the view's, or 0 when it fits.
    float maxOffset() const;
    // True when the content's end is in view.
    bool isAtEnd() const { return offset_ >= maxOffset(); }
    // Scrolls to offset, held inside 0..maxOffset().
    void scrollTo(float offset);
    // Scrolls by delta: positive shows what lies further down.
    void scrollBy(float delta) { scrollTo(offset_ + delta); }
    // Scrolls by lines of kLineStep (positive further down).
    void scrollByLines(float lines) { scrollBy(lines * kLineStep); }
    // Scrolls by pages of the view's height less one line, so a line stays in sight from one page to the next.
    void scrollByPages(int pages);
    // Replaces the listener told of every change of the offset.
    void setScrollListener(ScrollListener listener) { listener_ = std::move(listener); }

    // The view's size; the content keeps its top at the view's top.
    void setContentSize(Size size) override;
    void onEnter() override;
    void onExit() override;

private:
    void placeContent();
    void stopListening();

    std::shared_ptr<Node> content_;
    float scrolledHeight_ = 0;
    float offset_ = 0;
    ScrollListener listener_;
    ListenerId touchListener_ = 0;
};

}  // namespace tolvane

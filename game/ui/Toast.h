#pragma once
// A transient text: a label over the "wenben.png" background at the centre
// of the visible area, drawn above its siblings, gone after a given time. A
// screen shows at most one: a second request while one shows dismisses it.
#include <memory>
#include <string>

#include "scene/Scene.h"

namespace tolvane::game {

class Toast : public tolvane::Layer {
public:
    Toast();
    ~Toast() override;

    // A toast of text at fontSize that removes itself after seconds; add it to a layer to show it.
    static std::shared_ptr<Toast> create(const char* text, int fontSize, float seconds);
    // Removes the toast from its parent with cleanup.
    void removeSelf();
    // The toast shown on parent now, or null.
    static Toast* shownOn(const tolvane::Node& parent);

    // The callers' rule: remove a toast that is showing and show nothing new, else show text on parent.
    static void showOrDismiss(tolvane::Node& parent, const char* text);

    // The text shown.
    const std::string& text() const { return text_; }

    bool init(const char* text, int fontSize, float seconds);

private:
    std::string text_;
};

}  // namespace tolvane::game

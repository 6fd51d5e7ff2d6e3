#pragma once
// The rules page (玩法说明): how the game is played, from the combinations
// (with a picture of each, in the chosen deck) and what beats what, through
// bidding and the rules of play now chosen, the multiple, spring and
// anti-spring and the settlement in coins with a worked example, to the card
// counter, the hint and the keys (dialogs/HowToPlayContent.h lays it out).
//
// It opens over the start screen, the table's settings and (F1) the table or
// the start screen, pauses what it covers and resumes it when it closes; over
// the table it hides the banner while it shows. The page scrolls by dragging,
// by the wheel and by the keys (up and down a line, PageUp and PageDown a
// page, Home and End to either end); Escape closes it. The panel is as tall
// as the window allows at every shape, and laid out again when the window
// changes; its text wraps to a width every window has (the design area is
// at least 1138 wide), so a new shape changes only how much shows at once.
#include <memory>

#include "ui/LayerBase.h"

namespace tolvane {
class Panel;
class ScrollView;
}  // namespace tolvane

namespace tolvane::game {

class HowToPlayPage : public LayerBase {
public:
    // Whether the page hides the banner while it is open (over the table) or leaves it as it is (over the
    // start screen, which has none, and over the settings, which keep it hidden).
    enum class Banner { LeaveAsItIs, HiddenWhileOpen };

    // A new page, or null.
    static std::shared_ptr<HowToPlayPage> create();
    // Pauses covered and pops a new page in above it, beside it in its parent; the page, or null when
    // covered has no parent or the page could not be built. Closing it resumes covered.
    static HowToPlayPage* openOver(tolvane::Node& covered, Banner banner = Banner::LeaveAsItIs);
    bool init();
    ~HowToPlayPage() override;

    void onEnter() override;
    void onExit() override;

    // The close button (Escape presses it).
    tolvane::Button* closeButton() const { return close_; }
    // The scrolling page.
    tolvane::ScrollView* scrollView() const { return scroll_; }

private:
    void scrollByKey(tolvane::KeyCode key);
    void showScrollPosition();

    tolvane::Button* close_ = nullptr;
    tolvane::ScrollView* scroll_ = nullptr;
    tolvane::Panel* track_ = nullptr;
    tolvane::Panel* thumb_ = nullptr;
    std::weak_ptr<tolvane::Node> covered_;
    Banner banner_ = Banner::LeaveAsItIs;
};

}  // namespace tolvane::game

#pragma once
// The base of the local services' full-window presentations (tip card,
// rewarded clip, review prompt, leaderboard): a panel over the whole visible
// area that swallows every touch while it is shown, added to the running
// scene above every layer of the game. Open overlays are remembered (weakly)
// so that the topmost one can be described to the autoplay and the Escape
// key with its real buttons.
//
// The ads and the leaderboard also hold the game beneath them: the scene's
// callbacks and actions stop while one is shown, as the game stops when a
// phone shows such a screen over it, so no turn clock runs out and no
// computer seat plays behind a clip or the board. The review prompt is a
// plain dialog and holds nothing.
//
// An overlay leaves with its scene: a scene change while one is open drops
// it, and its service hears no answer (the game never changes scenes under
// a presentation, which swallows the touches that could).
#include <functional>
#include <memory>

#include "plugins/LocalServices.h"
#include "widgets/Panel.h"

namespace tolvane {

class ServiceOverlay : public Panel {
public:
    // Adds overlay to the running scene above everything; false (logged) when no scene runs.
    static bool open(const std::shared_ptr<ServiceOverlay>& overlay);
    // The topmost overlay still in the running scene, or kind None.
    static Presentation topmost();
    // True while an ad (a tip card or a rewarded clip) is in the running scene: a network shows one
    // full-window ad at a time and refuses another until it is closed.
    static bool isAdShown();
    // Removes every open overlay from its scene (the services that own them are going).
    static void closeAll();

    // What this overlay is, with its buttons.
    const Presentation& presentation() const { return presentation_; }
    // Removes the overlay from its scene.
    void close();
    void onExit() override;

protected:
    // Sizes the panel to the visible area (at any window shape), shaded with opacity, touches
    // swallowed; the review prompt holds nothing beneath it, every other kind holds the game.
    void initOverlay(Presentation::Kind kind, uint8_t shadeOpacity, Color3B shade = {0, 0, 0});
    // Where a child pinned to the overlay stands: at fraction of the overlay's size ((0.5, 0.5) its
    // middle, (1, 1) its top-right corner), moved by offset.
    struct Pin {
        Vec2 fraction{0.5f, 0.5f};
        Vec2 offset;
    };
    // Adds child at pin, and keeps it there when the window takes another shape; the child.
    Node& addPinned(std::shared_ptr<Node> child, Pin pin);
    // Adds the close button at pin: a tap closes the overlay, then runs onClosed (the overlay lives
    // until it returns). It is the presentation's close button.
    Button& addCloseButton(Pin pin, std::function<void()> onClosed);
    Presentation presentation_;

private:
    bool holdsGame_ = false;
    bool holding_ = false;  // counted among the holders of its scene
};

}  // namespace tolvane

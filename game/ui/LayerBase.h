#pragma once
// The base of the game's full-window layers and dialogs. It adds no state;
// it gives every screen the same springy press effects for its buttons and
// the two chores every overlay repeats: wiring a button (built-in zoom off,
// a press effect, a click that first plays "btMusic") and popping a layer in.
//
// Life cycle, the same verbs on every screen: create (static, two-step:
// allocate, init(), null on failure), onEnter (joins the running scene),
// onEnterTransitionDidFinish (the scene change has finished), onExit (leaves
// the running scene; listeners and callbacks go with it), then the destructor.
#include <functional>
#include <memory>

#include "scene/Scene.h"
#include "widgets/Button.h"

namespace tolvane::game {

class LayerBase : public tolvane::Layer {
public:
    // The plain press effect: the widget springs down when pressed and back to 1 when released.
    void ButtonTouch(tolvane::Widget* sender, tolvane::TouchEventType type);
    // The same with every target scale reduced by d (buttons resting at 1 - d).
    void ButtonTouch1(tolvane::Widget* sender, tolvane::TouchEventType type, float d);
    // The same with every target scale increased by d (buttons resting at 1 + d).
    void ButtonTouch2(tolvane::Widget* sender, tolvane::TouchEventType type, float d);

    // How a wired button springs when pressed.
    enum class Press { Plain, Smaller, Larger };
    // Switches the button's built-in zoom off, attaches the press effect (d for Smaller and Larger)
    // and a click listener that plays "btMusic" and then runs onClick. Null buttons are skipped.
    static void wireButton(tolvane::Button* button, std::function<void()> onClick, Press press = Press::Plain,
                           float d = 0);
    // Scales node from 0 to 1 over 1 s with an elastic ease-out, as every overlay opens.
    static void popIn(tolvane::Node& node);

    // Makes button one that Escape presses while its overlay is the topmost one.
    static void registerCloseButton(tolvane::Button* button);
    // Presses, as a click would, the registered close button drawn on top of every other one that
    // is in the running scene and visible; false when there is none or that one is disabled (its
    // overlay cannot close yet, and nothing beneath it is pressed instead).
    static bool pressTopmostCloseButton();
    // The overlay whose registered close button is the topmost shown one (the child of the running
    // screen that holds it), or null when no overlay is open.
    static tolvane::Node* topmostOverlay();
};

}  // namespace tolvane::game

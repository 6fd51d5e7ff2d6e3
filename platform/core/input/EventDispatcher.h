#pragma once
// Touch and key input.
//
// A single touch (the mouse on the desktop) goes to touch listeners in this
// order: fixed-priority listeners with a negative priority (lowest first),
// then scene-graph listeners from the topmost visible node down (the drawing
// order reversed), then fixed-priority listeners with a positive priority.
// A listener whose began answers true claims the touch and gets its moved,
// ended or cancelled; a claiming listener that swallows stops the touch from
// reaching the listeners after it. A node may remove itself from its own
// handler: it lives until the handler returns. Listeners of invisible or
// not-running nodes are skipped. Pausing a node does not silence its
// listeners: pause stops time (callbacks and actions), and an overlay keeps
// touches off the table below by swallowing them. Listeners removed during a
// dispatch get no further calls; listeners added during one take part from
// the next touch.
//
// The backends feed touches in design units (see ShowAll.h for the mapping
// from window pixels) and keys; Escape arrives as KeyCode::Back. Key
// listeners hear keys in the order they were added.
//
// A wheel turn goes to the touch listeners that have a wheel handler, in the
// touches' order, until one takes it. Nothing stops it on the way: a
// swallowing shield over the screen does not, since it has no wheel handler
// (nothing beneath an overlay listens to the wheel today).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "math/Geometry.h"

namespace tolvane {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;  // design units
    Vec2 previous;  // the location of the last event of this touch
    Vec2 start;     // where it began
};

// A turn of the mouse wheel over a point.
struct WheelTurn {
    Vec2 location;    // design units: where the pointer stood
    float lines = 0;  // positive when turned away from the player (towards the top of a page), in notches
};

struct TouchListener {
    std::function<bool(const Touch&)> onBegan;  // answers whether the listener claims the touch
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    // Answers whether the listener takes a wheel turn; null for listeners that ignore the wheel.
    std::function<bool(const WheelTurn&)> onWheel;
    bool swallow = false;
};

// Keys the game listens to. Escape (and the Android back key) is Back; letters and digits are
// the plain keys whatever the keyboard layout's shift state.
enum class KeyCode {
    Unknown,
    Back,
    Menu,
    Enter,
    Space,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    PageUp,
    PageDown,
    F1,
};

struct KeyListener {
    std::function<void(KeyCode)> onPressed;
    std::function<void(KeyCode)> onReleased;
};

using ListenerId = uint64_t;

class EventDispatcher {
public:
    // Adds a touch listener that follows node's place in the drawing order. 0 when node is unusable.
    ListenerId addTouchListener(TouchListener listener, Node& node);
    // Adds a touch listener at a fixed priority (not 0), optionally tied to a node for its
    // life and visibility. 0 when the priority is 0.
    ListenerId addTouchListenerWithPriority(TouchListener listener, int priority, Node* node = nullptr);
    // Adds a key listener tied to node (it hears keys while the node is in the running scene) or to nothing.
    ListenerId addKeyListener(KeyListener listener, Node* node = nullptr);
    void removeListener(ListenerId id);
    void removeListenersFor(const Node& node);
    void removeAll();
    // Sets the root whose tree gives the scene-graph order (the running scene).
    void setRoot(Node* root) { root_ = root; }
    // While disabled (during a scene transition) touches and keys are dropped.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // A wheel turn of lines notches (positive away from the player) at location.
    void wheelTurned(Vec2 location, float lines);
    // Touch and key events fed in so far, delivered or dropped (the headless runner watches it for input).
    uint64_t inputCount() const { return inputs_; }

private:
    struct Entry {
        ListenerId id = 0;
        TouchListener touch;
        KeyListener key;
        bool isTouch = true;
        int priority = 0;  // 0: scene-graph order
        bool hasNode = false;
        std::weak_ptr<Node> node;
        const Node* nodeKey = nullptr;
        bool removed = false;
    };
    enum class Phase { Moved, Ended, Cancelled };
    std::vector<std::shared_ptr<Entry>> touchOrder() const;
    void collectSceneGraph(const Node& node, std::vector<std::shared_ptr<Entry>>& out) const;
    bool isDeliverable(const Entry& entry) const;
    // Keeps the listener's node alive through a handler that may remove it from the tree.
    static std::shared_ptr<Node> holdNode(const Entry& entry);
    void deliverFollowUp(int id, Vec2 location, Phase phase);
    void deliverKey(KeyCode key, bool pressed);
    void dropRemoved();
    ListenerId addEntry(std::shared_ptr<Entry> entry);

    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId nextId_ = 1;
    Node* root_ = nullptr;
    bool enabled_ = true;
    uint64_t inputs_ = 0;

    struct ActiveTouch {
        int id = -1;
        Touch touch;
        std::vector<std::shared_ptr<Entry>> claimers;  // in delivery order
    };
    std::vector<ActiveTouch> active_;
};

}  // namespace tolvane

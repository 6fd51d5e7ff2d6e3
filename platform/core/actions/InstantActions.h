#pragma once
// Zero-length actions that do one thing when reached: call a function,
// show, hide, flip, or remove the node. CallFunc and RemoveSelf keep the
// default answer of callsBack() (they run game code: the function, the
// node's onExit); the show, hide and flip steps only change the node.
#include <functional>
#include <memory>

#include "actions/Action.h"

namespace tolvane {

// A zero-length action that does its one thing when reached.
class InstantAction : public IntervalAction {
public:
    InstantAction() : IntervalAction(0) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    virtual void fire(Node& target) = 0;

private:
    bool fired_ = false;
};

// Calls a function (with or without the target node).
class CallFunc : public InstantAction {
public:
    explicit CallFunc(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    static std::shared_ptr<CallFunc> createWithNode(std::function<void(Node*)> fn);
    ActionPtr clone() const override;

protected:
    void fire(Node& target) override;

private:
    std::function<void(Node*)> fn_;
};

// Shows or hides the node.
class SetVisible : public InstantAction {
public:
    explicit SetVisible(bool visible) : visible_(visible) {}
    ActionPtr clone() const override;
    bool callsBack() const override { return false; }

protected:
    void fire(Node& target) override;

private:
    bool visible_;
};
struct Show {
    static std::shared_ptr<SetVisible> create() { return std::make_shared<SetVisible>(true); }
};
struct Hide {
    static std::shared_ptr<SetVisible> create() { return std::make_shared<SetVisible>(false); }
};

// Sets the horizontal or vertical flip.
class SetFlip : public InstantAction {
public:
    SetFlip(bool horizontal, bool flip) : horizontal_(horizontal), flip_(flip) {}
    ActionPtr clone() const override;
    bool callsBack() const override { return false; }
    bool isLookOnly() const override { return true; }

protected:
    void fire(Node& target) override;

private:
    bool horizontal_, flip_;
};
struct FlipX {
    static std::shared_ptr<SetFlip> create(bool flip) { return std::make_shared<SetFlip>(true, flip); }
};
struct FlipY {
    static std::shared_ptr<SetFlip> create(bool flip) { return std::make_shared<SetFlip>(false, flip); }
};

// Removes the node from its parent, with cleanup.
class RemoveSelf : public InstantAction {
public:
    static std::shared_ptr<RemoveSelf> create() { return std::make_shared<RemoveSelf>(); }
    ActionPtr clone() const override;

protected:
    void fire(Node& target) override;
};

}  // namespace tolvane

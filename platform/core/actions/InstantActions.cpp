/*
 * Runs one-shot actions: update() ignores progress and calls the subclass's fire() once per start.
 * startWithTarget() arms the action again, which lets a repeating container reuse it.
 */
#include "actions/InstantActions.h"

#include "base/Log.h"
#include "scene/Node.h"

namespace tolvane {

void InstantAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    fired_ = false;
}
void InstantAction::update(double) {
    if (fired_ || !target_) return;
    // Set before fire(), so a function that leads back into update() cannot fire it twice.
    fired_ = true;
    fire(*target_);
}

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    if (!fn) logWarning("CallFunc: empty function; the action will do nothing");
    return std::make_shared<CallFunc>([fn = std::move(fn)](Node*) {
        // The wrapping lambda is itself non-empty, so the test in fire() cannot notice an empty
        // fn.
        if (fn) fn();
    });
}
std::shared_ptr<CallFunc> CallFunc::createWithNode(std::function<void(Node*)> fn) {
    if (!fn) logWarning("CallFunc: empty function; the action will do nothing");
    return std::make_shared<CallFunc>(std::move(fn));
}
void CallFunc::fire(Node& target) {
    if (fn_) fn_(&target);
}
ActionPtr CallFunc::clone() const { return std::make_shared<CallFunc>(fn_); }

void SetVisible::fire(Node& target) { target.setVisible(visible_); }
ActionPtr SetVisible::clone() const { return std::make_shared<SetVisible>(visible_); }

void SetFlip::fire(Node& target) {
    // The flag picks the axis; flip_ is the state to set, not a toggle.
    if (horizontal_) {
        target.setFlippedX(flip_);
    } else {
        target.setFlippedY(flip_);
    }
}
ActionPtr SetFlip::clone() const { return std::make_shared<SetFlip>(horizontal_, flip_); }

void RemoveSelf::fire(Node& target) { target.removeFromParent(true); }
ActionPtr RemoveSelf::clone() const { return std::make_shared<RemoveSelf>(); }

}  // namespace tolvane

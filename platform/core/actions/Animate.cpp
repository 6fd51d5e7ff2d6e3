#include "actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "scene/Node.h"
#include "scene/SpriteFrame.h"

namespace tolvane {

namespace {
constexpr double kEps = Action::kTimeEpsilonSec;

double animationLength(const Animation& a) { return a.loops < 0 ? a.passSec() : a.passSec() * a.loops; }
}  // namespace

Animate::Animate(std::shared_ptr<const Animation> animation)
    : IntervalAction(animationLength(*animation)), animation_(std::move(animation)), endless_(animation_->loops < 0) {}

std::shared_ptr<Animate> Animate::create(std::shared_ptr<const Animation> animation) {
    if (!animation || animation->frames.empty()) {
        logWarning("Animate: an animation without frames refused");
        return nullptr;
    }
    if (animation->delayPerFrameSec < 0) {
        logWarning("Animate: a negative frame delay refused");
        return nullptr;
    }
    return std::make_shared<Animate>(std::move(animation));
}
std::shared_ptr<Animate> Animate::create(const std::string& cachedName) {
    auto animation = AnimationCache::shared().find(cachedName);
    return animation ? create(std::shared_ptr<const Animation>(animation)) : nullptr;
}
void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    endlessElapsedSec_ = 0;
    shown_ = SIZE_MAX;
    for (const SpriteFrame& frame : animation_->frames) {
        if (frame.texture) frame.texture->prepare();
    }
    display_ = dynamic_cast<FrameDisplay*>(target);
    if (!display_) logWarning("Animate: the target node cannot show sprite frames");
}
double Animate::step(double dtSec) {
    if (!endless_) return IntervalAction::step(dtSec);
    endlessElapsedSec_ += dtSec;
    const double pass = duration();
    if (pass <= kEps) {
        show(animation_->frames.size() - 1);
        return 0;
    }
    const double within = std::fmod(endlessElapsedSec_, pass);
    update(within / pass);
    return 0;
}
void Animate::stepFrames(double dtSec, uint64_t frames) {
    if (endless_) {
        Action::stepFrames(dtSec, frames);
    } else {
        IntervalAction::stepFrames(dtSec, frames);
    }
}
bool Animate::isDone() const { return !endless_ && IntervalAction::isDone(); }
void Animate::update(double t) {
    const std::size_t count = animation_->frames.size();
    if (t >= 1) {
        show(count - 1);
        return;
    }
    const int loops = endless_ ? 1 : std::max(1, animation_->loops);
    const double total = static_cast<double>(count) * loops;
    const auto index = static_cast<std::size_t>(std::min(total - 1, std::floor(t * total + kEps)));
    show(index % count);
}
std::size_t Animate::readyFrameAtOrBefore(std::size_t due) const {
    for (std::size_t index = due + 1; index-- > 0;) {
        const SpriteFrame& frame = animation_->frames[index];
        if (!frame.texture || frame.texture->isReady()) return index;
    }
    return 0;
}
void Animate::show(std::size_t due) {
    // The frame due and the next stay asked for while the animation runs: a pass longer than the
    // device's release time would otherwise lose its early frames before it loops back to them.
    const auto& frames = animation_->frames;
    for (const std::size_t index : {due, (due + 1) % frames.size()}) {
        if (frames[index].texture) frames[index].texture->prepare();
    }
    const std::size_t frameIndex = readyFrameAtOrBefore(due);
    if (frameIndex == shown_) return;
    // A stopped action has no target any more, and its display goes with it.
    if (display_ && target_) {
        display_->setSpriteFrame(animation_->frames[frameIndex]);
        shown_ = frameIndex;
    }
}
ActionPtr Animate::clone() const { return std::make_shared<Animate>(animation_); }

}  // namespace tolvane

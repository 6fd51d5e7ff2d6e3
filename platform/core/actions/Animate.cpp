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

// Frames asked for beyond the one due. Two keep a decode or two in hand (60 ms of a rocket, a third of a
// second of a gesture) while a long animation at the densest set holds a few frames rather than all of them.
constexpr std::size_t kFramesAhead = 2;

// Animations step on the main thread only.
uint64_t lateSteps = 0;

// Asks for the frame due and the next kFramesAhead; past the last, the first ones when it loops.
void prepareAhead(const std::vector<SpriteFrame>& frames, std::size_t due, bool loops) {
    const std::size_t count = std::min(kFramesAhead + 1, loops ? frames.size() : frames.size() - due);
    for (std::size_t k = 0; k < count; ++k) {
        if (const auto& texture = frames[(due + k) % frames.size()].texture) texture->prepare();
    }
}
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
    prepareAhead(animation_->frames, 0, endless_ || animation_->loops > 1);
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
        // An endless animation has no duration to step towards: it steps as a plain action.
        Action::stepFrames(dtSec, frames);  // NOLINT(bugprone-parent-virtual-call)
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
    // Frames passed may have been released: the one shown stays rather than one further back.
    return shown_ == SIZE_MAX ? 0 : shown_;
}
void Animate::show(std::size_t due) {
    // The frames just ahead are asked for at each step, and so is the one shown: the device keeps what a
    // frame asks for and may release the frames an animation has passed.
    prepareAhead(animation_->frames, due, endless_ || animation_->loops > 1);
    const std::size_t frameIndex = readyFrameAtOrBefore(due);
    if (frameIndex != due) ++lateSteps;
    if (const auto& texture = animation_->frames[frameIndex].texture) texture->prepare();
    if (frameIndex == shown_) return;
    // A stopped action has no target any more, and its display goes with it.
    if (display_ && target_) {
        display_->setSpriteFrame(animation_->frames[frameIndex]);
        shown_ = frameIndex;
    }
}
uint64_t Animate::framesShownLate() { return lateSteps; }
ActionPtr Animate::clone() const { return std::make_shared<Animate>(animation_); }

}  // namespace tolvane

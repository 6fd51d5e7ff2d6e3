/*
 * Turns the time a backend reports into fixed steps of actions, callbacks and fades, and moves
 * scenes through three slots. A new scene waits in pending_, becomes running_ in applyPendingScene
 * between steps, and the scene it replaces either leaves at once or stays in outgoing_ until
 * finishTransition ends the fade. The skipping methods move the same clocks as tick, without
 * drawing, over frames that call no game code. Frame size and design size together determine
 * view_, which is recomputed whenever either is accepted.
 */
#include "scene/Director.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Log.h"
#include "render/RenderDevice.h"

namespace tolvane {

namespace {
// A long stall (a debugger, a suspended laptop) must not replay minutes of frames at once.
constexpr int kMaxStepsPerFrame = 10;
}  // namespace

Director& Director::shared() {
    static Director director;
    return director;
}

Director::Director() { view_ = computeShowAll(frame_, design_); }

void Director::setFrameSize(Size pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        logWarningf("Director: frame size %gx%g refused", static_cast<double>(pixels.width),
                    static_cast<double>(pixels.height));
        return;
    }
    frame_ = pixels;
    view_ = computeShowAll(frame_, design_);
}

void Director::setDesignResolution(Size design) {
    if (design.width <= 0 || design.height <= 0) {
        logWarningf("Director: design resolution %gx%g refused", static_cast<double>(design.width),
                    static_cast<double>(design.height));
        return;
    }
    // Compared before design_ is overwritten. view_ is brought up to date before the scenes are
    // laid out, because placements and listeners may read the viewport.
    const bool changed = design != design_;
    design_ = design;
    view_ = computeShowAll(frame_, design_);
    if (changed) layOutScenesAgain();
}

namespace {
void tellPixelScaleChanged(Node& node) {
    node.onPixelScaleChanged();
    const auto snapshot = node.children();  // a copy, as every walk that calls out
    // A handler may detach a sibling that is still in the copy; the parent check passes over it.
    for (const auto& child : snapshot)
        if (child->parent() == &node) tellPixelScaleChanged(*child);
}
}  // namespace

void Director::windowPixelsSettled() {
    for (Scene* scene : {pending_.get(), running_.get(), outgoing_.get()}) {
        if (scene) tellPixelScaleChanged(*scene);
    }
}

void Director::layOutScenesAgain() {
    for (Scene* scene : {pending_.get(), running_.get(), outgoing_.get()}) {
        if (scene) scene->applyWindowPlacement();
    }
    designChanged_.emit(design_);
}

Vec2 Director::windowToDesign(Vec2 pixel) const { return tolvane::windowToDesign(view_, frame_, pixel); }

void Director::setAnimationInterval(double seconds) {
    // Written as a negation so that NaN is refused too; the interval is a divisor in mainLoop.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        logWarningf("Director: frame interval %g refused; it must be positive", seconds);
        return;
    }
    intervalSec_ = seconds;
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (running_) {
        logWarning("Director::runWithScene: a scene already runs; replacing it");
        replaceScene(std::move(scene));
        return;
    }
    if (!scene) {
        logWarning("Director::runWithScene: null scene refused");
        return;
    }
    running_ = std::move(scene);
    events_.setRoot(running_.get());
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::replaceScene(std::shared_ptr<Scene> scene, double fadeSec) {
    if (!scene || scene == running_ || scene == outgoing_) {
        logWarning("Director::replaceScene: needs a new scene, not null or one already shown; refused");
        return;
    }
    // A second request before the next frame overwrites the waiting scene, which is dropped
    // without having entered. A negative, NaN or infinite fade becomes 0, a plain cut.
    pending_ = std::move(scene);
    pendingFadeSec_ = fadeSec > 0 && std::isfinite(fadeSec) ? fadeSec : 0;
    hasPending_ = true;
}

void Director::applyPendingScene() {
    if (!hasPending_) return;
    // Cleared before any callback, so a replaceScene made from onEnter or onExit queues afresh for
    // the next call.
    hasPending_ = false;
    // A fade still under way ends now: its new scene gets its transition-finished call before it
    // becomes the previous one here.
    if (outgoing_) finishTransition();
    std::shared_ptr<Scene> previous = std::move(running_);
    running_ = std::move(pending_);
    events_.setRoot(running_.get());
    running_->onEnter();
    if (pendingFadeSec_ > 0 && previous) {
        outgoing_ = std::move(previous);
        fadeSec_ = pendingFadeSec_;
        fadeElapsedSec_ = 0;
        events_.setEnabled(false);
        return;
    }
    if (previous) {
        previous->onExit();
        previous->cleanup();
    }
    running_->onEnterTransitionDidFinish();
}

void Director::finishTransition() {
    // Moving outgoing_ out first makes isInTransition() false before the callbacks run.
    std::shared_ptr<Scene> leaving = std::move(outgoing_);
    leaving->onExit();
    leaving->cleanup();
    events_.setEnabled(true);
    running_->onEnterTransitionDidFinish();
}

void Director::startAnimation() {
    stopped_ = false;
    // Time spent in the background is not replayed.
    accumulatorSec_ = 0;
}

void Director::tick(double dtSec) {
    actions_.step(dtSec);
    scheduler_.step(dtSec);
    elapsedSec_ += dtSec;
    if (outgoing_) {
        fadeElapsedSec_ += dtSec;
        if (fadeElapsedSec_ + Action::kTimeEpsilonSec >= fadeSec_) finishTransition();
    }
}

void Director::mainLoop(double dtSec) {
    if (stopped_) return;
    applyPendingScene();
    accumulatorSec_ += std::max(0.0, dtSec);
    // A window that slept through an idle stretch steps its frames at once, all but the last, which runs
    // as any other; they are not held to the cap, which is for stalls.
    const double due = std::floor((accumulatorSec_ + Action::kTimeEpsilonSec) / intervalSec_);
    // At 1/60 s, a dt of 0.05 from an empty accumulator makes three frames due. Up to two are
    // skipped if idle, and the loop runs what is left, at least the last.
    if (due > 1)
        accumulatorSec_ -= static_cast<double>(skipIdleFrames(static_cast<uint64_t>(due) - 1, true)) * intervalSec_;
    int steps = 0;
    while (accumulatorSec_ + Action::kTimeEpsilonSec >= intervalSec_ && steps < kMaxStepsPerFrame) {
        accumulatorSec_ -= intervalSec_;
        tick(intervalSec_);
        ++steps;
        // A replacement asked for by this step takes effect before the next one.
        applyPendingScene();
    }
    // With nothing skipped, 0.25 s at 1/60 s is 15 frames: ten run and the other five are dropped
    // here.
    if (steps == kMaxStepsPerFrame) accumulatorSec_ = 0;
    // The epsilon may let a step run a hair early, leaving a tiny negative remainder.
    accumulatorSec_ = std::max(0.0, accumulatorSec_);
    drawFrame();
}

void Director::stepFrame() {
    if (stopped_) return;
    stepTime();
    drawFrame();
}

void Director::stepTime() {
    if (stopped_) return;
    applyPendingScene();
    tick(intervalSec_);
    applyPendingScene();
}

bool Director::onlyIdleLoopsMove() const {
    // A queued scene starts and a cross-fade ends with calls into the game.
    return !hasPending_ && !outgoing_ && actions_.runsOnlyIdleLoops();
}

uint64_t Director::idleFramesAhead(uint64_t maxFrames) const {
    if (maxFrames == 0) return 0;
    if (stopped_) return maxFrames;
    if (!onlyIdleLoopsMove()) return 0;
    return scheduler_.framesBeforeNextCall(intervalSec_, maxFrames);
}

uint64_t Director::skipIdleFrames(uint64_t maxFrames, bool onlyIdleLoops) {
    if (maxFrames == 0) return 0;
    if (stopped_) return maxFrames;
    if (hasPending_ || outgoing_) return 0;
    if (onlyIdleLoops && !actions_.runsOnlyIdleLoops()) return 0;
    // Actions set the limit and the scheduler may shorten it; both then advance by the same count.
    // If 20 frames are asked for, actions allow 12 and the scheduler takes 5, all clocks move by
    // 5.
    const uint64_t quietActions = actions_.quietFramesAhead(intervalSec_, maxFrames);
    if (quietActions == 0) return 0;
    const uint64_t frames = scheduler_.skipQuietFrames(intervalSec_, quietActions);
    if (frames == 0) return 0;
    // No action calls back in these frames, so stepping them before or after the scheduler is alike.
    actions_.skipFrames(intervalSec_, frames);
    // Summed per frame, as tick() does, so elapsedSec() reads the same either way.
    for (uint64_t i = 0; i < frames; ++i) elapsedSec_ += intervalSec_;
    return frames;
}

double Director::secondsToNextCallback(double horizonSec) const {
    const double horizonFrames = std::floor(horizonSec / intervalSec_);
    if (stopped_ || !(horizonFrames >= 1)) return std::numeric_limits<double>::infinity();
    // The cap keeps an infinite or huge horizon within what the cast can hold.
    const auto horizon = static_cast<uint64_t>(std::min(horizonFrames, 1e15));
    const uint64_t quiet = scheduler_.framesBeforeNextCall(intervalSec_, horizon);
    if (quiet >= horizon) return std::numeric_limits<double>::infinity();
    // Three quiet frames mean the callback fires in the fourth, so the answer is four intervals.
    return static_cast<double>(quiet + 1) * intervalSec_;
}

void Director::drawFrame() {
    ++frames_;
    if (!device_) return;
    device_->beginFrame(clear_);
    const AffineTransform identity;
    if (outgoing_) {
        outgoing_->visit(*device_, identity, true, Color4B{});
        // fadeSec_ is above zero whenever outgoing_ is set, so the division holds. A quarter of
        // the way through, the new scene's opacity is lround(63.75) = 64.
        const double t = std::clamp(fadeElapsedSec_ / fadeSec_, 0.0, 1.0);
        running_->visit(*device_, identity, true, Color4B{255, 255, 255, static_cast<uint8_t>(std::lround(255 * t))});
    } else if (running_) {
        running_->visit(*device_, identity, false, Color4B{});
    }
    device_->endFrame();
}

// Scenes exit and clean up first; the managers are emptied afterwards, which also drops whatever
// those callbacks registered.
void Director::reset() {
    if (outgoing_) {
        outgoing_->onExit();
        outgoing_->cleanup();
        NodeReleaseHold::release(std::move(outgoing_));
    }
    if (running_) {
        running_->onExit();
        running_->cleanup();
        // A reset from a callback must not free the scene under the step that called it.
        NodeReleaseHold::release(std::move(running_));
    }
    // The waiting scene is not entered at this point, so it gets no onExit.
    pending_.reset();
    hasPending_ = false;
    actions_.removeAll();
    scheduler_.unscheduleAll();
    events_.removeAll();
    events_.setEnabled(true);
    events_.setRoot(nullptr);
    accumulatorSec_ = 0;
    elapsedSec_ = 0;
    frames_ = 0;
    stopped_ = false;
}

}  // namespace tolvane

#pragma once
// The frame animation action.
#include <cstdint>
#include <memory>
#include <string>

#include "actions/Action.h"
#include "actions/Animation.h"

namespace tolvane {

class FrameDisplay;

// Shows the frames of an animation on a FrameDisplay node (a sprite), with the
// animation's delay per frame and loop count; the node keeps the last frame.
// An animation with a negative loop count plays without end when run on its
// own; inside a container it plays one pass.
//
// Frames may still be on their way when it starts (a window decodes them
// ahead, on a worker): at each step it asks for the frame due and the two
// after it (at the start, the first three), so a long animation never needs
// all its frames at once, and shows the latest frame up to the one due that
// is ready. It keeps its
// duration either way, so it ends when it would have and the rest of the
// scene keeps its timing; a device that decodes on the draw has every frame
// ready, so there the frames shown never depend on timing.
class Animate : public IntervalAction {
public:
    explicit Animate(std::shared_ptr<const Animation> animation);
    // Null (logged) for a null or empty animation.
    static std::shared_ptr<Animate> create(std::shared_ptr<const Animation> animation);
    // The animation of that name in the shared cache; null (logged) when there is none.
    static std::shared_ptr<Animate> create(const std::string& cachedName);
    void startWithTarget(Node* target) override;
    double step(double dtSec) override;
    bool isDone() const override;
    void update(double t) override;
    ActionPtr clone() const override;
    bool callsBack() const override { return false; }
    // Inside a container it plays one pass, so it is a look-only part there.
    bool isLookOnly() const override { return true; }
    // Endless on its own: step by step (such a loop is stepped in bulk as an idle loop instead).
    void stepFrames(double dtSec, uint64_t frames) override;
    // True when it plays without end on its own (a negative loop count).
    bool isIdleLoop() const override { return endless_; }
    // Steps, over every animation of the process, that showed an earlier frame than the one due because the
    // due frame's pixels were not in yet (a figure for benchmarks).
    static uint64_t framesShownLate();

private:
    void show(std::size_t frameIndex);
    // The latest frame at or before due whose pixels are ready; when none is, the one shown (at the start,
    // the first).
    std::size_t readyFrameAtOrBefore(std::size_t due) const;

    std::shared_ptr<const Animation> animation_;
    bool endless_;
    double endlessElapsedSec_ = 0;
    std::size_t shown_ = SIZE_MAX;
    FrameDisplay* display_ = nullptr;  // the target as a frame display, found once at the start
};

}  // namespace tolvane

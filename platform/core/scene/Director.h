#pragma once
// The director owns the frame loop: the running scene, the scheduler, the
// action manager and the event dispatcher, the window model (frame size,
// design resolution, show-all viewport) and the frame interval.
//
// mainLoop(dt) is what a backend calls once per displayed frame. It applies a
// queued scene replacement (replacements are never applied mid-frame), steps
// actions then scheduled callbacks with the fixed step of the frame interval
// as many times as the elapsed time allows (at most ten: a longer stall is
// dropped, not replayed), then draws the running scene. Of the steps due, the
// ones before the last that would run only idle loops (see below) are taken
// at once with skipIdleFrames, as a window that drew an idle stretch at a low
// rate catches up: however long the stretch, the clocks and callbacks run as
// frame by frame. A backend that must
// cover a long virtual time exactly calls stepFrame() once per step instead.
// A cross-fade draws the old scene and the new one over it with a rising
// opacity; touches are dropped while it lasts.
//
// A new design size: setDesignResolution() with another size while scenes
// exist lays them out again at once. It runs the window placements of the
// shown scene, of one fading out and of one waiting to be shown (parents
// first, see Node.h), then tells designResolutionChanged's listeners (the
// screens, for what they place from their own state: the cards of a round).
// The backend calls the application when the window's shape has settled
// (Application::windowResized); the game's rule for the design size lives
// there, as at launch. Then it calls windowPixelsSettled, so that text made
// for the old pixel size is made again and stays sharp.
//
// Idle stretches: idleFramesAhead() says how many of the coming frames would
// run nothing but idle loops (endless actions that cannot call back, see
// Action.h): no other action on a live, unpaused node, no scheduled callback
// firing, no update() or every-frame callback, no scene change or cross-fade.
// The window draws such frames at a lower rate.
//
// Quiet stretches: the headless runner skips more, with skipIdleFrames():
// frames in which no game code runs, so besides the idle loops finite
// look-only actions may run too (a card flying, an avatar's gesture), and
// sequences that call back later up to the frame before they do
// (Action::quietFramesAhead); they are stepped over the stretch exactly
// (Action::stepFrames), the idle loops by the whole time. Every callback fires on the frame and with the time it
// would have had frame by frame. The window must still draw those frames at
// the full rate, so idleFramesAhead() leaves them out. Both answers are
// exact for the state as it stands: only game code can change it, and none
// runs in such frames.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "actions/ActionManager.h"
#include "app/ShowAll.h"
#include "base/Signal.h"
#include "input/EventDispatcher.h"
#include "scene/Scene.h"
#include "scene/Scheduler.h"

namespace tolvane {

class RenderDevice;

class Director {
public:
    // The one director of the process.
    static Director& shared();

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    EventDispatcher& eventDispatcher() { return events_; }

    // The device drawn to (not owned); null draws nothing.
    void setRenderDevice(RenderDevice* device) { device_ = device; }
    RenderDevice* renderDevice() const { return device_; }

    // The window's size in pixels, as the backend reports it.
    void setFrameSize(Size pixels);
    Size frameSize() const { return frame_; }
    // The design resolution, shown whole (show-all). Another size than the current one lays the
    // scenes out again for it (see above).
    void setDesignResolution(Size design);
    Size designResolution() const { return design_; }
    // Heard after the scenes' window placements have run for a new design size (the size in the call).
    Signal<Size>& designResolutionChanged() { return designChanged_; }
    // The window has come to rest at a new size, so its pixels per design unit may be others: every node
    // of the scenes (shown, fading, waiting) hears onPixelScaleChanged. The backend calls it once a
    // resize has settled, after the design resolution and the device follow the new size.
    void windowPixelsSettled();
    const ShowAllViewport& viewport() const { return view_; }
    Vec2 visibleOrigin() const { return view_.visibleOrigin; }
    Size visibleSize() const { return view_.visibleSize; }
    // A window pixel (top-left origin) in design units.
    Vec2 windowToDesign(Vec2 pixel) const;

    // The fixed step; must be positive.
    void setAnimationInterval(double seconds);
    double animationInterval() const { return intervalSec_; }
    // Wall time until the next fixed step is due: a frame woken then runs exactly one step.
    double secondsToNextStep() const { return std::max(0.0, intervalSec_ - accumulatorSec_); }
    void setClearColor(Color4B color) { clear_ = color; }

    // Runs the first scene.
    void runWithScene(std::shared_ptr<Scene> scene);
    // Replaces the running scene at the start of the next frame, cross-fading over fadeSec.
    void replaceScene(std::shared_ptr<Scene> scene, double fadeSec = 0);
    Scene* runningScene() const { return running_.get(); }
    bool isInTransition() const { return outgoing_ != nullptr; }

    // Stops (background) and restarts (foreground) the loop: no steps and no drawing while stopped.
    void stopAnimation() { stopped_ = true; }
    void startAnimation();
    bool isAnimationStopped() const { return stopped_; }

    // One displayed frame of dtSec.
    void mainLoop(double dtSec);
    // Runs exactly one fixed step and draws (the headless backend's step).
    void stepFrame();
    // Runs exactly one fixed step without drawing (fast virtual time; draw when a picture is wanted).
    void stepTime();
    // Draws the running scene (and a cross-fade's outgoing one) to the device.
    void drawFrame();
    // Whether nothing but idle loops moves: no other action, no queued scene, no cross-fade (scheduled
    // callbacks may still fire: they are the game's clocks, not motion).
    bool onlyIdleLoopsMove() const;
    // How many of the next frames (at most maxFrames) would run only idle loops: 0 when the next
    // frame runs anything else; maxFrames while the loop is stopped (nothing runs at all).
    uint64_t idleFramesAhead(uint64_t maxFrames) const;
    // Runs up to maxFrames quiet frames at once (nothing drawn; see above): idle loops step by the
    // whole time, look-only actions and the scheduler's clocks by each frame; returns how many ran
    // (0 when the next frame runs game code).
    // With onlyIdleLoops, frames in which a look-only action moves are not skipped (a run that draws
    // every frame draws those, as the window does).
    uint64_t skipIdleFrames(uint64_t maxFrames, bool onlyIdleLoops = false);
    // Seconds until the end of the frame in which the next scheduled callback fires (one frame
    // interval when it is the next frame); infinity when none fires within horizonSec or the loop is stopped.
    double secondsToNextCallback(double horizonSec) const;
    // Total time stepped so far.
    double elapsedSec() const { return elapsedSec_; }
    // Frames drawn so far.
    uint64_t frameCount() const { return frames_; }

    // Ends the scenes and drops every action, callback and listener; the window model stays.
    void reset();

private:
    Director();
    void applyPendingScene();
    void layOutScenesAgain();
    void tick(double dtSec);
    void finishTransition();

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    RenderDevice* device_ = nullptr;

    Size frame_{1138, 640};
    Size design_{1138, 640};
    ShowAllViewport view_;
    Signal<Size> designChanged_;
    double intervalSec_ = 1.0 / 60.0;
    double accumulatorSec_ = 0;
    double elapsedSec_ = 0;
    uint64_t frames_ = 0;
    Color4B clear_{0, 0, 0, 255};
    bool stopped_ = false;

    std::shared_ptr<Scene> running_;
    std::shared_ptr<Scene> pending_;
    bool hasPending_ = false;
    double pendingFadeSec_ = 0;
    std::shared_ptr<Scene> outgoing_;
    double fadeSec_ = 0;
    double fadeElapsedSec_ = 0;
};

}  // namespace tolvane

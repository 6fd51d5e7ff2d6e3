#include "headless/HeadlessRunner.h"
#include "resources/FileUtils.h"
#include "resources/TextureCache.h"

#include <algorithm>
#include <cmath>

#include "app/Application.h"
#include "base/Log.h"
#include "scene/Director.h"
#include "sdl/SdlRenderDevice.h"

namespace tolvane {
namespace {

constexpr int kTouchId = 0;
// A year of frames at 60 per second: more is a mistake (or an overflow), not a simulation.
constexpr double kMaxFramesPerAdvance = 60.0 * 60 * 60 * 24 * 366;
// runWhile's limit in frames: far beyond any run, and exact in a double.
constexpr double kNoFrameLimit = 4.0e15;
constexpr double kWholeFrameTolerance = 1e-6;

int64_t startSecondsOf(const HeadlessDef& def) {
    return def.startSeconds >= 0 ? def.startSeconds : clock::nowSeconds();
}

}  // namespace

HeadlessRunner::HeadlessRunner(const HeadlessDef& def)
    : clock_(startSecondsOf(def), def.utcOffsetSec),
      installedClock_(clock_),
      drawEveryFrame_(def.drawEveryFrame),
      skipIdleFrames_(def.skipIdleFrames) {
    Director& director = Director::shared();
    const Size design = director.designResolution();
    device_ = SdlRenderDevice::offscreen(def.frameWidth, def.frameHeight, design.width, design.height);
    if (!device_) return;
    device_->setDrawing(drawEveryFrame_);
    if (def.streamPictures) device_->setStreaming(true, true);
    director.setFrameSize(Size{static_cast<float>(def.frameWidth), static_cast<float>(def.frameHeight)});
    attachToDirector(*device_);
    // Saved frames show the set a window of this size would draw (their pixels only decode for them).
    TextureCache::shared().usePictureScale(pictureScaleFor(device_->mapping().view().scale));
}

HeadlessRunner::~HeadlessRunner() {
    if (device_) detachFromDirector(*device_);
    FileUtils::shared().setPictureScale(1);
}

bool HeadlessRunner::launch(Application& app) {
    app_ = &app;
    if (!isReady()) return false;
    const bool launched = app.launchFinished();
    syncDevice();
    return launched;
}

void HeadlessRunner::syncDevice() {
    const Size design = Director::shared().designResolution();
    device_->setDesignSize(design.width, design.height);
    // Every frame comes here; the cached pictures move only when the set does.
    const int set = pictureScaleFor(device_->mapping().view().scale);
    if (set != FileUtils::shared().pictureScale()) TextureCache::shared().usePictureScale(set);
}

void HeadlessRunner::moveClockTo(uint64_t frame) {
    frames_ = frame;
    clock_.setFrame(frame, Director::shared().animationInterval());
}

void HeadlessRunner::step() {
    if (!isReady()) return;
    // The clock moves first so that callbacks of this frame read its end time.
    moveClockTo(frames_ + 1);
    syncDevice();
    // Streamed pictures are used, delivered and released by the frames' own time.
    if (device_->pictures() != nullptr) device_->setClockSec(clock_.elapsedSec());
    // Walking the tree for a device that draws nothing would only cost time; a saved frame draws it.
    if (drawEveryFrame_) {
        Director::shared().stepFrame();
    } else {
        Director::shared().stepTime();
    }
}

void HeadlessRunner::runFrames(const std::function<bool()>* keepGoing, uint64_t count) {
    if (!isReady()) return;
    Director& director = Director::shared();
    const uint64_t end = frames_ + count;
    while (frames_ < end) {
        bool acted = false;
        if (keepGoing != nullptr) {
            const uint64_t before = outsideActs();
            if (!(*keepGoing)()) return;
            // A condition that acted (the autoplay taps) may act again after the next frame, as it
            // would after every frame when stepping, so that frame runs on its own.
            acted = outsideActs() != before;
        }
        // Drawing every frame draws the moving ones; only frames of idle loops alone are skipped then.
        const uint64_t skipped =
            skipIdleFrames_ && !acted ? director.skipIdleFrames(end - frames_, drawEveryFrame_) : 0;
        if (skipped == 0) {
            step();
            continue;
        }
        // No callback ran in the skipped frames, so none could have read the clock meanwhile.
        moveClockTo(frames_ + skipped);
        skippedFrames_ += skipped;
    }
}

void HeadlessRunner::advance(double seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        logWarningf("HeadlessRunner::advance: %g seconds refused; it must be a finite number of at least 0", seconds);
        return;
    }
    const double interval = Director::shared().animationInterval();
    const double frames = std::round(seconds / interval);
    if (frames > kMaxFramesPerAdvance) {
        logWarningf("HeadlessRunner::advance: %g seconds refused; at most %g frames run at once", seconds,
                    kMaxFramesPerAdvance);
        return;
    }
    runFrames(nullptr, static_cast<uint64_t>(frames));
}

void HeadlessRunner::runWhile(const std::function<bool()>& keepGoing, double maxSeconds) {
    if (!keepGoing || !(maxSeconds >= 0)) {
        logWarningf("HeadlessRunner::runWhile: refused (%s); it needs a condition and a limit of at least 0 seconds",
                    keepGoing ? "bad limit" : "no condition");
        return;
    }
    const double interval = Director::shared().animationInterval();
    // Whole frames not past the limit; the tolerance keeps 5.0 s at 300 frames whatever the division's rounding.
    const double frames = std::min(std::floor(maxSeconds / interval + kWholeFrameTolerance), kNoFrameLimit);
    runFrames(&keepGoing, static_cast<uint64_t>(frames));
}

void HeadlessRunner::jumpClock(int64_t seconds) {
    if (seconds < 0) {
        logWarningf("HeadlessRunner::jumpClock: %lld seconds refused; the clock only moves on",
                    static_cast<long long>(seconds));
        return;
    }
    clock_.jump(seconds);
    ++clockJumps_;
}

uint64_t HeadlessRunner::outsideActs() const { return Director::shared().eventDispatcher().inputCount() + clockJumps_; }

void HeadlessRunner::touchDown(float x, float y) { Director::shared().eventDispatcher().touchBegan(kTouchId, {x, y}); }
void HeadlessRunner::touchMove(float x, float y) { Director::shared().eventDispatcher().touchMoved(kTouchId, {x, y}); }
void HeadlessRunner::touchUp(float x, float y) { Director::shared().eventDispatcher().touchEnded(kTouchId, {x, y}); }

void HeadlessRunner::tap(float x, float y) {
    touchDown(x, y);
    touchUp(x, y);
}

void HeadlessRunner::touchDownAtPixel(float px, float py) {
    const Vec2 at = Director::shared().windowToDesign({px, py});
    touchDown(at.x, at.y);
}

void HeadlessRunner::touchUpAtPixel(float px, float py) {
    const Vec2 at = Director::shared().windowToDesign({px, py});
    touchUp(at.x, at.y);
}

void HeadlessRunner::pressKey(KeyCode key) {
    EventDispatcher& events = Director::shared().eventDispatcher();
    events.keyPressed(key);
    events.keyReleased(key);
}

void HeadlessRunner::sendToBackground() {
    if (app_ != nullptr) app_->enteredBackground();
}

void HeadlessRunner::bringToForeground() {
    if (app_ != nullptr) app_->willEnterForeground();
}

bool HeadlessRunner::screenshot(const std::string& pngPath, std::string* failure) {
    if (!isReady()) {
        if (failure)
            *failure = "no offscreen renderer";
        else
            logWarningf("cannot save screenshot \"%s\": no offscreen renderer", pngPath.c_str());
        return false;
    }
    Director& director = Director::shared();
    // Draws the state as it stands (the last frame may have been skipped): a frame of no time steps nothing.
    syncDevice();
    device_->setDrawing(true);
    const bool wasStopped = director.isAnimationStopped();
    if (wasStopped) director.startAnimation();
    director.mainLoop(0);
    if (wasStopped) director.stopAnimation();
    device_->setDrawing(drawEveryFrame_);
    return device_->saveScreenshot(pngPath, failure);
}

}  // namespace tolvane

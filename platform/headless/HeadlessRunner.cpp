#include "headless/HeadlessRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/Application.h"
#include "base/Log.h"
#include "resources/FileUtils.h"
#include "resources/TextureCache.h"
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
      drawEveryFrame_(def.drawEveryFrame || def.checkRedraws),
      skipIdleFrames_(def.skipIdleFrames) {
    Director& director = Director::shared();
    const Size design = director.designResolution();
    if (def.frameOnWindow) {
        openWindowDevice(def.frameWidth, def.frameHeight, design);
    } else {
        device_ = SdlRenderDevice::offscreen(def.frameWidth, def.frameHeight, design.width, design.height);
    }
    if (!device_) return;
    device_->setDrawing(drawEveryFrame_);
    // Pictures are used and released by the virtual clock (step() hands it over), never SDL's.
    device_->setClockedBySdl(false);
    device_->setStreaming(def.streamPictures, true);
    device_->setCheckingRedraws(def.checkRedraws);
    director.setFrameSize(Size{static_cast<float>(def.frameWidth), static_cast<float>(def.frameHeight)});
    attachToDirector(*device_);
    // Saved frames show the set a window of this size would draw (their pixels only decode for them).
    TextureCache::shared().usePictureScale(pictureScaleFor(device_->mapping().view().scale));
}

void HeadlessRunner::openWindowDevice(int width, int height, Size design) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logErrorf("cannot start SDL video for a window frame: %s", SDL_GetError());
        return;
    }
    videoStarted_ = true;
    window_ = SDL_CreateWindow("Tolvane", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        logErrorf("cannot open a %d x %d window frame: %s", width, height, SDL_GetError());
        return;
    }
    device_ = SdlRenderDevice::forWindow(window_, design.width, design.height);
}

HeadlessRunner::~HeadlessRunner() {
    if (device_) detachFromDirector(*device_);
    device_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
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

void HeadlessRunner::turnWheel(float x, float y, float lines) {
    Director::shared().eventDispatcher().wheelTurned({x, y}, lines);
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

bool HeadlessRunner::resizeFrame(int width, int height) {
    if (window_ == nullptr || width < 1 || height < 1) {
        logWarningf("HeadlessRunner::resizeFrame: %d x %d refused; %s", width, height,
                    window_ == nullptr ? "only a frame on a window can be resized" : "a side is below 1");
        return false;
    }
    SDL_SetWindowSize(window_, width, height);
    Director::shared().setFrameSize(Size{static_cast<float>(width), static_cast<float>(height)});
    syncDevice();
    return true;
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
    // A window keeps no copy of its frames unless asked; the frame drawn for the picture is drawn whole.
    if (window_ != nullptr) {
        device_->setKeepFrames(true);
        device_->invalidateFrame();
    }
    const bool wasStopped = director.isAnimationStopped();
    if (wasStopped) director.startAnimation();
    director.mainLoop(0);
    if (wasStopped) director.stopAnimation();
    device_->setDrawing(drawEveryFrame_);
    const bool saved = device_->saveScreenshot(pngPath, failure);
    if (window_ != nullptr) device_->setKeepFrames(false);
    return saved;
}

}  // namespace tolvane

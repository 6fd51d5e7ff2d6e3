#pragma once
// The headless backend: the game with no window and no audio device, driven
// by its caller. Time is virtual: step() runs one frame of the frame interval
// and advance(seconds) as many as fit, as fast as the CPU allows, and the
// clock seam reads the virtual time, so day stamps and cooldowns move with
// the frames. The clock reads the start plus frames times the interval, never
// a running sum. Touches are injected at design coordinates (or at frame pixels,
// through the same show-all mapping as the window). Audio calls are recorded
// with their virtual time. Frames are drawn by the SDL render device on an
// offscreen software renderer, only when one is saved, unless every frame is
// asked for.
//
// Skipping idle frames (HeadlessDef::skipIdleFrames): where the director
// reports that the coming frames would run no game code (only idle loops such
// as the sway and the pulses, and look-only actions such as a card flying or
// an avatar's gesture), runWhile() and advance() run them in one go up to the
// frame before the next scheduled callback, and step that frame on its own.
// Every callback then fires on the same frame, in the same order, with the
// same dt and the same clock reading as frame by frame, and every other
// action ends as it would have; only the idle loops' look may differ by
// rounding.
// Skipped frames are never drawn, not even when every frame is asked for;
// then only frames that run idle loops alone are skipped, and the frames in
// which a look-only action moves are drawn, as the window draws them.
// The alternative of a coarser fixed step in idle stretches was rejected:
// callbacks would fire on other frames.
//
// Drawing: unless every frame is asked for, a step does not walk the tree at
// all (the device would draw nothing); screenshot() draws the state as it
// stands. So both ways of running draw the same frames, the saved ones.
//
// The frame: by default an offscreen surface of its own, which needs no display
// at all. Asked for (HeadlessDef::frameOnWindow), it is a hidden window of
// SDL's video driver (the dummy one in tests, named by SDL_VIDEODRIVER) with
// the device a window has, so a run draws through the window's own path (the
// software renderer on the window's frame buffer there) in virtual time; that
// frame can be resized, as a player resizes a window.
//
// One runner at a time: it takes over the director (its device, frame size
// and scene) and the clock seam, and gives them back when it goes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "audio/RecordedAudio.h"
#include "base/Clock.h"
#include "headless/VirtualClock.h"
#include "input/EventDispatcher.h"
#include "math/Geometry.h"

struct SDL_Window;

namespace tolvane {

class Application;
class SdlRenderDevice;

struct HeadlessDef {
    int frameWidth = 1138;  // pixels of the offscreen frame (the "screen")
    int frameHeight = 640;
    // Virtual wall-clock start in seconds since the epoch; negative starts at the real time now.
    int64_t startSeconds = -1;
    int utcOffsetSec = 0;  // local time is UTC plus this, whatever the machine's zone
    // Draw every step (slower; only needed to measure drawing); otherwise only saved frames are drawn.
    bool drawEveryFrame = false;
    // Run stretches of idle frames at once (exact for callbacks and the clock; see above). Off by
    // default so that tests watching an animation frame by frame see each frame's look.
    bool skipIdleFrames = false;
    // Hold pictures as a window does: animation frames decode ahead on a worker when their animation
    // starts and pictures nothing drew for a while are released, by the virtual clock. With
    // drawEveryFrame, every picture shown decodes its pixels, so a run's memory is a window's.
    bool streamPictures = false;
    // Draw on a hidden window of SDL's video driver with a window's device, not offscreen (see above).
    bool frameOnWindow = false;
    // Compare every partial redraw with a whole one (SdlRenderDevice::setCheckingRedraws); every frame is
    // then drawn, as there would be nothing to compare otherwise.
    bool checkRedraws = false;
};

class HeadlessRunner {
public:
    explicit HeadlessRunner(const HeadlessDef& def = {});
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // False when the offscreen renderer could not be made (logged); nothing else works then.
    bool isReady() const { return device_ != nullptr; }
    // Calls the application's launchFinished; its answer (false without an application).
    bool launch(Application& app);

    // Runs one frame of the director's frame interval (never skipped).
    void step();
    // Runs the frames that fit in seconds (rounded to the nearest whole frame), skipping idle
    // stretches when the runner was made to; negative or NaN is refused.
    void advance(double seconds);
    // Runs frames, skipping idle stretches when the runner was made to, while keepGoing() answers
    // true: it is asked before the first frame and after every frame or skip, and a skip ends
    // before the next frame that fires a callback, so what only callbacks can change (the end of a
    // round) stops the run on its frame. keepGoing may act on the game through touches, keys or
    // jumpClock (as the autoplay does); after it has, the next frame is never skipped, so it acts
    // on the same frames either way. What it decides must depend on the game's state, not on
    // the frame count or the clock between callbacks. Never runs more than maxSeconds from now
    // (rounded down to whole frames, so a picture wanted at an exact time lands on its frame;
    // infinity for no limit). A negative or NaN limit, or no keepGoing, is refused (logged).
    void runWhile(const std::function<bool()>& keepGoing, double maxSeconds);
    // Moves the wall clock on by whole seconds (0 or more) without running a frame: callbacks and
    // actions see no time pass, day stamps and cooldowns do (a machine waking from sleep).
    void jumpClock(int64_t seconds);
    // Virtual seconds run since the runner started: frames times the interval.
    double elapsedSec() const { return clock_.elapsedSec(); }
    // Frames run since the runner started, skipped ones included.
    uint64_t frames() const { return frames_; }
    // Of those, the frames run inside skips of idle stretches.
    uint64_t skippedFrames() const { return skippedFrames_; }

    // A single touch at design coordinates (the mouse on the desktop).
    void touchDown(float x, float y);
    void touchMove(float x, float y);
    void touchUp(float x, float y);
    // Down and up at one point, within one frame.
    void tap(float x, float y);
    // Down at a frame pixel (top-left origin), mapped to design units as the window does.
    void touchDownAtPixel(float px, float py);
    void touchUpAtPixel(float px, float py);
    // A key press and release (Escape is KeyCode::Back).
    void pressKey(KeyCode key);
    // A turn of the mouse wheel by lines notches (positive away from the player) over design point (x, y).
    void turnWheel(float x, float y, float lines);

    // Calls the application's background and foreground hooks.
    void sendToBackground();
    void bringToForeground();

    // Resizes the frame to width x height pixels, as a window is resized; the next frame is drawn for it.
    // Only a frame on a window can be resized; false (logged) otherwise or for a size below 1.
    bool resizeFrame(int width, int height);

    // Draws the current state and writes it as a PNG; false on failure, with the reason in *failure
    // (or in a log line when failure is null).
    bool screenshot(const std::string& pngPath, std::string* failure = nullptr);

    // What the game asked to hear, with virtual times.
    RecordedAudio& audio() { return audio_; }
    // The offscreen device (for its counters).
    SdlRenderDevice& device() { return *device_; }

private:
    void syncDevice();
    // Opens the hidden window and its device (device_ stays null on failure, logged).
    void openWindowDevice(int width, int height, Size design);
    // Sets the frame count and the clock to the end of frame `frame`.
    void moveClockTo(uint64_t frame);
    // Runs count frames (skipping where allowed) while keepGoing, when given, answers true.
    void runFrames(const std::function<bool()>* keepGoing, uint64_t count);
    // A count that moves with every touch or key fed in and every jump of the clock.
    uint64_t outsideActs() const;

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;  // the frame, when on a window
    std::unique_ptr<SdlRenderDevice> device_;
    VirtualClock clock_;
    ScopedClock installedClock_;
    RecordedAudio audio_;
    Application* app_ = nullptr;
    uint64_t frames_ = 0;
    uint64_t skippedFrames_ = 0;
    uint64_t clockJumps_ = 0;
    bool drawEveryFrame_;
    bool skipIdleFrames_;
};

}  // namespace tolvane

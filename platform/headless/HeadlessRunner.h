#pragma once
// The headless backend: the game with no window and no audio device, driven
// by its caller. Time is virtual: step() runs one frame of the frame interval
// and advance(seconds) as many as fit, as fast as the CPU allows, and the
// clock seam reads the virtual time, so day stamps and cooldowns move with
// the frames. Touches are injected at design coordinates (or at frame pixels,
// through the same show-all mapping as the window). Audio calls are recorded
// with their virtual time. Frames are drawn by the SDL render device on an
// offscreen software renderer, only when one is saved, unless every frame is
// asked for.
//
// One runner at a time: it takes over the director (its device, frame size
// and scene) and the clock seam, and gives them back when it goes.
#include <cstdint>
#include <memory>
#include <string>

#include "audio/RecordedAudio.h"
#include "base/Clock.h"
#include "headless/VirtualClock.h"
#include "input/EventDispatcher.h"
#include "math/Geometry.h"

namespace tolvane {

class Application;
class SdlRenderDevice;

struct HeadlessDef {
    int frameWidth = 1138;   // pixels of the offscreen frame (the "screen")
    int frameHeight = 640;
    // Virtual wall-clock start in seconds since the epoch; negative starts at the real time now.
    int64_t startSeconds = -1;
    int utcOffsetSec = 0;    // local time is UTC plus this, whatever the machine's zone
    // Draw every step (slower; only needed to measure drawing); otherwise only saved frames are drawn.
    bool drawEveryFrame = false;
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

    // Runs one frame of the director's frame interval.
    void step();
    // Runs the frames that fit in seconds (rounded to the nearest whole frame); negative or NaN is refused.
    void advance(double seconds);
    // Virtual seconds run since the runner started.
    double elapsedSec() const { return elapsedSec_; }
    // Frames run since the runner started.
    uint64_t frames() const { return frames_; }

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

    // Calls the application's background and foreground hooks.
    void sendToBackground();
    void bringToForeground();

    // Draws the current state and writes it as a PNG; false (logged) on failure.
    bool screenshot(const std::string& pngPath);

    // What the game asked to hear, with virtual times.
    RecordedAudio& audio() { return audio_; }
    // The offscreen device (for its counters).
    SdlRenderDevice& device() { return *device_; }

private:
    void syncDevice();

    std::unique_ptr<SdlRenderDevice> device_;
    VirtualClock clock_;
    ScopedClock installedClock_;
    RecordedAudio audio_;
    Application* app_ = nullptr;
    double elapsedSec_ = 0;
    uint64_t frames_ = 0;
    bool drawEveryFrame_;
};

}  // namespace tolvane

#pragma once
// The desktop backend's frame loop: a window with the batched render device,
// the application's life-cycle calls and SDL input turned into the
// platform's touches and keys.
//
// - Time: each displayed frame hands the director the real time since the
//   last one; the director steps its fixed interval as often as that allows.
//   Frames are paced by vsync where it works, and by SDL_Delay to the frame
//   interval in any case.
// - Input: the left mouse button is the single touch, and so is the first
//   finger of an SDL touch device (the mouse events SDL makes from fingers
//   are ignored so a tap is not seen twice). Positions go through the
//   director's show-all mapping into design units. Escape and the Android
//   back key are KeyCode::Back.
// - Life cycle: minimising or hiding the window is entering the background;
//   restoring or showing it again is coming back to the foreground.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace tolvane {

class Application;
class SdlRenderDevice;

// Bits per channel and buffer of the window's GL context (when the renderer uses GL).
struct GlContextDef {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

struct SdlAppDef {
    std::string title = "Tolvane";
    GlContextDef glContext;
    int windowWidth = 1138;   // window size in screen units
    int windowHeight = 640;
    bool resizable = true;
    // Saves the frame drawn once this much time has run, then quits (with screenshotPath).
    std::string screenshotPath;
    double screenshotAtSec = 0;
};

class SdlApp {
public:
    // Opens the window and its renderer; isReady() says whether that worked (failures are logged).
    explicit SdlApp(const SdlAppDef& def = {});
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    bool isReady() const { return device_ != nullptr; }
    // Launches app and runs frames until the window closes or quit() is called; the process exit code.
    int run(Application& app);
    // Ends the loop after the current frame.
    void quit() { quitting_ = true; }
    // Called after each presented frame with the number of frames so far.
    void setAfterFrame(std::function<void(uint64_t frames)> afterFrame) { afterFrame_ = std::move(afterFrame); }
    SdlRenderDevice& device() { return *device_; }

private:
    void handle(const SDL_Event& event, Application& app);
    void handleWindowEvent(const SDL_Event& event, Application& app);
    void syncFrameSize();
    void touchAt(int phase, float windowX, float windowY);
    void pace(uint64_t frameStartTicks);
    bool takeScreenshotIfDue(double elapsedSec);

    SdlAppDef def_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    std::function<void(uint64_t)> afterFrame_;
    bool quitting_ = false;
    bool inBackground_ = false;
    bool mouseDown_ = false;
    int64_t fingerId_ = -1;   // the finger that is the touch, -1 when none
    int exitCode_ = 0;
};

}  // namespace tolvane

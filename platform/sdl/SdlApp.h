#pragma once
// The desktop backend's frame loop: a window with the batched render device,
// the application's life-cycle calls and SDL input turned into the
// platform's touches and keys.
//
// - Time: each displayed frame hands the director the real time since the
//   last one; the director steps its fixed interval as often as that allows.
//   Frames are paced by vsync where it works, and in any case by sleeping in
//   SDL_WaitEventTimeout until the next frame is due: the loop never spins,
//   and input arriving meanwhile is handled at once.
// - Idle pacing: while the director reports that only idle loops run (the
//   sway, the pulses; see Director::idleFramesAhead) the window draws at
//   SdlAppDef::idleDrawsPerSecond instead of every frame, and once nothing
//   but idle loops has run and no input has come for quietAfterSec, at
//   quietDrawsPerSecond. Time still steps frame by frame inside mainLoop
//   (the idle frames of a stretch at once, see Director::mainLoop), so the
//   game sees the same frames and the loops keep their timing; a frame in
//   which a callback fires or anything else starts (the turn clock's second)
//   is drawn as soon as it has run, and input brings the next frame forward
//   to the full rate and starts the stretch again. The alternative of
//   lowering the director's frame interval while idle was rejected:
//   callbacks would see other dt values and fire on other frames.
// - Fullscreen: F11 and Alt+Enter switch between the window and desktop
//   fullscreen; the game does not hear those keys, and the letter-box
//   follows the new size before the next frame. Without a window manager the
//   backend places the window itself (WindowPlacement.h), so the picture is
//   drawn for the size the window really has.
// - New shapes: the letter-box follows the drawable at once; once a new size
//   has held for kSetChangeSettleSec (the picture sets' settle) the
//   application hears Application::windowResized, where the game takes a
//   design size for the new shape and lays out again.
// - Geometry: the window opens where SdlAppDef::window says (moved onto a
//   display with keepOnDisplays), and the application hears
//   Application::windowGeometrySettled whenever its place, size, maximised or
//   fullscreen state has held still that long, and once more as the loop
//   ends, each time only if it differs from the last it heard. The size and
//   place it hears are the window's while neither maximised nor fullscreen.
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

#include "app/Settle.h"
#include "app/WindowGeometry.h"
#include "math/Geometry.h"
#include "resources/PictureSetChoice.h"

struct SDL_Window;
union SDL_Event;

namespace tolvane {

class Application;
class SdlRenderDevice;

// Bits per channel and buffer of the window's GL context (when the renderer uses GL).
struct GlContextDef {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// Draws per second while only idle loops run. The budget for the window's CPU
// use while the player thinks over a hand is a quarter of drawing at 60 Hz;
// nearly all of it is drawing, and the steps and wake-ups in between cost a
// little on their own, so fifteen (exactly a quarter) ends just over it in
// idle-cpu and twelve (a fifth) leaves the margin. The table's idle looks are
// slow (a sway of two seconds, pulses of about a second), so twelve pictures
// a second still read as motion.
inline constexpr double kIdleDrawsPerSecond = 12;
// Draws per second once an idle stretch has lasted kQuietAfterSec: the table
// left to itself (the clock's second is drawn besides, as every callback is,
// and its frame starts the next third). Three pictures a second still show
// the sway (3.6 s) and the pulses (2.8 s, and the turn's 1 s) moving: a loop
// would only stand still if a third of a second were a whole number of its
// periods, and none of the table's is that short.
inline constexpr double kQuietDrawsPerSecond = 3;
inline constexpr double kQuietAfterSec = 3;

struct SdlAppDef {
    std::string title = "Tolvane";
    GlContextDef glContext;
    // The window's size (screen units), its place (centred when none) and whether it opens maximised or fullscreen.
    WindowGeometry window;
    // Moves and shrinks the window onto a display that exists first (a remembered place on a display
    // since unplugged); off, the window opens as asked, larger than the display if need be (tests).
    bool keepOnDisplays = false;
    bool resizable = true;
    // Saves the frame drawn once this much time has run, then quits (with screenshotPath).
    std::string screenshotPath;
    double screenshotAtSec = 0;
    // Draws per second while only idle loops run; 0 (or the full rate or more) draws every frame.
    double idleDrawsPerSecond = kIdleDrawsPerSecond;
    // Draws per second once only idle loops have run, without input, for quietAfterSec.
    double quietDrawsPerSecond = kQuietDrawsPerSecond;
    double quietAfterSec = kQuietAfterSec;
    // Whether the window reads typed text; without, the X input method starts with no compose table.
    bool readsTypedText = false;
    // Compare every partial redraw with a whole one (SdlRenderDevice::setCheckingRedraws; costs a redraw).
    bool checkRedraws = false;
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
    // Why the screenshot asked for could not be written (run() then answers 1); empty when it was or none was asked.
    const std::string& screenshotFailure() const { return screenshotFailure_; }
    // Called after each presented frame with the number of frames so far.
    void setAfterFrame(std::function<void(uint64_t frames)> afterFrame) { afterFrame_ = std::move(afterFrame); }
    SdlRenderDevice& device() { return *device_; }
    // The SDL window, null when it could not be opened.
    SDL_Window* window() const { return window_; }
    // Switches desktop fullscreen on or off; false (logged) when SDL refuses.
    bool setFullscreen(bool on);
    // True while the window is fullscreen.
    bool isFullscreen() const;

private:
    // Each returns true when the event reached the game or the window (so the next frame should come soon).
    bool handle(const SDL_Event& event, Application& app);
    bool handleKey(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event, Application& app);
    // Follows the drawable size: the director's frame, the device's mapping and the picture set, and
    // the application once a new size has settled.
    void syncFrameSize();
    // Where the window is now, as SDL reports it.
    struct WindowState {
        ScreenRect rect;
        bool maximised = false, fullscreen = false, minimised = false;
        friend bool operator==(const WindowState&, const WindowState&) = default;
    };
    WindowState windowState() const;
    // Tells the application where the window has come to rest, if that is news to it.
    void reportGeometry(const WindowState& state);
    // Reports the window once it has held still (and puts a new window where it was asked to stand).
    void followWindowAtRest();
    // The frame loop, from the launch until the window closes or quit() is called.
    void runFrames(Application& app);
    // Puts the window's client area where it was asked to open, once the window manager has placed it.
    void keepAskedPlace();
    void placeWhereSdlBelieves(bool fullscreen);
    // The design point under a point of the window (screen units, top-left origin).
    Vec2 designPointAt(float windowX, float windowY) const;
    void touchAt(int phase, float windowX, float windowY);
    // Frames of the director's interval until the next draw: 1 at the full rate, more in an idle stretch;
    // notes when the stretch began.
    uint64_t framesUntilNextDraw();
    // Sleeps until the next frame is due, handling events as they come.
    void waitForNextFrame(uint64_t frameStartTicks, Application& app);
    bool takeScreenshotIfDue(double elapsedSec);

    SdlAppDef def_;
    Application* app_ = nullptr;  // while run() runs
    PictureSetChoice pictureSet_;
    Settle<Size> shape_{kSetChangeSettleSec};           // the drawable's size the design was last made for
    Settle<WindowState> resting_{kSetChangeSettleSec};  // where the window was last seen at rest
    ScreenRect normal_;                                 // the window while neither maximised nor fullscreen
    std::optional<WindowGeometry> reported_;            // what the application last heard
    // Where the window was asked to open, until it is seen elsewhere as a plain window (and put back)
    // or rests there.
    std::optional<ScreenPoint> askedPlace_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    std::function<void(uint64_t)> afterFrame_;
    bool quitting_ = false;
    double activeAtSec_ = 0;  // when input last came or anything but idle loops last ran
    bool inBackground_ = false;
    bool mouseDown_ = false;
    int64_t fingerId_ = -1;       // the finger that is the touch, -1 when none
    int32_t swallowedKeyUp_ = 0;  // the key whose press switched fullscreen, until it is released
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;  // where the window was before fullscreen, to go back to
    int exitCode_ = 0;
    std::string screenshotFailure_;
};

}  // namespace tolvane

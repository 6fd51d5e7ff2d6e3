#include "sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "app/Application.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "resources/FileUtils.h"
#include "resources/TextureCache.h"
#include "scene/Director.h"
#include "sdl/MessageBox.h"
#include "sdl/SdlRenderDevice.h"
#include "sdl/WindowPlacement.h"

namespace tolvane {
namespace {

// Xlib parses the locale's whole compose table (thousands of lines) when SDL opens the X input method at
// start, about 10 ms before the first frame. A window that reads no typed text composes nothing, so SDL_Init
// sees an empty table; the player's own setting, if any, is left alone, and it is restored after SDL_Init, so
// a program the game starts (a browser for a link) composes as it always does.
class EmptyComposeTableDuringInit {
public:
    explicit EmptyComposeTableDuringInit(bool readsTypedText)
        : active_(!readsTypedText && std::getenv(kVariable) == nullptr) {
        if (active_) setenv(kVariable, "/dev/null", 1);
    }
    ~EmptyComposeTableDuringInit() {
        if (active_) unsetenv(kVariable);
    }
    EmptyComposeTableDuringInit(const EmptyComposeTableDuringInit&) = delete;
    EmptyComposeTableDuringInit& operator=(const EmptyComposeTableDuringInit&) = delete;

private:
    static constexpr const char* kVariable = "XCOMPOSEFILE";
    bool active_;
};

enum TouchPhase { kBegan, kMoved, kEnded };
constexpr int kTouchId = 0;
// A stopped loop (the game in the background) draws nothing; it still looks up this often.
constexpr double kStoppedWakeSec = 0.1;

bool isFullscreenKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    return sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0);
}

KeyCode keyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_MENU: return KeyCode::Menu;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Enter;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_F1: return KeyCode::F1;
        default: break;
    }
    // SDL names the plain keys by their lower-case character, in order.
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (key - SDLK_0));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit1) + (key - SDLK_KP_1));
    }
    if (key == SDLK_KP_0) return KeyCode::Digit0;
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    return KeyCode::Unknown;
}

double secondsBetween(uint64_t from, uint64_t to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

double nowSec() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

// The part of each display a window may take (without the desktop's panels), the primary first.
std::vector<ScreenRect> usableDisplays() {
    std::vector<ScreenRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0) displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return displays;
}

}  // namespace

SdlApp::SdlApp(const SdlAppDef& def) : def_(def) {
    // Pictures come and go on a window (animation frames are decoded and released again).
    returnLargeBlocksToTheSystem();
    const bool started = [&] {
        EmptyComposeTableDuringInit compose(def_.readsTypedText);
        return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }();
    if (!started) {
        logErrorf("cannot start SDL video: %s", SDL_GetError());
        return;
    }
    sdlStarted_ = true;
    // With no display SDL falls back on its own to a driver that shows nothing; a player would get an
    // invisible game. Such drivers only count when asked for by name (tests and tools set SDL_VIDEODRIVER); an
    // empty name is no name, and SDL itself treats it as unset.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool showsNothing = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (showsNothing && !videoDriverIsNamed()) {
        logErrorf("no display found: SDL could only start its \"%s\" video driver", driver);
        return;
    }
    const GlContextDef& gl = def_.glContext;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, gl.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, gl.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, gl.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, gl.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, gl.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, gl.stencil);
    WindowGeometry geometry = def_.window;
    if (def_.keepOnDisplays) geometry = clampOntoDisplays(geometry, usableDisplays());
    const Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (def_.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                         (geometry.maximised ? SDL_WINDOW_MAXIMIZED : 0);
    const int width = std::max(1, geometry.width), height = std::max(1, geometry.height);
    window_ = SDL_CreateWindow(def_.title.c_str(), geometry.position ? geometry.position->x : SDL_WINDOWPOS_CENTERED,
                               geometry.position ? geometry.position->y : SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window_ == nullptr) {
        logErrorf("cannot open a %d x %d window: %s", width, height, SDL_GetError());
        return;
    }
    // Also for a window opening maximised or fullscreen: leaving either goes back to where it first stood.
    askedPlace_ = geometry.position;
    // Where the window opened is what the application knows already: only a change is news.
    SDL_GetWindowPosition(window_, &normal_.x, &normal_.y);
    normal_.width = width;
    normal_.height = height;
    reported_ =
        WindowGeometry{width, height, ScreenPoint{normal_.x, normal_.y}, geometry.maximised, geometry.fullscreen};
    const Size design = Director::shared().designResolution();
    device_ = SdlRenderDevice::forWindow(window_, design.width, design.height);
    if (device_ && !def_.screenshotPath.empty()) device_->setKeepFrames(true);
    // Switched as F11 switches, so that leaving fullscreen goes back to the window's own place.
    if (device_ && geometry.fullscreen) setFullscreen(true);
    if (device_) device_->setCheckingRedraws(def_.checkRedraws);
}

SdlApp::~SdlApp() {
    if (device_) detachFromDirector(*device_);
    device_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlApp::syncFrameSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(device_->renderer(), &w, &h);
    Director& director = Director::shared();
    const double now = nowSec();
    bool settled = false;
    if (w > 0 && h > 0) {
        const Size frame{static_cast<float>(w), static_cast<float>(h)};
        director.setFrameSize(frame);
        if (const auto shape = app_ ? shape_.update(frame, now) : std::nullopt) {
            app_->windowResized(*shape);
            settled = true;
        }
    }
    const Size design = director.designResolution();
    device_->setDesignSize(design.width, design.height);
    if (settled) director.windowPixelsSettled();
    // The drawable's real pixels decide, so a hi-DPI desktop gets the set its pixels need.
    const int set = pictureSet_.update(device_->mapping().view().scale, now);
    if (set != FileUtils::shared().pictureScale()) TextureCache::shared().usePictureScale(set);
}

SdlApp::WindowState SdlApp::windowState() const {
    WindowState state;
    SDL_GetWindowPosition(window_, &state.rect.x, &state.rect.y);
    SDL_GetWindowSize(window_, &state.rect.width, &state.rect.height);
    const Uint32 flags = SDL_GetWindowFlags(window_);
    state.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    state.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    state.minimised = (flags & SDL_WINDOW_MINIMIZED) != 0;
    return state;
}

// A window manager places a new window's frame, title bar included, where the window asked for its
// client area, so a window reopened where SDL saw it would creep down by its title bar at every start.
// Once the frame is known SDL's own move accounts for it.
void SdlApp::keepAskedPlace() {
    if (!askedPlace_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    if (ScreenPoint{x, y} == *askedPlace_) return;
    SDL_SetWindowPosition(window_, askedPlace_->x, askedPlace_->y);
    askedPlace_.reset();
}

// Read only once at rest: while a window is being maximised its size may change a moment before its
// state says maximised, and that size is not the window's own.
void SdlApp::reportGeometry(const WindowState& state) {
    if (!state.maximised && !state.fullscreen && !state.minimised) normal_ = state.rect;
    const WindowGeometry geometry{normal_.width, normal_.height, ScreenPoint{normal_.x, normal_.y}, state.maximised,
                                  state.fullscreen};
    if (reported_ == geometry) return;
    reported_ = geometry;
    if (app_) app_->windowGeometrySettled(geometry);
}

int SdlApp::run(Application& app) {
    if (!isReady()) return 1;
    Director& director = Director::shared();
    attachToDirector(*device_);
    syncFrameSize();
    // The launch makes its design size for this frame; only another size is news.
    shape_.settleAt(director.frameSize());
    app_ = &app;
    // The device maps the design size the moment it is set, so what a screen measures as it is built
    // (its text) is made for the window's pixels, at launch as at a new shape.
    const Signal<Size>::Id designListener = director.designResolutionChanged().subscribe(
        [this](Size design) { device_->setDesignSize(design.width, design.height); });
    // Opening the window queues hidden and shown events on some drivers; they
    // are not the player leaving, so they must not reach the life-cycle hooks.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    keepAskedPlace();
    int exitCode = 1;
    if (app.launchFinished()) {
        runFrames(app);
        // Closing the window in the middle of a drag still remembers where it ended.
        reportGeometry(windowState());
        exitCode = exitCode_;
    } else {
        logError("the application did not launch");
    }
    director.designResolutionChanged().unsubscribe(designListener);
    app_ = nullptr;
    return exitCode;
}

void SdlApp::runFrames(Application& app) {
    Director& director = Director::shared();
    uint64_t frames = 0;
    uint64_t last = SDL_GetPerformanceCounter();
    while (!quitting_) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) handle(event, app);
        if (quitting_) break;
        const uint64_t start = SDL_GetPerformanceCounter();
        syncFrameSize();
        followWindowAtRest();
        director.mainLoop(secondsBetween(last, start));
        last = start;
        ++frames;
        if (afterFrame_) afterFrame_(frames);
        if (takeScreenshotIfDue(director.elapsedSec())) break;
        waitForNextFrame(start, app);
    }
}

void SdlApp::followWindowAtRest() {
    const auto rest = resting_.update(windowState(), nowSec());
    if (!rest) return;
    // The window manager has placed a new window (or one back from maximised or fullscreen) by now.
    if (!rest->maximised && !rest->fullscreen && !rest->minimised) {
        keepAskedPlace();
        askedPlace_.reset();
    }
    reportGeometry(*rest);
}

uint64_t SdlApp::framesUntilNextDraw() {
    const Director& director = Director::shared();
    const double interval = director.animationInterval();
    if (!(def_.idleDrawsPerSecond > 0)) return 1;
    // The clock's second does not end a quiet stretch: it is drawn when it ticks, the loops stay slow.
    if (!director.onlyIdleLoopsMove()) activeAtSec_ = nowSec();
    const bool quiet = def_.quietDrawsPerSecond > 0 && nowSec() - activeAtSec_ >= def_.quietAfterSec;
    const double rate = quiet ? std::min(def_.quietDrawsPerSecond, def_.idleDrawsPerSecond) : def_.idleDrawsPerSecond;
    const double stride = std::floor(1.0 / (rate * interval) + 1e-6);
    if (stride < 2) return 1;
    // Up to a stride of idle frames, and the frame after them (it runs something else) drawn as soon as it has run.
    uint64_t frames = director.idleFramesAhead(static_cast<uint64_t>(stride) - 1) + 1;
    if (!def_.screenshotPath.empty()) {
        // The saved picture is the frame at the asked time, not one of the next idle draw.
        const double framesLeft = std::ceil((def_.screenshotAtSec - director.elapsedSec()) / interval - 1e-6);
        if (framesLeft < static_cast<double>(frames)) frames = framesLeft > 1 ? static_cast<uint64_t>(framesLeft) : 1;
    }
    return frames;
}

void SdlApp::waitForNextFrame(uint64_t frameStartTicks, Application& app) {
    const Director& director = Director::shared();
    const double interval = director.animationInterval();
    const double perSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto after = [&](double seconds) { return frameStartTicks + static_cast<uint64_t>(seconds * perSecond); };
    // Woken when the next step is due, each frame runs exactly one: a step is never a frame late, and an
    // animation never moves by two steps in one frame and none in the next.
    const double toNextStep = director.secondsToNextStep();
    const uint64_t fullRateDue = after(toNextStep);
    uint64_t due = director.isAnimationStopped()
                       ? after(kStoppedWakeSec)
                       : after(toNextStep + static_cast<double>(framesUntilNextDraw() - 1) * interval);
    while (!quitting_) {
        const uint64_t now = SDL_GetPerformanceCounter();
        if (now >= due) return;
        // Rounded up: woken a little early, the frame would run no step at all.
        const auto timeoutMs = static_cast<int>(std::ceil(secondsBetween(now, due) * 1000));
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeoutMs) == 0) continue;
        bool heard = handle(event, app);
        while (SDL_PollEvent(&event) != 0) heard = handle(event, app) || heard;
        // What the player does shows at the next full-rate frame, not at the end of an idle stretch.
        if (heard) {
            due = std::min(due, fullRateDue);
            activeAtSec_ = nowSec();
        }
    }
}

bool SdlApp::isFullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlApp::setFullscreen(bool on) {
    if (window_ == nullptr) return false;
    if (on && !isFullscreen()) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarningf("cannot %s fullscreen: %s", on ? "enter" : "leave", SDL_GetError());
        return false;
    }
    placeWhereSdlBelieves(on);
    // The letter-box follows the new size before the next frame is drawn (the size event comes later).
    if (device_) syncFrameSize();
    return true;
}

// SDL takes the size it asked for as the window's, so with no window manager to carry a switch out
// the picture would be drawn for a size the window does not have. The window is then placed here,
// as a window manager would: over the whole display, and back where it was.
void SdlApp::placeWhereSdlBelieves(bool fullscreen) {
    if (!lacksWindowManager(window_)) return;
    int believedW = 0, believedH = 0, realW = 0, realH = 0;
    SDL_GetWindowSize(window_, &believedW, &believedH);
    if (!realWindowSize(window_, realW, realH)) return;
    if (fullscreen) {
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
        if (realW != display.w || realH != display.h) placeWindow(window_, display.x, display.y, display.w, display.h);
    } else if (windowed_.w > 0 && (realW != windowed_.w || realH != windowed_.h || believedW != windowed_.w)) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

bool SdlApp::takeScreenshotIfDue(double elapsedSec) {
    if (def_.screenshotPath.empty() || elapsedSec + 1e-9 < def_.screenshotAtSec) return false;
    if (!device_->saveScreenshot(def_.screenshotPath, &screenshotFailure_)) exitCode_ = 1;
    return true;
}

Vec2 SdlApp::designPointAt(float windowX, float windowY) const {
    // Window coordinates are screen units; the frame may have more pixels (high density displays).
    int windowW = 1, windowH = 1, pixelW = 1, pixelH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(device_->renderer(), &pixelW, &pixelH);
    const Vec2 pixel{windowX * static_cast<float>(pixelW) / static_cast<float>(std::max(windowW, 1)),
                     windowY * static_cast<float>(pixelH) / static_cast<float>(std::max(windowH, 1))};
    return Director::shared().windowToDesign(pixel);
}

void SdlApp::touchAt(int phase, float windowX, float windowY) {
    const Vec2 at = designPointAt(windowX, windowY);
    EventDispatcher& events = Director::shared().eventDispatcher();
    switch (phase) {
        case kBegan: events.touchBegan(kTouchId, at); break;
        case kMoved: events.touchMoved(kTouchId, at); break;
        default: events.touchEnded(kTouchId, at); break;
    }
}

bool SdlApp::handle(const SDL_Event& event, Application& app) {
    switch (event.type) {
        case SDL_QUIT: quitting_ = true; return true;
        case SDL_WINDOWEVENT: handleWindowEvent(event, app); return true;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID || fingerId_ >= 0) {
                return false;
            }
            mouseDown_ = true;
            touchAt(kBegan, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (!mouseDown_ || event.motion.which == SDL_TOUCH_MOUSEID) return false;
            touchAt(kMoved, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_ || event.button.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            mouseDown_ = false;
            touchAt(kEnded, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& finger = event.tfinger;
            if (event.type == SDL_FINGERDOWN) {
                if (fingerId_ >= 0 || mouseDown_) return false;
                fingerId_ = finger.fingerId;
            } else if (finger.fingerId != fingerId_) {
                return false;
            }
            int windowW = 1, windowH = 1;
            SDL_GetWindowSize(window_, &windowW, &windowH);
            const int phase = event.type == SDL_FINGERDOWN ? kBegan : event.type == SDL_FINGERMOTION ? kMoved : kEnded;
            touchAt(phase, finger.x * static_cast<float>(windowW), finger.y * static_cast<float>(windowH));
            if (event.type == SDL_FINGERUP) fingerId_ = -1;
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // preciseY keeps a touchpad's fractions of a notch; a flipped wheel reports the other way round.
            const float lines =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
            const Vec2 at =
                designPointAt(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY));
            Director::shared().eventDispatcher().wheelTurned(at, lines);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: return handleKey(event);
        default: return false;
    }
}

bool SdlApp::handleKey(const SDL_Event& event) {
    EventDispatcher& events = Director::shared().eventDispatcher();
    const SDL_Keycode sym = event.key.keysym.sym;
    if (event.type == SDL_KEYDOWN && isFullscreenKey(event.key)) {
        // One press is one switch, however long it is held. The game never hears it: Enter plays the selected cards.
        if (event.key.repeat == 0) setFullscreen(!isFullscreen());
        swallowedKeyUp_ = sym;
        return true;
    }
    if (event.type == SDL_KEYUP) {
        if (sym == swallowedKeyUp_) {
            swallowedKeyUp_ = 0;
            return false;
        }
        events.keyReleased(keyOf(sym));
        return true;
    }
    if (event.key.repeat == 0) events.keyPressed(keyOf(sym));
    return true;
}

void SdlApp::handleWindowEvent(const SDL_Event& event, Application& app) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!inBackground_) {
                inBackground_ = true;
                app.enteredBackground();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            // What the window showed may be gone; the next frame presents it whole even if nothing changed.
            device_->invalidateFrame();
            if (inBackground_) {
                inBackground_ = false;
                app.willEnterForeground();
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: syncFrameSize(); break;
        case SDL_WINDOWEVENT_MOVED: keepAskedPlace(); break;
        default: break;
    }
}

}  // namespace tolvane

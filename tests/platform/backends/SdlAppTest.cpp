// The desktop frame loop on SDL's dummy video driver: mouse and finger events
// become one touch in design units (through the letter-box), the wheel turns at the pointer in notches
// (a flipped wheel the other way), Escape is Back, letters, digits, F1 and the page keys are keys, and
// minimising and restoring the window call the life-cycle hooks once each. Idle stretches are drawn at the lower
// rate, anything else at the full rate; F11 and Alt+Enter switch fullscreen.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "FrameReader.h"
#include "LogCapture.h"
#include "actions/Actions.h"
#include "app/Application.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sdl/DirectRendering.h"
#include "sdl/SdlApp.h"
#include "sdl/SdlRenderDevice.h"
#include "sdl/WindowPlacement.h"
#include "widgets/Panel.h"

namespace tolvane {
namespace {

using testing::LogCapture;

// Records what reaches the game.
class RecordingApp final : public Application {
public:
    bool launchFinished() override {
        Director::shared().setDesignResolution({1138, 640});
        auto scene = Scene::create();
        TouchListener touches;
        touches.onBegan = [this](const Touch& t) { return note("began", t.location), true; };
        touches.onMoved = [this](const Touch& t) { note("moved", t.location); };
        touches.onEnded = [this](const Touch& t) { note("ended", t.location); };
        touches.onWheel = [this](const WheelTurn& w) {
            note("wheel", w.location);
            events.back() += " by " + std::to_string(w.lines).substr(0, 4);
            return true;
        };
        Director::shared().eventDispatcher().addTouchListenerWithPriority(touches, -1, scene.get());
        KeyListener keys;
        keys.onPressed = [this](KeyCode key) { events.push_back(nameOf(key)); };
        Director::shared().eventDispatcher().addKeyListener(keys, scene.get());
        Director::shared().runWithScene(scene);
        return true;
    }
    void enteredBackground() override { events.emplace_back("background"); }
    void willEnterForeground() override { events.emplace_back("foreground"); }

    static std::string nameOf(KeyCode key) {
        const int code = static_cast<int>(key);
        if (key == KeyCode::Back) return "Back";
        if (key == KeyCode::Enter) return "Enter";
        if (key == KeyCode::Tab) return "Tab";
        if (key == KeyCode::Left) return "Left";
        if (key == KeyCode::Right) return "Right";
        if (key == KeyCode::F1) return "F1";
        if (key == KeyCode::PageUp) return "PageUp";
        if (key == KeyCode::PageDown) return "PageDown";
        if (key == KeyCode::Home) return "Home";
        if (key == KeyCode::End) return "End";
        if (key >= KeyCode::Digit0 && key <= KeyCode::Digit9)
            return std::to_string(code - static_cast<int>(KeyCode::Digit0));
        if (key >= KeyCode::A && key <= KeyCode::Z)
            return std::string(1, static_cast<char>('A' + code - static_cast<int>(KeyCode::A)));
        return "other key";
    }
    void note(const char* what, Vec2 at) {
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(std::lround(at.x))) + "," +
                         std::to_string(static_cast<int>(std::lround(at.y))));
    }
    std::vector<std::string> events;
};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// A finger event at window pixel (x, y) of the 1138 x 1000 window (SDL gives fingers in 0..1).
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / 1138.0f;
    e.tfinger.y = y / 1000.0f;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.keysym.mod = modifiers;
    e.key.repeat = repeat;
    return e;
}

// A wheel turned by lines notches (positive away from the player) over window pixel (x, y).
SDL_Event wheel(int x, int y, float lines, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    e.wheel.preciseY = lines;
    e.wheel.y = static_cast<Sint32>(lines);
    e.wheel.direction = direction;
    e.wheel.which = which;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(SdlApp, TurnsSdlInputIntoTouchesKeysAndLifeCycleCalls) {
    // A 1138 x 640 design area in a 1138 x 1000 window: bars of 180 pixels above and below,
    // so window pixel (125, 695) is design (125, 125).
    SdlAppDef def;
    def.window.width = 1138;
    def.window.height = 1000;
    SdlApp window(def);
    ASSERT_TRUE(window.isReady());
    // Each row is pushed before one frame; the expected events are what the game saw in the end.
    const std::vector<std::vector<SDL_Event>> script = {
        {mouseButton(SDL_MOUSEBUTTONDOWN, 125, 695), mouseMotion(225, 695), mouseButton(SDL_MOUSEBUTTONUP, 225, 695)},
        {mouseMotion(300, 300)},                                                  // no button held: not a touch
        {mouseButton(SDL_MOUSEBUTTONDOWN, 125, 695, 0, SDL_BUTTON_RIGHT)},        // only the left button touches
        {mouseButton(SDL_MOUSEBUTTONDOWN, 125, 695, SDL_TOUCH_MOUSEID)},          // SDL's copy of a finger
        {finger(SDL_FINGERDOWN, 7, 500, 520), finger(SDL_FINGERDOWN, 8, 10, 10),  // a second finger is ignored
         mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10),                                // so is the mouse meanwhile
         finger(SDL_FINGERMOTION, 7, 510, 520), finger(SDL_FINGERUP, 8, 10, 10), finger(SDL_FINGERUP, 7, 510, 520)},
        {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE)},
        {key(SDL_KEYDOWN, SDLK_h), key(SDL_KEYDOWN, SDLK_3), key(SDL_KEYDOWN, SDLK_KP_2), key(SDL_KEYDOWN, SDLK_RETURN),
         key(SDL_KEYDOWN, SDLK_TAB), key(SDL_KEYDOWN, SDLK_F5)},
        {key(SDL_KEYDOWN, SDLK_LEFT), key(SDL_KEYDOWN, SDLK_RIGHT), key(SDL_KEYDOWN, SDLK_F1),
         key(SDL_KEYDOWN, SDLK_PAGEUP), key(SDL_KEYDOWN, SDLK_PAGEDOWN), key(SDL_KEYDOWN, SDLK_HOME),
         key(SDL_KEYDOWN, SDLK_END)},
        {wheel(125, 695, 1), wheel(225, 695, -0.5f), wheel(225, 695, 2, SDL_MOUSEWHEEL_FLIPPED),
         wheel(225, 695, 1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)},  // the last is SDL's copy of a touch
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_HIDDEN)},
        {windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_EXPOSED)},
    };
    window.setAfterFrame([&](uint64_t frames) {
        if (frames > script.size()) return window.quit();
        for (SDL_Event e : script[frames - 1]) SDL_PushEvent(&e);
    });
    RecordingApp app;
    EXPECT_EQ(window.run(app), 0);
    const std::vector<std::string> expected = {"began 125,125",
                                               "moved 225,125",
                                               "ended 225,125",
                                               "began 500,300",
                                               "moved 510,300",
                                               "ended 510,300",
                                               "Back",
                                               "H",
                                               "3",
                                               "2",
                                               "Enter",
                                               "Tab",
                                               "other key",
                                               "Left",
                                               "Right",
                                               "F1",
                                               "PageUp",
                                               "PageDown",
                                               "Home",
                                               "End",
                                               "wheel 125,125 by 1.00",
                                               "wheel 225,125 by -0.5",
                                               "wheel 225,125 by -2.0",
                                               "background",
                                               "foreground"};
    EXPECT_EQ(app.events, expected);
}

TEST(SdlApp, WithNoDisplayItRefusesTheDriversThatShowNothingUnlessAskedForByName) {
    // The test's own environment names the dummy driver; a player's has nothing and no display.
    const std::string asked = SDL_getenv("SDL_VIDEODRIVER") ? SDL_getenv("SDL_VIDEODRIVER") : "";
    const std::string display = SDL_getenv("DISPLAY") ? SDL_getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Unset, and set empty: SDL takes an empty name as none and picks a driver itself.
    for (const char* named : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(named ? "SDL_VIDEODRIVER empty" : "SDL_VIDEODRIVER unset");
        if (named) {
            setenv("SDL_VIDEODRIVER", named, 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
        LogCapture log;
        SdlApp window;
        if (window.isReady()) {
            const std::string driver = SDL_GetCurrentVideoDriver();
            EXPECT_NE(driver, "offscreen");
            EXPECT_NE(driver, "dummy");
        } else {
            EXPECT_EQ(log.count("no display found"), 1) << log.text();
        }
    }
    unsetenv("SDL_VIDEODRIVER");
    if (!asked.empty()) setenv("SDL_VIDEODRIVER", asked.c_str(), 1);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
}

// A red square on a blue design area.
class SquareApp final : public Application {
public:
    bool launchFinished() override {
        Director::shared().setDesignResolution({200, 100});
        Director::shared().setClearColor({0, 0, 255, 255});
        auto scene = Scene::create();
        scene->addChild(Panel::create(PanelDef{{50, 50}, {255, 0, 0}, 255, false}));
        Director::shared().runWithScene(scene);
        return true;
    }
};

TEST(SdlApp, SavesTheWindowFrameAtTheAskedTimeAndQuits) {
    SdlAppDef def;
    def.window.width = 400;
    def.window.height = 400;
    def.screenshotPath = (std::filesystem::temp_directory_path() / "tolvane-window-frame.png").string();
    def.screenshotAtSec = 0.1;
    SdlApp window(def);
    ASSERT_TRUE(window.isReady());
    SquareApp app;
    EXPECT_EQ(window.run(app), 0);
    Director::shared().setClearColor({0, 0, 0, 255});
    const testing::Frame frame(def.screenshotPath);
    ASSERT_FALSE(frame.empty());
    // The 200 x 100 design area fills the window's middle 400 x 200 pixels.
    EXPECT_EQ(frame.at(200, 50), (testing::Rgba{0, 0, 0, 255})) << "upper bar";
    EXPECT_EQ(frame.at(50, 250), (testing::Rgba{255, 0, 0, 255})) << "the square, bottom-left";
    EXPECT_EQ(frame.at(300, 150), (testing::Rgba{0, 0, 255, 255})) << "the clear colour";
}

// The table while the player thinks over a hand: the sway, a pulse and the turn clock. A card may be sent flying.
class ThinkingTableApp final : public Application {
public:
    bool launchFinished() override {
        Director::shared().setDesignResolution({1138, 640});
        auto scene = Scene::create();
        auto figure = Node::create();
        scene->addChild(figure);
        figure->runAction(RepeatForever::create(Sequence::create(RotateTo::create(1, 6), RotateTo::create(1, -6))));
        auto clockFace = Node::create();
        scene->addChild(clockFace);
        clockFace->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(0.5), ScaleTo::create(0.5, 1.2f), ScaleTo::create(0.5, 1))));
        scene->schedule(
            "updateClock", [](float) {}, 1.0f);
        card = Node::create();
        scene->addChild(card);
        TouchListener touches;
        touches.onBegan = [](const Touch&) { return true; };
        Director::shared().eventDispatcher().addTouchListenerWithPriority(touches, -1, scene.get());
        Director::shared().runWithScene(scene);
        return true;
    }
    std::shared_ptr<Node> card;
};

double mean(const std::vector<double>& values, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += values[i];
    return sum / static_cast<double>(to - from);
}

TEST(SdlApp, DrawsIdleStretchesAtTheLowerRateAndFramesWithInputOrAFiniteActionAtTheFullRate) {
    // Bounds are loose: a loaded machine only adds steps per draw, and the rates differ fourfold.
    constexpr uint64_t kIdleDraws = 6, kInputDraw = kIdleDraws + 1, kFlyingDraws = 8;
    struct Case {
        const char* what;
        double idleDrawsPerSecond;
    };
    for (const Case c : {Case{"idle pacing", kIdleDrawsPerSecond}, Case{"forced full rate", 0}}) {
        SCOPED_TRACE(c.what);
        SdlAppDef def;
        def.idleDrawsPerSecond = c.idleDrawsPerSecond;
        SdlApp window(def);
        ASSERT_TRUE(window.isReady());
        ThinkingTableApp app;
        std::vector<double> steps;  // the fixed steps run before each draw
        double lastElapsed = 0;
        window.setAfterFrame([&](uint64_t frames) {
            const double elapsed = Director::shared().elapsedSec();
            steps.push_back(std::round((elapsed - lastElapsed) / Director::shared().animationInterval()));
            lastElapsed = elapsed;
            if (frames == kIdleDraws) {
                for (SDL_Event e :
                     {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100), mouseButton(SDL_MOUSEBUTTONUP, 100, 100)})
                    SDL_PushEvent(&e);
            }
            if (frames == kInputDraw) app.card->runAction(MoveBy::create(10, {100, 0}));
            if (frames == kInputDraw + kFlyingDraws) window.quit();
        });
        EXPECT_EQ(window.run(app), 0);
        ASSERT_EQ(steps.size(), kInputDraw + kFlyingDraws);
        // A frame that shows what the last one did is finished without a present.
        EXPECT_EQ(window.device().framesPresented() + window.device().framesUnchanged(), steps.size())
            << "every pass of the loop draws one frame";
        // The first draw comes straight after the launch, before any step.
        const double idle = mean(steps, 1, kIdleDraws);
        if (c.idleDrawsPerSecond > 0) {
            EXPECT_GE(idle, 3.0) << "twelve draws a second at sixty steps: one draw in five";
            EXPECT_LE(steps[kInputDraw - 1], 2.0) << "a touch brings the next frame forward";
        } else {
            EXPECT_LE(idle, 2.0);
        }
        EXPECT_LE(mean(steps, kInputDraw, steps.size()), 2.0) << "a card in flight is drawn every frame";
        for (std::size_t frame = kInputDraw; frame < steps.size(); ++frame)
            EXPECT_GE(steps[frame], 1.0) << "frame " << frame << " was woken before its step was due";
    }
}

TEST(SdlApp, AnIdleStretchWithoutInputSlowsToTheQuietRateTheClockStillTicksOnTimeAndATouchEndsIt) {
    // Bounds are loose: a loaded machine only adds steps per draw.
    SdlAppDef def;
    def.quietAfterSec = 0.5;
    SdlApp window(def);
    ASSERT_TRUE(window.isReady());
    ThinkingTableApp app;
    std::vector<double> clockTicks;
    struct Draw {
        double elapsed;
        double steps;
    };
    std::vector<Draw> draws;
    std::size_t touchedAt = 0;  // the draw after which the touch came
    window.setAfterFrame([&](uint64_t) {
        Director& director = Director::shared();
        if (draws.empty()) {
            director.runningScene()->schedule(
                "tick", [&](float) { clockTicks.push_back(director.elapsedSec()); }, 1.0f);
        }
        const double elapsed = director.elapsedSec();
        const double last = draws.empty() ? 0 : draws.back().elapsed;
        draws.push_back({elapsed, std::round((elapsed - last) / director.animationInterval())});
        if (touchedAt == 0 && elapsed >= 2.6) {
            touchedAt = draws.size();
            for (SDL_Event e : {mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100), mouseButton(SDL_MOUSEBUTTONUP, 100, 100)})
                SDL_PushEvent(&e);
        }
        if (elapsed >= 3.0) window.quit();
    });
    EXPECT_EQ(window.run(app), 0);
    const auto stepsBetween = [&](double from, double to) {
        std::vector<double> steps;
        for (const Draw& d : draws)
            if (d.elapsed > from && d.elapsed <= to) steps.push_back(d.steps);
        return steps;
    };
    const std::vector<double> quiet = stepsBetween(0.8, 2.6);
    ASSERT_FALSE(quiet.empty());
    // Three draws a second, the clock's second among them (its frame starts the next stride): strides of twenty.
    EXPECT_LE(quiet.size(), 10U) << "the quiet rate is three draws a second, not twelve";
    EXPECT_GE(*std::max_element(quiet.begin(), quiet.end()), 16.0);
    ASSERT_GT(touchedAt, 0U);
    const std::vector<double> afterTouch = stepsBetween(draws[touchedAt - 1].elapsed, 3.0);
    ASSERT_GE(afterTouch.size(), 2U);
    EXPECT_LE(afterTouch.front(), 2.0) << "a touch brings the next frame forward";
    EXPECT_LE(*std::max_element(afterTouch.begin() + 1, afterTouch.end()), 6.0)
        << "after a touch the idle rate is twelve draws a second again";
    // The slow drawing never moves a callback: the clock fires on its own second's frame.
    ASSERT_GE(clockTicks.size(), 2U);
    for (std::size_t i = 1; i < clockTicks.size(); ++i)
        EXPECT_NEAR(clockTicks[i] - clockTicks[i - 1], 1.0, 1e-6) << "tick " << i;
}

TEST(SdlApp, F11AndAltEnterSwitchDesktopFullscreenAndTheLetterBoxFollowsWithoutTheGameHearingThem) {
    SdlAppDef def;
    def.window.width = 1138;
    def.window.height = 1000;
    SdlApp window(def);
    ASSERT_TRUE(window.isReady());
    const std::vector<std::vector<SDL_Event>> script = {
        {key(SDL_KEYDOWN, SDLK_F11), key(SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1), key(SDL_KEYUP, SDLK_F11)},
        {key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), key(SDL_KEYUP, SDLK_RETURN)},
        {key(SDL_KEYDOWN, SDLK_RETURN)},  // Enter alone still reaches the game
    };
    std::vector<bool> fullscreen;
    std::vector<Size> frameSizes;
    window.setAfterFrame([&](uint64_t frames) {
        fullscreen.push_back(window.isFullscreen());
        frameSizes.push_back(Director::shared().frameSize());
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(window.device().renderer(), &w, &h);
        EXPECT_EQ(frameSizes.back(), (Size{static_cast<float>(w), static_cast<float>(h)}))
            << "the letter-box follows the renderer's size, frame " << frames;
        if (frames > script.size()) return window.quit();
        for (SDL_Event e : script[frames - 1]) SDL_PushEvent(&e);
    });
    RecordingApp app;
    EXPECT_EQ(window.run(app), 0);
    EXPECT_EQ(fullscreen, (std::vector<bool>{false, true, false, false})) << "one switch per press, held or not";
    ASSERT_EQ(frameSizes.size(), 4u);
    EXPECT_NE(frameSizes[1], frameSizes[0]) << "fullscreen has the display's size";
    EXPECT_EQ(app.events, (std::vector<std::string>{"Enter"})) << "no key of a switch, and no trip to the background";
}

}  // namespace

// What a failed comparison shows (found by argument lookup, so outside the unnamed namespace).
void PrintTo(const WindowGeometry& g, std::ostream* out) {
    *out << g.width << " x " << g.height;
    if (g.position) *out << " at " << g.position->x << ", " << g.position->y;
    *out << (g.maximised ? " maximised" : "") << (g.fullscreen ? " fullscreen" : "");
}

namespace {

// Hears the window's new shapes and where it came to rest.
class ShapeApp final : public Application {
public:
    bool launchFinished() override {
        Director::shared().setDesignResolution({1138, 640});
        Director::shared().runWithScene(Scene::create());
        return true;
    }
    void windowResized(Size frame) override { shapes.push_back(frame); }
    void windowGeometrySettled(const WindowGeometry& geometry) override { geometries.push_back(geometry); }
    std::vector<Size> shapes;
    std::vector<WindowGeometry> geometries;
};

// Runs a window at 1138 x 640 at (40, 30) through steps, each acting once the one before has had afterSec to settle.
struct WindowStep {
    double afterSec;
    std::function<void(SdlApp& window)> act;
};
void runWindowSteps(ShapeApp& app, const std::vector<WindowStep>& steps) {
    SdlAppDef def;
    def.window = WindowGeometry{1138, 640, ScreenPoint{40, 30}, false, false};
    SdlApp window(def);
    ASSERT_TRUE(window.isReady());
    std::size_t next = 0;
    uint64_t lastMs = SDL_GetTicks64();
    window.setAfterFrame([&](uint64_t) {
        if (next >= steps.size() || SDL_GetTicks64() - lastMs < steps[next].afterSec * 1000) return;
        steps[next++].act(window);
        lastMs = SDL_GetTicks64();
    });
    EXPECT_EQ(window.run(app), 0);
}

TEST(SdlApp, TellsTheAppOfANewShapeAndOfWhereTheWindowRestsOnceEachHasHeldStillAndOfWhereItIsAtTheEnd) {
    auto resizeTo = [](int w, int h) { return [w, h](SdlApp& window) { SDL_SetWindowSize(window.window(), w, h); }; };
    auto quit = [](SdlApp& window) { window.quit(); };
    const Size fullscreen{1024, 768};  // the dummy driver's one display
    const WindowGeometry resized{2000, 900, ScreenPoint{40, 30}, false, false};
    const struct {
        const char* what;
        std::vector<WindowStep> steps;
        std::vector<Size> shapes;
        std::vector<WindowGeometry> geometries;
    } cases[] = {
        {"resized, then fullscreen: each heard once it held still; fullscreen keeps the window's own size",
         {{0, resizeTo(2000, 900)}, {0.6, [](SdlApp& window) { window.setFullscreen(true); }}, {0.6, quit}},
         {{2000, 900}, fullscreen},
         {resized, WindowGeometry{2000, 900, ScreenPoint{40, 30}, false, true}}},
        {"closed at once after a resize: the shape never held, the end still tells where the window is",
         {{0, resizeTo(1500, 700)}, {0, quit}},
         {},
         {WindowGeometry{1500, 700, ScreenPoint{40, 30}, false, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShapeApp app;
        runWindowSteps(app, c.steps);
        EXPECT_EQ(app.shapes, c.shapes);
        EXPECT_EQ(app.geometries, c.geometries);
    }
}

TEST(SdlApp, ARememberedWindowOffEveryDisplayOpensOnOneWhenAskedTo) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept on the displays" : "as asked");
        SdlAppDef def;
        def.window = WindowGeometry{3000, 2000, ScreenPoint{5000, 4000}, false, false};
        def.keepOnDisplays = keep;
        SdlApp window(def);
        ASSERT_TRUE(window.isReady());
        SDL_Rect usable{};
        SDL_GetDisplayUsableBounds(0, &usable);
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(window.window(), &x, &y);
        SDL_GetWindowSize(window.window(), &w, &h);
        if (keep) {
            EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{usable.x, usable.y, usable.w, usable.h}));
        } else {
            EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{5000, 4000, 3000, 2000}));
        }
    }
}

// An X display with no window manager on it, from Xvfb with -displayfd (so
// it never takes a display number that is in use); not ready without Xvfb.
class BareXDisplay {
public:
    BareXDisplay(int width, int height) {
        int numbers[2];
        if (pipe(numbers) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(numbers[0]);
            const std::string fd = std::to_string(numbers[1]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(numbers[1]);
        pollfd ready{numbers[0], POLLIN, 0};
        char text[16] = {};
        for (size_t got = 0; got + 1 < sizeof text && poll(&ready, 1, 10000) > 0;) {
            const ssize_t n = read(numbers[0], text + got, 1);
            if (n <= 0 || text[got] == '\n') break;
            got += static_cast<size_t>(n);
        }
        close(numbers[0]);
        if (text[0] >= '0' && text[0] <= '9') display_ = ":" + std::string(text, std::strcspn(text, "\n"));
    }
    ~BareXDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    BareXDisplay(const BareXDisplay&) = delete;
    BareXDisplay& operator=(const BareXDisplay&) = delete;

    // ":N", or empty when Xvfb did not start.
    const std::string& name() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct SeenSize {
    int realW = 0, realH = 0, outputW = 0, outputH = 0, frameW = 0, frameH = 0;
};

// Opens the window on display, presses F11 twice and answers what each frame saw. It runs in a
// child process that ends with _exit: SDL's X11 start-up leaves allocations of the system's own
// libraries behind, which are none of this test's business.
std::vector<SeenSize> sizesOverTwoSwitches(const std::string& display) {
    int results[2];
    if (pipe(results) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(results[0]);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        std::vector<SeenSize> seen;
        {
            SdlApp window;
            if (!window.isReady()) _exit(1);
            window.setAfterFrame([&](uint64_t frames) {
                SeenSize now;
                realWindowSize(window.window(), now.realW, now.realH);
                SDL_GetRendererOutputSize(window.device().renderer(), &now.outputW, &now.outputH);
                now.frameW = static_cast<int>(Director::shared().frameSize().width);
                now.frameH = static_cast<int>(Director::shared().frameSize().height);
                seen.push_back(now);
                if (frames == 3) return window.quit();
                SDL_Event press = key(SDL_KEYDOWN, SDLK_F11);
                SDL_Event release = key(SDL_KEYUP, SDLK_F11);
                SDL_PushEvent(&press);
                SDL_PushEvent(&release);
            });
            RecordingApp app;
            window.run(app);
        }
        const auto bytes = static_cast<ssize_t>(seen.size() * sizeof(SeenSize));
        _exit(write(results[1], seen.data(), static_cast<size_t>(bytes)) == bytes ? 0 : 1);
    }
    close(results[1]);
    std::vector<SeenSize> seen;
    SeenSize one;
    while (read(results[0], &one, sizeof one) == static_cast<ssize_t>(sizeof one)) seen.push_back(one);
    close(results[0]);
    waitpid(child, nullptr, 0);
    return seen;
}

// With no window manager nothing carries out a fullscreen switch, yet SDL
// reports the size it asked for; the backend places the window itself, so
// the picture is drawn for the size the window really has, both ways.
TEST(SdlApp, WithoutAWindowManagerFullscreenStillDrawsForTheWindowsRealSize) {
    BareXDisplay x(1600, 900);
    if (x.name().empty()) GTEST_SKIP() << "no Xvfb here";
    const std::vector<SeenSize> seen = sizesOverTwoSwitches(x.name());
    ASSERT_EQ(seen.size(), 3u) << "the window did not run its three frames";
    const int expected[3][2] = {{1138, 640}, {1600, 900}, {1138, 640}};
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i == 1 ? "fullscreen" : "windowed");
        EXPECT_EQ(seen[i].realW, expected[i][0]);
        EXPECT_EQ(seen[i].realH, expected[i][1]);
        EXPECT_EQ(seen[i].outputW, seen[i].realW) << "the picture is drawn for another size than the window's";
        EXPECT_EQ(seen[i].outputH, seen[i].realH);
        EXPECT_EQ(seen[i].frameW, seen[i].realW) << "the letter-box is not the window's";
        EXPECT_EQ(seen[i].frameH, seen[i].realH);
    }
}

// The X servers' extensions say whether a GL could reach a GPU; only a server without direct rendering
// sends the window straight to the software renderer.
TEST(SdlApp, StartsTheInputMethodWithoutAComposeTableOnlyWhenNoTextIsTypedAndRestoresTheSetting) {
    // Programs the game starts later (a browser for a link) must see the player's own setting.
    struct Case {
        const char* setting;  // XCOMPOSEFILE before the window opens, null for unset
        bool readsTypedText;
    };
    for (const Case c : {Case{nullptr, false}, Case{nullptr, true}, Case{"/home/player/.XCompose", false}}) {
        SCOPED_TRACE(c.setting ? c.setting : "unset");
        if (c.setting) {
            setenv("XCOMPOSEFILE", c.setting, 1);
        } else {
            unsetenv("XCOMPOSEFILE");
        }
        SdlAppDef def;
        def.readsTypedText = c.readsTypedText;
        {
            SdlApp window(def);
            ASSERT_TRUE(window.isReady());
            const char* after = std::getenv("XCOMPOSEFILE");
            EXPECT_EQ(after ? std::string(after) : "unset", c.setting ? c.setting : "unset");
        }
    }
    unsetenv("XCOMPOSEFILE");
}

TEST(DirectRendering, OnlyADisplayWithoutDri2Dri3OrNvidiasGlxIsTakenAsCpuOnly) {
    struct Case {
        const char* what;
        std::vector<std::string> extensions;
        GpuReach expected;
    };
    const std::vector<std::string> xvfb = {"BIG-REQUESTS", "Composite", "GLX",    "MIT-SHM",         "Present",
                                           "RANDR",        "RENDER",    "XFIXES", "XInputExtension", "XKEYBOARD"};
    auto with = [&](const char* extra) {
        std::vector<std::string> names = xvfb;
        names.emplace_back(extra);
        return names;
    };
    const Case cases[] = {
        {"Xvfb: GLX but no direct rendering", xvfb, GpuReach::CpuOnly},
        {"a Mesa desktop with DRI3", with("DRI3"), GpuReach::Possible},
        {"an older Mesa desktop with DRI2 only", with("DRI2"), GpuReach::Possible},
        {"NVIDIA's own driver", with("NV-GLX"), GpuReach::Possible},
        {"a name that only starts like one", with("DRI3-EXTRA"), GpuReach::CpuOnly},
        {"no extensions at all", {}, GpuReach::CpuOnly},
    };
    for (const Case& c : cases) EXPECT_EQ(gpuReachFromExtensions(c.extensions), c.expected) << c.what;
}

// Whether a GL library is mapped into this process.
bool glIsLoaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/libGL") != std::string::npos) return true;
    return false;
}

// Under Xvfb the window draws with the software renderer from the start: no GL library is loaded only to
// be found drawing on the CPU (it costs a tenth of a second of the launch). In a child process, as above.
TEST(SdlApp, OnADisplayWithoutDirectRenderingTheWindowNeverLoadsGl) {
    BareXDisplay x(1280, 720);
    if (x.name().empty()) GTEST_SKIP() << "no Xvfb here";
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", x.name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("SDL_RENDER_DRIVER");
        int code = 3;
        {
            SdlApp window;
            if (window.isReady()) code = (window.device().isSoftware() ? 0 : 1) | (glIsLoaded() ? 2 : 0);
        }
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    ASSERT_NE(code, 3) << "the window did not open";
    EXPECT_EQ(code & 1, 0) << "the window does not draw with the software renderer";
    EXPECT_EQ(code & 2, 0) << "a GL library was loaded";
}

}  // namespace
}  // namespace tolvane

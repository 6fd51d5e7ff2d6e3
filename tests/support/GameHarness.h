#pragma once
// The game launched headless on the built content, as the host launches it:
// an in-memory profile and the recording audio player installed, the local
// outside services (ready, clips and interstitials of no length), the virtual
// clock at a chosen second and time zone, then TolvaneApp with the start
// screen or straight into the table. Tests fill the profile before launch()
// and read it, the audio calls and the scene after; tap() presses a real
// button where a player's mouse would.
#include <cstdint>
#include <optional>

#include "app/TolvaneApp.h"
#include "audio/SharedAudio.h"
#include "base/KeyValueStore.h"
#include "headless/HeadlessRunner.h"
#include "plugins/LocalServices.h"
#include "profile/UserData1.h"
#include "scene/Director.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"
#include "ui/ShownScreens.h"
#include "widgets/Button.h"

using namespace tolvane::game;

namespace tolvane::testing {

// 2023-11-14 22:13:20 UTC, a Tuesday; with kChinaOffsetSec it is 06:13:20 the next morning.
inline constexpr int64_t kSomeMorning = 1700000000;
inline constexpr int kChinaOffsetSec = 8 * 3600;
// Monday 2027-01-04 10:00:00 UTC, the autoplay's default start.
inline constexpr int64_t kAutoplayStart = 1799056800;

struct GameDef {
    int64_t startSeconds = kSomeMorning;
    int utcOffsetSec = kChinaOffsetSec;
    TolvaneAppDef::FirstScene firstScene = TolvaneAppDef::FirstScene::Start;
    long seed = 7;
    int frameWidth = 1138, frameHeight = 640;
    bool skipIdleFrames = false;
    // Draw every frame that runs (so pictures decode their pixels), as a window would.
    bool drawEveryFrame = false;
    bool streamPictures = false;
    // Draw on a hidden window with a window's device (HeadlessDef::frameOnWindow).
    bool frameOnWindow = false;
    // Compare every partial redraw with a whole one (HeadlessDef::checkRedraws).
    bool checkRedraws = false;
    // The profile to play on (a test's SqliteStore, say); null plays on the harness's in-memory store.
    KeyValueStore* profile = nullptr;
    // The balance the run starts with, as --coins gives it (TolvaneAppDef::startCoins).
    std::optional<int> startCoins = std::nullopt;
    // The language of the run, as --lang gives it (TolvaneAppDef::language).
    std::optional<Language> language = std::nullopt;
    LocalServicesDef services = [] {
        LocalServicesDef def;
        def.clipSec = 0;
        def.interstitialCloseSec = 0;
        return def;
    }();
};

inline HeadlessDef headlessDefOf(const GameDef& def) {
    HeadlessDef headless;
    headless.startSeconds = def.startSeconds;
    headless.utcOffsetSec = def.utcOffsetSec;
    headless.frameWidth = def.frameWidth;
    headless.frameHeight = def.frameHeight;
    headless.skipIdleFrames = def.skipIdleFrames;
    headless.drawEveryFrame = def.drawEveryFrame;
    headless.streamPictures = def.streamPictures;
    headless.frameOnWindow = def.frameOnWindow;
    headless.checkRedraws = def.checkRedraws;
    return headless;
}

inline TolvaneAppDef appDefOf(const GameDef& def) {
    TolvaneAppDef app;
    app.contentRoot = TOLVANE_BUILT_ASSETS;
    app.seed = def.seed;
    app.firstScene = def.firstScene;
    app.startCoins = def.startCoins;
    app.language = def.language;
    return app;
}

class GameHarness {
public:
    explicit GameHarness(const GameDef& def = {}) : runner(headlessDefOf(def)), app(appDefOf(def)) {
        installSharedStore(def.profile ? def.profile : &store);
        installSharedAudio(&runner.audio());
        installLocalServices(def.services);
        UserData1::reset();
    }
    ~GameHarness() {
        Director::shared().reset();
        removeLocalServices();
        UserData1::reset();
        installSharedAudio(nullptr);
        installSharedStore(nullptr);
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Launches the game and runs one frame, so the first scene has entered.
    bool launch() {
        if (!runner.isReady() || !runner.launch(app)) return false;
        runner.step();
        return true;
    }

    // The live table (null when none).
    GameMain* table() const { return shownScreen<GameMain>(); }
    // Taps the middle of a button as the mouse would; false when it is missing or cannot take it.
    bool tap(Button* button) {
        if (!button || !button->isEnabled()) return false;
        const Size size = button->contentSize();
        const Vec2 at = button->convertToWorldSpace(Vec2{size.width / 2, size.height / 2});
        runner.tap(at.x, at.y);
        return true;
    }

    MemoryStore store;  // the profile unless GameDef::profile names another
    HeadlessRunner runner;
    TolvaneApp app;
};

}  // namespace tolvane::testing

#pragma once
// The game launched headless on the built content, as the host launches it:
// an in-memory profile and the recording audio player installed, the virtual
// clock at a chosen second and time zone, then TolvaneApp. Tests fill the
// profile before launch() and read it, the audio calls and the scene after.
#include <cstdint>

#include "app/TolvaneApp.h"
#include "audio/SharedAudio.h"
#include "base/KeyValueStore.h"
#include "headless/HeadlessRunner.h"
#include "profile/UserData1.h"
#include "store/SharedStore.h"

namespace tolvane::testing {

// 2023-11-14 22:13:20 UTC, a Tuesday; with kChinaOffsetSec it is 06:13:20 the next morning.
inline constexpr int64_t kSomeMorning = 1700000000;
inline constexpr int kChinaOffsetSec = 8 * 3600;

struct ShellDef {
    int64_t startSeconds = kSomeMorning;
    int utcOffsetSec = kChinaOffsetSec;
    TolvaneAppDef::FirstScene firstScene = TolvaneAppDef::FirstScene::Start;
};

inline HeadlessDef headlessDefOf(const ShellDef& def) {
    HeadlessDef headless;
    headless.startSeconds = def.startSeconds;
    headless.utcOffsetSec = def.utcOffsetSec;
    return headless;
}

inline TolvaneAppDef appDefOf(const ShellDef& def) {
    TolvaneAppDef app;
    app.contentRoot = TOLVANE_BUILT_ASSETS;
    app.seed = 7;
    app.firstScene = def.firstScene;
    return app;
}

class ShellHarness {
public:
    explicit ShellHarness(const ShellDef& def = {}) : runner(headlessDefOf(def)), app(appDefOf(def)) {
        installSharedStore(&store);
        installSharedAudio(&runner.audio());
        UserData1::reset();
    }
    ~ShellHarness() {
        UserData1::reset();
        installSharedAudio(nullptr);
        installSharedStore(nullptr);
    }
    ShellHarness(const ShellHarness&) = delete;
    ShellHarness& operator=(const ShellHarness&) = delete;

    // Launches the game and runs one frame, so the first scene has entered.
    bool launch() {
        if (!runner.isReady() || !runner.launch(app)) return false;
        runner.step();
        return true;
    }

    MemoryStore store;
    HeadlessRunner runner;
    TolvaneApp app;
};

}  // namespace tolvane::testing

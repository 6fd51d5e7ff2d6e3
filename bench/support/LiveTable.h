#pragma once
// What the benchmarks that measure a live table share: the profile, the silent
// audio player and the local services installed as the host installs them, the
// application's definition with the built content, and the moment the autoplay
// has brought the table to the human's first turn in play (when it steps aside
// and the table stands as a player sees it while thinking).
#include "app/TolvaneApp.h"
#include "audio/SharedAudio.h"
#include "base/KeyValueStore.h"
#include "dialogs/GameLogin.h"
#include "plugins/LocalServices.h"
#include "profile/UserData1.h"
#include "scene/Director.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"

namespace tolvane::bench {

// Installs an in-memory profile, audio and the local services (clips and interstitials that end at
// once) for its lifetime.
class LiveTableSetup {
public:
    explicit LiveTableSetup(AudioEngine& audio) {
        installSharedStore(&store_);
        installSharedAudio(&audio);
        LocalServicesDef services;
        services.clipSec = 0;
        services.interstitialCloseSec = 0;
        installLocalServices(services);
        game::UserData1::reset();
    }
    ~LiveTableSetup() {
        Director::shared().reset();
        removeLocalServices();
        game::UserData1::reset();
        installSharedAudio(nullptr);
        installSharedStore(nullptr);
    }
    LiveTableSetup(const LiveTableSetup&) = delete;
    LiveTableSetup& operator=(const LiveTableSetup&) = delete;

    // The application on the built content tree, seed 1.
    static game::TolvaneAppDef app(const char* contentRoot) {
        game::TolvaneAppDef def;
        def.contentRoot = contentRoot;
        def.seed = 1;
        return def;
    }

private:
    MemoryStore store_;
};

// True once table shows a round in play whose turn is the human's, with no scene change or wheel over it.
inline bool isHumansTurnInPlay(const game::GameMain* table) {
    // A fresh table reads as in play (state 0, seat 0) before its first deal; the landlord says it is.
    return table && table->isRunning() && !Director::shared().isInTransition() && !game::GameLogin::shown() &&
           table->round().isLandlordDecided() && table->gameState() == game::GameMain::STATE_PLAYING &&
           table->round().seatToAct() == 0;
}

}  // namespace tolvane::bench

// The daily login check of the table's entry: the new-day test, the
// consecutive-day count and the offer of the login layer.
//
// Days are counted from a stored reference time, "datetime", set to the
// moment of the offer minus the local hours of that moment (so it keeps the
// minutes and seconds). A new day is more than 86 400 s after it; less than
// 172 800 s keeps the streak going, more restarts it. A clock that went
// backwards gives a negative gap, so nothing is offered until the clock has
// passed the old reference time by a day again; the stored values are left
// alone, a wrong clock cannot cost the player the streak.
//
// Stale flags: "qiandao" says the automatically shown layer is open, and the
// table's entry starts no round while it is set. A process that ended with
// the layer open leaves it set for good, and every later table would sit
// still with nothing telling the player why. So an entry that does not show
// the layer clears both flags first and the round starts as usual.
#include "base/Clock.h"
#include "base/Log.h"
#include "dialogs/GameLogin.h"
#include "profile/ProfileKeys.h"
#include "services/OrvoTools.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"
#include "ui/TableNodes.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

constexpr double kDaySec = 86400;
constexpr double kTwoDaysSec = 172800;
constexpr int kLongestStreak = 20;

void clearStaleLoginFlags(KeyValueStore& store) {
    if (!store.getBool(keys::loginOpen, false) && !store.getBool(keys::loginOpenStartsRound, false)) return;
    log("login: the reward layer was left open by an earlier run; its flags are cleared so the round starts");
    store.setBool(keys::loginOpen, false);
    store.setBool(keys::loginOpenStartsRound, false);
}

}  // namespace

void GameMain::_logicShow() {
    KeyValueStore& store = sharedStore();
    const int64_t now = clock::nowSeconds();
    int n = store.getInt(keys::loginStreak, 1);
    const double gapSec = static_cast<double>(now) - store.getDouble(keys::loginStamp, 0);
    if (gapSec <= kDaySec || !store.getBool(keys::loginReceived, true)) {
        clearStaleLoginFlags(store);
        return;
    }
    store.setBool(keys::loginReceived, false);

    if (gapSec < kTwoDaysSec) {
        ++n;
    } else if (gapSec > kTwoDaysSec) {
        n = 1;
    }
    // Day 21 starts again at 1; so does a value no run of ours could have stored.
    if (n < 1 || n > kLongestStreak) n = 1;
    store.setInt(keys::loginStreak, n);
    store.setDouble(keys::loginStamp, static_cast<double>(now - int64_t{clock::localTimeOf(now).hour} * 3600));

    auto layer = GameLogin::create();
    if (!layer) {
        // Broken content: better a round without the reward than a table frozen behind nothing.
        log("login: the reward layer could not be built; the round starts without it");
        return;
    }
    OrvoTools::hideBannerView();
    pause();
    store.setBool(keys::loginOpen, true);
    store.setBool(keys::loginOpenStartsRound, true);
    layer->startRound = [this] { startRound(); };
    popIn(*layer);
    addChild(std::move(layer), table_nodes::kOverlayZ);
}

}  // namespace tolvane::game

/*
 * Writes a reward's stamp, coins and cooldown first and emits videoRewarded last, so a screen that
 * hears the signal finds all of them in place.
 */
#include "services/VideoReward.h"

#include <cstdint>

#include "base/Clock.h"
#include "profile/ProfileKeys.h"
#include "profile/UserData1.h"
#include "services/ServiceEvents.h"
#include "store/SharedStore.h"

namespace tolvane::game {

using tolvane::sharedStore;

double VideoReward::dayStampNow() {
    const tolvane::WallTime now = tolvane::clock::now();
    const tolvane::LocalTime local = tolvane::clock::localTimeOf(now.seconds);
    // At 14:05:37 this takes off 14 * 3600 + 5 * 60 = 50 700 s and leaves 00:00:37, because the
    // seconds are not subtracted.
    return static_cast<double>(now.seconds - (local.hour * 3600 + local.minute * 60));
}

void VideoReward::pay(const std::string& name) {
    if (name == "FiveVideo") {
        sharedStore().setDouble(keys::fiveVideoStamp, dayStampNow());
        UserData1::shared()->addCoin(kCoins, CoinSource::Reward);
        const tolvane::WallTime now = tolvane::clock::now();
        const uint32_t deadline =
            static_cast<uint32_t>(now.seconds * 1000 + now.microseconds / 1000) + static_cast<uint32_t>(kCooldownMs);
        // From 2^31 up the deadline is stored as a negative int; casting it back to uint32_t gives
        // the same deadline.
        sharedStore().setInt(keys::cooldownDeadline, static_cast<int32_t>(deadline));
        sharedStore().setBool(keys::cooldownRunning, true);
    } else if (name == "ThreeVideo") {
        sharedStore().setDouble(keys::threeVideoStamp, dayStampNow());
        UserData1::shared()->addCoin(kCoins, CoinSource::Reward);
    } else {
        return;
    }
    serviceEvents().videoRewarded.emit(name);
}

void VideoReward::removeTouchShield() { serviceEvents().adShown.emit(); }

}  // namespace tolvane::game

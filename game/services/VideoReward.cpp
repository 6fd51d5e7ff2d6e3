/*
 * Turns a finished video's name into coins plus the bookkeeping that goes with it, then signals
 * the screens. The profile is credited before the signal, so a listener reads the new balance.
 */
#include "services/VideoReward.h"

#include <cstdint>

#include "base/Clock.h"
#include "profile/Allowances.h"
#include "profile/DayClock.h"
#include "profile/ProfileKeys.h"
#include "profile/UserData1.h"
#include "services/ServiceEvents.h"
#include "store/SharedStore.h"

namespace tolvane::game {

using tolvane::sharedStore;

void VideoReward::pay(const std::string& name) {
    const tolvane::WallTime now = tolvane::clock::now();
    if (name == "FiveVideo") {
        // Unsigned arithmetic makes the wrap well defined, and a deadline past the signed range is
        // stored negative: second 1 700 000 000 leaves 3 487 918 080 ms, the cooldown makes it 3
        // 489 718 080, kept as -805 249 216.
        const uint32_t deadline = static_cast<uint32_t>(now.seconds * 1000 + now.microseconds / 1000) +
                                  static_cast<uint32_t>(allowances::kFreeVideoCooldownMs);
        UserData1::shared()->addCoin(allowances::kVideoCoins, CoinSource::Reward,
                                     {{keys::fiveVideoStamp, DayClock::videoDayStamp(now.seconds)},
                                      {keys::cooldownDeadline, static_cast<int32_t>(deadline)},
                                      {keys::cooldownRunning, true}});
    } else if (name == "ThreeVideo") {
        UserData1::shared()->addCoin(allowances::kVideoCoins, CoinSource::Reward,
                                     {{keys::threeVideoStamp, DayClock::videoDayStamp(now.seconds)}});
    } else {
        // Leaves before the signal, so an unknown name reaches no screen.
        return;
    }
    serviceEvents().videoRewarded.emit(name);
}

void VideoReward::removeTouchShield() { serviceEvents().adShown.emit(); }

}  // namespace tolvane::game

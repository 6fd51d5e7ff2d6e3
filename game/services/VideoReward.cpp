#include "services/VideoReward.h"

#include <cstdint>

#include "base/Clock.h"
#include "dialogs/DialogSucceed.h"
#include "profile/ProfileKeys.h"
#include "profile/UserData1.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"
#include "table/TableNodes.h"
#include "widgets/Button.h"

using tolvane::sharedStore;

namespace {

constexpr int kLastCooledVideo = 5;  // the fifth free video of a day starts no cooldown display

void grant(GameMain* table) {
    if (table) {
        table->goldAnimation1(VideoReward::kCoins);
    } else {
        UserData1::shared()->addCoin(VideoReward::kCoins, CoinSource::Reward);
    }
}

}  // namespace

double VideoReward::dayStampNow() {
    const tolvane::WallTime now = tolvane::clock::now();
    const tolvane::LocalTime local = tolvane::clock::localTimeOf(now.seconds);
    return static_cast<double>(now.seconds - (local.hour * 3600 + local.minute * 60));
}

void VideoReward::pay(const std::string& name) {
    GameMain* table = GameMain::shareGameMain();
    if (name == "FiveVideo") {
        sharedStore().setDouble(keys::fiveVideoStamp, dayStampNow());
        grant(table);
        const tolvane::WallTime now = tolvane::clock::now();
        const uint32_t deadline =
            static_cast<uint32_t>(now.seconds * 1000 + now.microseconds / 1000) + static_cast<uint32_t>(kCooldownMs);
        sharedStore().setInt(keys::cooldownDeadline, static_cast<int32_t>(deadline));
        sharedStore().setBool(keys::cooldownRunning, true);
        tolvane::Button* button = table ? table->freeCoinButton() : nullptr;
        if (table && sharedStore().getInt(keys::fiveVideo, 1) <= kLastCooledVideo) {
            table->startCooldownDisplay();
            if (button) button->setEnabled(false);
        }
        if (button) button->stopAllActions();
    } else if (name == "ThreeVideo") {
        sharedStore().setDouble(keys::threeVideoStamp, dayStampNow());
        grant(table);
    }
}

void VideoReward::removeTouchShield() {
    if (GameMain* table = GameMain::shareGameMain()) {
        if (table->getChildByName(table_nodes::kVideoShield)) table->removeChildByName(table_nodes::kVideoShield);
    }
    if (DialogSucceed* dialog = DialogSucceed::shared()) {
        if (dialog->getChildByName(table_nodes::kVideoShield)) dialog->removeChildByName(table_nodes::kVideoShield);
    }
}

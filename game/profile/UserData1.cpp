#include "profile/UserData1.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "dialogs/GameShop.h"
#include "journal/RoundJournal.h"
#include "profile/ProfileKeys.h"
#include "store/SharedStore.h"
#include "table/GameMain.h"
#include "table/TableNodes.h"
#include "widgets/LayoutLoader.h"
#include "widgets/TextAtlas.h"

using namespace tolvane;

namespace {

std::unique_ptr<UserData1>& instance() {
    static std::unique_ptr<UserData1> holder;
    return holder;
}

const char* journalName(CoinSource source) {
    switch (source) {
        case CoinSource::Round: return "round";
        case CoinSource::Reward: return "reward";
        case CoinSource::Purchase: return "purchase";
        case CoinSource::Wheel: return "wheel";
    }
    return "round";
}

void showBalance(Node* screen, const char* barName, int coins) {
    if (!screen) return;
    Node* bar = screen->getChildByName(barName);
    if (auto* label = bar ? findByName<TextAtlas>(bar, table_nodes::kBalanceLabel) : nullptr) {
        label->setString(std::to_string(coins));
    }
}

}  // namespace

UserData1::UserData1() : coin_(std::max(0, sharedStore().getInt(keys::coinCount, 200))) {}

UserData1* UserData1::shared() {
    auto& holder = instance();
    if (!holder) holder.reset(new UserData1());
    return holder.get();
}

void UserData1::reset() { instance().reset(); }

int UserData1::saturatedSum(int64_t balance, int64_t change) {
    const int64_t sum = balance + change;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

void UserData1::addCoin(int amount, CoinSource source) { store(saturatedSum(coin_, amount), source); }
void UserData1::cloCoin(int amount, CoinSource source) { store(saturatedSum(coin_, -int64_t{amount}), source); }
void UserData1::setCoin(int coins, CoinSource source) { store(std::max(0, coins), source); }

void UserData1::store(int coins, CoinSource source) {
    const bool changed = coins != coin_;
    coin_ = coins;
    sharedStore().setInt(keys::coinCount, coin_);
    showBalance(GameMain::shareGameMain(), table_nodes::kBottomBarLayout, coin_);
    showBalance(GameShop::shared(), "GameShop_0", coin_);
    if (changed) RoundJournal::coins(coin_, journalName(source));
}

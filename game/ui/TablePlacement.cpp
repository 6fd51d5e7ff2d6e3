#include "ui/TablePlacement.h"

#include <initializer_list>

#include "ui/TableNodes.h"

namespace tolvane::game {

using namespace table_nodes;

namespace table_layout {

namespace {

// The width the layouts were drawn for.
constexpr float kLayoutWidth = 1138;

// Moves the named children of layout together, so that `lead` lands on worldTarget.
void moveGroup(tolvane::Node& layout, std::initializer_list<const char*> names, const char* lead, Vec2 worldTarget) {
    tolvane::Node* leader = layout.getChildByName(lead);
    if (!leader) return;
    const Vec2 delta = layout.convertToNodeSpace(worldTarget) - leader->position();
    for (const char* name : names) {
        if (tolvane::Node* node = layout.getChildByName(name)) node->setPosition(node->position() + delta);
    }
}

}  // namespace

void placeSeats(tolvane::Node& seats, const View& v) {
    moveGroup(seats, {"Seat_1_Plate", kSeat1AvatarMan, kSeat1AvatarWoman, kSeat1CardCount}, kSeat1AvatarMan,
              avatarCentre(v, 1));
    moveGroup(seats, {"Seat_2_Plate", kSeat2AvatarMan, kSeat2AvatarWoman, kSeat2CardCount}, kSeat2AvatarMan,
              avatarCentre(v, 2));
    moveGroup(seats, {"Seat_0_Avatar"}, "Seat_0_Avatar", avatarCentre(v, 0));
}

void placeBottomBar(tolvane::Node& bar, const View& v) {
    if (tolvane::Node* coin = bar.getChildByName(kBalanceCoin)) {
        const Vec2 coinWorld = bar.convertToWorldSpace(coin->position());
        moveGroup(bar, {kBalanceCoin, kBalanceLabel, kAddCoinsButton}, kBalanceCoin, {coinTarget(v).x, coinWorld.y});
    }
    const float extra = static_cast<float>(v.W - v.X) - kLayoutWidth;
    if (extra <= 0) return;
    for (const char* name : {kCounterButton, kDailyButton, kShopButton, kLeaderboardButton, kSettingsButton}) {
        if (tolvane::Node* button = bar.getChildByName(name))
            button->setPosition(button->position() + Vec2{extra / 2, 0});
    }
    // The bar's picture is drawn wide enough for the widest window (32:9); centred, it needs no stretching.
}

void placeStatusCorner(tolvane::Node& status, const View& v) {
    moveGroup(status, {kFreeCoinButton, kCooldownText, kNewBadge}, kFreeCoinButton, freeCoinButton(v));
}

}  // namespace table_layout

}  // namespace tolvane::game

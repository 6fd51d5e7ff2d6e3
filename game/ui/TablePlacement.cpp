/*
 * Shifts groups of a layout's children to the points TableLayout computes for a view, keeping the
 * spacing inside each group. Homes must be captured before the first placement; each later one
 * starts from them, so repeated calls don't add up. Targets are window points, converted through
 * the layout's current transform, so the layout itself must be positioned first.
 */
#include "ui/TablePlacement.h"

#include <algorithm>
#include <initializer_list>

#include "ui/TableNodes.h"

namespace tolvane::game {

using namespace table_nodes;

namespace table_layout {

namespace {

// The width the layouts were drawn for.
constexpr float kLayoutWidth = 1138;

// Moves the named children of layout together from their homes, so that `lead` lands on worldTarget.
void moveGroup(tolvane::Node& layout, const LayoutHomes& homes, std::initializer_list<const char*> names,
               const char* lead, Vec2 worldTarget) {
    // Without the lead there is no offset to measure, so the whole group stays put; any other
    // missing name is just skipped.
    tolvane::Node* leader = layout.getChildByName(lead);
    if (!leader) return;
    const Vec2 delta = layout.convertToNodeSpace(worldTarget) - homes.of(*leader);
    for (const char* name : names) {
        if (tolvane::Node* node = layout.getChildByName(name)) node->setPosition(homes.of(*node) + delta);
    }
}

}  // namespace

LayoutHomes::LayoutHomes(const tolvane::Node& layout) {
    for (const auto& child : layout.children()) homes_.emplace_back(child.get(), child->position());
}

Vec2 LayoutHomes::of(const tolvane::Node& child) const {
    // Matches by address alone, so the homes serve only the layout instance they were read from.
    const auto found =
        std::find_if(homes_.begin(), homes_.end(), [&](const auto& home) { return home.first == &child; });
    return found == homes_.end() ? child.position() : found->second;
}

void placeSeats(tolvane::Node& seats, const LayoutHomes& homes, const View& v) {
    moveGroup(seats, homes, {"Seat_1_Plate", kSeat1AvatarMan, kSeat1AvatarWoman, kSeat1CardCount}, kSeat1AvatarMan,
              avatarCentre(v, 1));
    moveGroup(seats, homes, {"Seat_2_Plate", kSeat2AvatarMan, kSeat2AvatarWoman, kSeat2CardCount}, kSeat2AvatarMan,
              avatarCentre(v, 2));
    moveGroup(seats, homes, {"Seat_0_Avatar"}, "Seat_0_Avatar", avatarCentre(v, 0));
}

void placeBottomBar(tolvane::Node& bar, const LayoutHomes& homes, const View& v) {
    if (tolvane::Node* coin = bar.getChildByName(kBalanceCoin)) {
        // The coin's own home height goes back in as the target's y, so the group moves only
        // sideways.
        const Vec2 coinWorld = bar.convertToWorldSpace(homes.of(*coin));
        moveGroup(bar, homes, {kBalanceCoin, kBalanceLabel, kAddCoinsButton}, kBalanceCoin,
                  {coinTarget(v).x, coinWorld.y});
    }
    // Half the extra width: at W = 1366 and X = 0, extra is 228 and the buttons move 114 right. At
    // 1138 or less they stay home.
    const float extra = std::max(0.0f, static_cast<float>(v.W - v.X) - kLayoutWidth);
    for (const char* name : {kCounterButton, kDailyButton, kShopButton, kLeaderboardButton, kSettingsButton}) {
        if (tolvane::Node* button = bar.getChildByName(name))
            button->setPosition(homes.of(*button) + Vec2{extra / 2, 0});
    }
    // The bar's picture is drawn wide enough for the widest window (32:9); centred, it needs no stretching.
}

void placeStatusCorner(tolvane::Node& status, const LayoutHomes& homes, const View& v) {
    moveGroup(status, homes, {kFreeCoinButton, kCooldownText, kNewBadge}, kFreeCoinButton, freeCoinButton(v));
}

void placeWithView(tolvane::Node& node, std::function<void(tolvane::Node& node, const View& v)> place) {
    // The view is read on each call, not captured, so a resize places by the new shape.
    node.setWindowPlacement([place = std::move(place)](tolvane::Node& placed) { place(placed, currentView()); });
}

}  // namespace table_layout

}  // namespace tolvane::game

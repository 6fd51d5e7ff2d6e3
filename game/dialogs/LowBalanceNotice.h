#pragma once
// The low-balance notice: a shade and a panel offering the coin shop, a
// rewarded video ("ThreeVideo", at most 3 a day) and a close button. The
// table shows it instead of dealing; the result dialog shows it when continue
// finds fewer than 200 coins. The two owners differ in what closing does and
// in what the video pauses, so they pass those in.
#include <functional>

#include "dialogs/GameShop.h"
#include "scene/Node.h"

namespace tolvane::game {

namespace low_balance {

inline constexpr const char* kShadeName = "LowBalanceShade";
inline constexpr const char* kPanelName = "LowBalance";

struct NoticeDef {
    tolvane::Node* owner = nullptr;       // the table or the result dialog
    std::function<void()> pauseForVideo;  // before the video is asked for
    std::function<void()> afterClose;     // after the shade and panel are removed
    bool pauseBeforeCounting = false;     // the dialog pauses even when the day's videos are used up
    ShopTiles shopTiles;                  // what the shop it opens offers
};

// Adds the shade and the panel to def.owner at z 5; resets the day's count on a new day.
void show(const NoticeDef& def);
// The notice's panel that owner shows, or null. Panels are remembered as they are shown, so
// this is cheap enough to ask after every frame (no search of owner's children by name).
tolvane::Node* panelOn(const tolvane::Node& owner);
// True when owner shows the notice's panel.
bool isShownOn(const tolvane::Node& owner);
// Removes the shade and the panel from owner; true when the panel was there.
bool removeFrom(tolvane::Node& owner);

}  // namespace low_balance

}  // namespace tolvane::game

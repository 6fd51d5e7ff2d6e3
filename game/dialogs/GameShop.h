#pragma once
// The coin shop: a modal panel with the balance and three tiles that each
// open a way to coins (the daily wheel, the free-coin video, the login
// calendar), opened over the table or the result dialog; closing it resumes
// the screen beneath. Its label follows the profile's balance while the shop
// is shown.
//
// The shop knows no other screen: what a tile opens is its opener's, handed
// in as ShopTiles. A tile that cannot open its way now says why in a toast
// on the shop, which stays open.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/LayerBase.h"

namespace tolvane::game {

class GameShop;

// What the tiles open. Each is handed the shop and either opens what it names (closing the shop
// when it must) and answers "", or answers why it cannot now, which the shop shows as a toast.
struct ShopTiles {
    using Open = std::function<std::string(GameShop& shop)>;
    Open wheel;      // 每日转盘: today's wheel
    Open freeCoins;  // 免费金币: the free-coin video
    Open loginDays;  // 连续登录: the login calendar
};

class GameShop : public LayerBase {
public:
    GameShop();
    ~GameShop() override;

    // A new coin shop (the shared one from now on) whose tiles open what tiles say, or null.
    static std::shared_ptr<GameShop> create(ShopTiles tiles = {});
    bool init(ShopTiles tiles);
    void onEnter() override;
    void onExit() override;

private:
    void showBalance();
    // Runs a tile's way to coins and shows why not when it answers so.
    void openTile(const ShopTiles::Open& open);
    ShopTiles tiles_;
    uint64_t balanceListener_ = 0;
};

}  // namespace tolvane::game

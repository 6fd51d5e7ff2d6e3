#pragma once
// The coin shop: a modal panel with the balance, opened over the table or
// the result dialog; closing it resumes the screen beneath. Its label follows
// the profile's balance while the shop is shown.
#include <cstdint>
#include <memory>

#include "ui/LayerBase.h"

namespace tolvane::game {

class GameShop : public LayerBase {
public:
    GameShop();
    ~GameShop() override;

    // A new coin shop (the shared one from now on), or null.
    static std::shared_ptr<GameShop> create();
    bool init();
    void onEnter() override;
    void onExit() override;

private:
    void showBalance();
    uint64_t balanceListener_ = 0;
};

}  // namespace tolvane::game

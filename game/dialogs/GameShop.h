#pragma once
// The coin shop: a modal panel with the balance, opened over the table or
// the result dialog; closing it resumes the screen beneath.
#include <memory>

#include "ui/LayerBase.h"

class GameShop : public LayerBase {
public:
    GameShop();
    ~GameShop() override;

    // A new coin shop (the shared one from now on), or null.
    static std::shared_ptr<GameShop> create();
    bool init();
    // The open coin shop, or null.
    static GameShop* shared();
};

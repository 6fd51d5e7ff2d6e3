#pragma once
// The coin shower that pays a reward: five coins rise from the middle of the
// window one after another and jump to the balance in the bottom-left corner;
// the first to land plays "goldDown", the fifth pays. A transparent shield
// keeps touches off the screen beneath while they fly.
//
// Paying happens exactly once: when the fifth coin lands, or at once when the
// shower goes first (its screen is left, the window closed), so coins shown
// to a player are never lost however fast the player moves on. What should
// only follow a real landing (a round dealt, a button enabled) is a separate
// callback.
#include <functional>
#include <memory>

#include "scene/Node.h"

namespace tolvane::game {

class CoinShower : public tolvane::Node {
public:
    // Starts a shower on owner (a full-window layer) at z. pay must not reach into owner: it may run
    // while owner is being destroyed. landed runs after pay, only when the fifth coin lands.
    static std::shared_ptr<CoinShower> start(tolvane::Node& owner, int z, std::function<void()> pay,
                                             std::function<void()> landed = {});
    ~CoinShower() override;

    // Pays now if the coins have not landed yet; the coins fly on for the look.
    void payNow();
    // True once paid.
    bool isPaid() const { return paid_; }

private:
    void build();
    void land();

    std::function<void()> pay_;
    std::function<void()> landed_;
    bool paid_ = false;
};

}  // namespace tolvane::game

#pragma once
// The daily login reward: a prize wheel and the consecutive-day bonus,
// offered on a new day's first table entry and reopened from the table's
// daily button.
//
// What the layer shows follows the stored keys, so a layer reopened later
// (or after a restart) picks up where the last one stopped:
//
//   offered    "Receive" false                          days panel, spin enabled
//   spun       "Receive" true, "rreceiveuccess" false   result panel, collect enabled
//   collected  "Receive" true, "rreceiveuccess" true    days panel, spin disabled
//
// Two short-lived states sit between them: the wheel turning (4 s) and the
// coins flying (about 1.3 s); the close button is disabled during both, so
// the layer cannot go while it still owes a result or coins.
//
// The new-day test that offers the layer is the table's (GameMain::_logicShow).
#include <functional>
#include <memory>

#include "ui/LayerBase.h"

namespace tolvane {
class Button;
class Node;
}  // namespace tolvane

namespace tolvane::game {

class GameLogin : public LayerBase {
public:
    GameLogin();
    ~GameLogin() override;

    // A new login layer, or null.
    static std::shared_ptr<GameLogin> create();
    // What closing the layer does when it was offered by the table's entry (deals the round); the
    // table installs it, the layer knows no other screen.
    std::function<void()> startRound;
    bool init();
    // Collects the spin's amount and showers it: the label changes when the fifth coin lands.
    void goldAnimation(int amount);

    // The newest login layer that still exists, or null.
    static GameLogin* shown();

    enum class State { Offered, Spinning, Spun, Paying, Collected };
    // Where the layer is now.
    State state() const { return state_; }
    // Where the stored keys leave today's reward: offered, spun (its coins not collected) or collected.
    static State storedState();

    // Presses whichever button comes next (spin, then collect, then close), as a tap would;
    // false while the wheel turns or the coins fly. For the autoplay and the tests.
    bool pressNext();

    tolvane::Button* spinButton() const { return spin_; }
    tolvane::Button* collectButton() const { return collect_; }
    tolvane::Button* closeButton() const { return close_; }
    // The wheel sprite (its rotation is where the spin stopped).
    tolvane::Node* wheel() const { return wheel_; }

    // The prize of a draw r in 0..999 and the wheel's stop angle in degrees for it.
    struct Prize {
        int coins;
        float stopDegrees;
    };
    static Prize prizeFor(int r);
    // The bonus in coins for the n-th consecutive login day (0 on days without one).
    static int dayBonus(int n);

private:
    void onSpin();
    void onWheelStopped(int prize, int bonus);
    void onCollect();
    void onClose();
    void showResultPanel();

    State state_ = State::Offered;
    tolvane::Node* layout_ = nullptr;
    tolvane::Button* spin_ = nullptr;
    tolvane::Button* collect_ = nullptr;
    tolvane::Button* close_ = nullptr;
    tolvane::Node* wheel_ = nullptr;
    tolvane::Node* lightsOn_ = nullptr;   // "Sprite_22", shown at rest
    tolvane::Node* lightsAlt_ = nullptr;  // "Sprite_22_1", alternating while the wheel turns
    tolvane::Node* daysPanel_ = nullptr;
    tolvane::Node* resultPanel_ = nullptr;
};

}  // namespace tolvane::game

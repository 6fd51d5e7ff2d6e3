#pragma once
// The round result dialog: over the table at the end of every round, modal.
// It shows a result it is given (the outcome, the base score, the multiplier,
// the human's role and the coins), posts a won balance to the leaderboard,
// paces the review prompt and the interstitials two seconds after it opens,
// and offers back (a new start screen) and continue (the next round, refused
// below 200 coins with the low-balance notice). The coins themselves are the
// profile's before the dialog opens; a win's shower only holds them back from
// the shown balance until its fifth coin lands (or the dialog goes).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Settle.h"
#include "dialogs/GameShop.h"
#include "ui/LayerBase.h"

namespace tolvane::game {

class CoinShower;

class DialogSucceed : public LayerBase {
public:
    // The name of the 回放本局 button in the result layout.
    static constexpr const char* kReplayButton = "ReplayButton";
    DialogSucceed();
    ~DialogSucceed() override;

    // A new dialog, or null.
    static std::shared_ptr<DialogSucceed> create();
    bool init();

    void onEnter() override;
    void onExit() override;

    // Builds the content for the human's result. A win's coins must be held back from the shown
    // balance (UserData1::hold) by the caller; the dialog's shower gives them back when it lands.
    void show(const RoundResult& result);
    // The dialog's coin shower: shows amount landing (gives it back to the shown balance).
    void goldAnimation(int amount);
    // What continue does once it has the coins to (the table deals its next round); the dialog knows
    // no other screen. Back goes to the start screen through the app's navigation.
    std::function<void()> continueRound;
    // What the coin shop of the low-balance notice offers; the table installs it.
    ShopTiles shopTiles;
    // What 回放本局 does (the table replays the round just played); without it the dialog offers no replay.
    // Set before show.
    std::function<void()> replayRound;
    // The ads step, run 2 s after show with the time noted then.
    void paceAds(long nowSeconds);

    // True once the ads step has run and the round's coins have landed: nothing more happens by itself.
    bool isSettled() const;

    // The low-balance notice shown over the dialog, or null.
    tolvane::Node* lowBalanceNotice() const;
    // The back and continue buttons.
    void onBack();
    void onContinue();

    int adCount = 0;

private:
    void showLoss(int64_t coins);
    void showWin(int64_t coins);
    // Gives back what the coin shower still holds, at once (the dialog goes before its coins land).
    void payOutstanding();
    int owed_ = 0;  // coins of a win still held back from the shown balance
    std::weak_ptr<CoinShower> shower_;
    uint64_t shieldListener_ = 0;
    bool adsDone_ = false;
};

}  // namespace tolvane::game

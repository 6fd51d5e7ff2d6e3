#pragma once
// The round result dialog: over the table at the end of every round, modal.
// It shows the outcome, the base score, the multiplier and the human's role,
// pays the coins (a loss at once, a win when the fifth coin of its shower
// lands, or at once if the dialog goes before that), posts a won balance to
// the leaderboard, paces the review prompt and the interstitials two seconds
// after it opens, and offers back (a new start screen) and continue (the
// next round, refused below 200 coins with the low-balance notice).
#include <memory>
#include <string>

#include "ui/LayerBase.h"

class CoinShower;

class DialogSucceed : public LayerBase {
public:
    DialogSucceed();
    ~DialogSucceed() override;

    // A new dialog (the shared one from now on), or null.
    static std::shared_ptr<DialogSucceed> create();
    bool init();
    // The open dialog, or null.
    static DialogSucceed* shared();

    void onEnter() override;
    void onExit() override;

    // Builds the content: landlordWon tells whether the landlord's side won; change is the human's
    // points (a win when 1 or more); names are the seats' names (not shown).
    void show(bool landlordWon, int baseScore, int multiplier, int change, const std::string& name0,
              const std::string& name1, const std::string& name2);
    // The dialog's coin shower: pays amount (5 coins a point) when its fifth coin lands.
    void goldAnimation(int amount);
    // The ads step, run 2 s after show with the time noted then.
    void paceAds(long nowSeconds);

    // True once the ads step has run and the round's coins have landed: nothing more happens by itself.
    bool isSettled() const;

    // The low-balance notice shown over the dialog, or null.
    tolvane::Node* lowBalanceNotice() const;
    // The back and continue buttons.
    void onBack();
    void onContinue();

    int coinRate = 0;
    int adCount = 0;

private:
    void showLoss(int change);
    void showWin(bool landlordWon, int change);
    // Pays what the coin shower still owes, at once (the dialog goes before its coins land).
    void payOutstanding();
    int owed_ = 0;  // coins of a win not yet handed to the shower
    std::weak_ptr<CoinShower> shower_;
    bool adsDone_ = false;
};

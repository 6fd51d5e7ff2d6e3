#pragma once
// The round session's ports at the table: the wallet is the profile's coin
// holder (UserData1), the round log is the journal's file (RoundJournal) and
// the profile's saved round ("roundInProgress").
#include "SessionPorts.h"

namespace tolvane::game {

class ProfileWallet final : public Wallet {
public:
    int balance() const override;
    // A win's coins are stored at once and held back from the shown balance until the result
    // dialog's coin shower lands them; the round is kept in the same store write.
    void payRound(int64_t coins, const std::string& roundLines) override;
};

class ProfileRoundLog final : public RoundLog {
public:
    int roundNumber() const override;
    int beginRound() override;
    void beginMove() override;
    void line(const std::string& text) override;
    void endMove() override;
    bool keepsSavedRound() const override;
    void saveRound(const std::string& text) override;
};

}  // namespace tolvane::game

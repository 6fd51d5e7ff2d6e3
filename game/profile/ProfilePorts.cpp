/*
 * Stateless adapters that pass the session's wallet and log calls straight to the process-wide
 * holders, so two instances act on the same balance and journal, and payRound is the one call that
 * adds a step of its own.
 */
#include "profile/ProfilePorts.h"

#include <algorithm>
#include <cstdint>

#include "journal/RoundJournal.h"
#include "profile/ProfileKeys.h"
#include "profile/UserData1.h"
#include "store/SharedStore.h"

using namespace tolvane;

namespace tolvane::game {

int ProfileWallet::balance() const { return UserData1::shared()->coin(); }

void ProfileWallet::payRound(int64_t coins, const std::string& roundLines) {
    UserData1& user = *UserData1::shared();
    // Held before settleRound, whose signal makes listeners redraw: the other way round a label
    // would briefly show the full win. Losses and zero hold nothing.
    if (coins > 0) user.hold(static_cast<int>(std::min<int64_t>(coins, INT32_MAX)));
    user.settleRound(coins, roundLines);
}

int ProfileRoundLog::roundNumber() const { return RoundJournal::round(); }
int ProfileRoundLog::beginRound() { return RoundJournal::beginRound(); }
void ProfileRoundLog::beginMove() { RoundJournal::hold(); }
void ProfileRoundLog::line(const std::string& text) { RoundJournal::line(text); }
void ProfileRoundLog::endMove() { RoundJournal::release(); }
bool ProfileRoundLog::keepsSavedRound() const { return sharedStore().isDurable(); }
void ProfileRoundLog::saveRound(const std::string& text) { sharedStore().setString(keys::roundInProgress, text); }

}  // namespace tolvane::game

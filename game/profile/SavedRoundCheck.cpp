/*
 * Puts the stored round through readSavedRound and turns a refusal into a kept copy, a warning and
 * an emptied key.
 */
#include "profile/SavedRoundCheck.h"

#include <string>

#include "RoundSave.h"
#include "base/Log.h"
#include "profile/ProfileKeys.h"

using namespace tolvane;

namespace tolvane::game {

bool checkSavedRound(KeyValueStore& store) {
    const SavedRoundRead read = readSavedRound(store.getString(keys::roundInProgress));
    if (read.refusal.empty()) return read.saved.has_value();
    // Copied before the key is cleared below, or the copy would lack the refused round.
    const std::string kept = store.keepDamagedCopy("the round in progress does not replay");
    logWarningf("tolvane: the saved round was refused (%s); %s; a new round is dealt", read.refusal.c_str(),
                kept.empty() ? "no copy could be kept" : ("kept as " + kept).c_str());
    store.setString(keys::roundInProgress, "");
    return false;
}

}  // namespace tolvane::game

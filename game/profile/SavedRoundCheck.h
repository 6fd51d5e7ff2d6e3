#pragma once
// The saved round read once at launch, before anything resumes it: a round
// whose record does not replay under the rules is refused with one line
// naming why, a copy of the profile is kept as a damaged one is kept, and
// the saved round is cleared, so a new round is dealt and the coins stay as
// they were. A round saved by an older version, which held positions rather
// than moves, is refused the same way, once.
#include "base/KeyValueStore.h"

namespace tolvane::game {

// Checks the profile's saved round as above; true when one is there and replays.
bool checkSavedRound(tolvane::KeyValueStore& store);

}  // namespace tolvane::game

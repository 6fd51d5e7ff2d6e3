#pragma once
// The one key-value store of the process: the player's profile, read and
// written by the game's static helpers and screens. The host opens the
// SqliteStore and installs it before launch. Until then, and after it is taken
// away, the store is a MemoryStore of this module's own, and the first use
// says so in one log line, so a missing installation shows up as a profile
// that is not kept rather than as a crash.
#include "base/KeyValueStore.h"

namespace tolvane {

// Makes store (not owned; it must outlive its installation) the shared one; null restores the in-memory one.
void installSharedStore(KeyValueStore* store);
// The installed store, or the built-in in-memory one; valid for the life of the process.
KeyValueStore& sharedStore();

}  // namespace tolvane

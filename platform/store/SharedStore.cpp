/*
 * Hands out one process-wide store through a plain pointer, falling back to a function-local
 * MemoryStore that keeps its values across later installs and removals.
 */
#include "store/SharedStore.h"

#include "base/Log.h"

namespace tolvane {
namespace {

KeyValueStore* installed = nullptr;
bool reportedFallback = false;

}  // namespace

void installSharedStore(KeyValueStore* store) { installed = store; }

KeyValueStore& sharedStore() {
    if (installed) return *installed;
    static MemoryStore memory;
    if (!reportedFallback) {
        reportedFallback = true;
        logWarning("sharedStore: no profile store installed; values are kept in memory only");
    }
    return memory;
}

}  // namespace tolvane

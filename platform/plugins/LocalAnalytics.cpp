/*
 * Does nothing beyond one log line at start, and keeps no state.
 */
#include "plugins/LocalAnalytics.h"

#include "base/Log.h"

namespace tolvane {

void LocalAnalytics::init() { logInfo("analytics: started locally; nothing is recorded or sent"); }

}  // namespace tolvane

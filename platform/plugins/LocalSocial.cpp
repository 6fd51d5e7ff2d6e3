/*
 * Does nothing beyond one log line at start; holds no state.
 */
#include "plugins/LocalSocial.h"

#include "base/Log.h"

namespace tolvane {

void LocalSocial::init() { logInfo("social: started locally; no connection is made"); }

}  // namespace tolvane

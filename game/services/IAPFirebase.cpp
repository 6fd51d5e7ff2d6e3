/*
 * Forwards the launch call to the analytics service through a single wrapper without state.
 */
#include "services/IAPFirebase.h"

#include "plugins/AnalyticsService.h"

namespace tolvane::game {

IAPFirebase* IAPFirebase::shareIAP() {
    static IAPFirebase shared;
    return &shared;
}

void IAPFirebase::initIAPId() { tolvane::analyticsService().init(); }

}  // namespace tolvane::game

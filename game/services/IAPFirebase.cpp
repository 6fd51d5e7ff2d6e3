#include "services/IAPFirebase.h"

#include "plugins/AnalyticsService.h"

IAPFirebase* IAPFirebase::shareIAP() {
    static IAPFirebase shared;
    return &shared;
}

void IAPFirebase::initIAPId() { tolvane::analyticsService().init(); }

/*
 * Hands out the analytics service the host installed or, while that pointer is null, one whose
 * init only reports its absence, so callers need no null check.
 */
#include "plugins/AnalyticsService.h"

#include "plugins/AbsentService.h"

namespace tolvane {
namespace {

class AbsentAnalytics final : public AnalyticsService {
public:
    void init() override { reportAbsentService("analytics"); }
};

AnalyticsService* installed = nullptr;

}  // namespace

AnalyticsService& analyticsService() {
    static AbsentAnalytics absent;
    return installed ? *installed : absent;
}

void installAnalyticsService(AnalyticsService* service) { installed = service; }

}  // namespace tolvane

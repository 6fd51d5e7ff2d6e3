#pragma once
// The desktop's analytics: starting it writes one log line. It records
// nothing and sends nothing; no data leaves the machine.
#include "plugins/AnalyticsService.h"

namespace tolvane {

class LocalAnalytics final : public AnalyticsService {
public:
    void init() override;
};

}  // namespace tolvane

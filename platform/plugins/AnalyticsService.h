#pragma once
// The analytics service. The game only starts it; it sends no events of its own.
// Reached through analyticsService(); absent until the host installs one.

namespace tolvane {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Starts the service.
    virtual void init() = 0;
};

// The installed service, or the absent one. Valid for the life of the process.
AnalyticsService& analyticsService();
// Installs service (not owned; it must outlive its installation); null restores the absent one.
void installAnalyticsService(AnalyticsService* service);

}  // namespace tolvane

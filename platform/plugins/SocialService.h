#pragma once
// The social service. The game only starts it at launch and has no other use for it.
// Reached through socialService(); absent until the host installs one.

namespace tolvane {

class SocialService {
public:
    virtual ~SocialService() = default;
    // Starts the service.
    virtual void init() = 0;
};

// The installed service, or the absent one. Valid for the life of the process.
SocialService& socialService();
// Installs service (not owned; it must outlive its installation); null restores the absent one.
void installSocialService(SocialService* service);

}  // namespace tolvane

/*
 * Hands out the installed social service, or a built-in fallback whose init() only reports the
 * absence, so callers need no null check.
 */
#include "plugins/SocialService.h"

#include "plugins/AbsentService.h"

namespace tolvane {
namespace {

class AbsentSocial final : public SocialService {
public:
    void init() override { reportAbsentService("social"); }
};

SocialService* installed = nullptr;

}  // namespace

SocialService& socialService() {
    static AbsentSocial absent;
    return installed ? *installed : absent;
}

void installSocialService(SocialService* service) { installed = service; }

}  // namespace tolvane

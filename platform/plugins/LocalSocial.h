#pragma once
// The desktop's social service: starting it writes one log line; it connects to nothing.
#include "plugins/SocialService.h"

namespace tolvane {

class LocalSocial final : public SocialService {
public:
    void init() override;
};

}  // namespace tolvane

#pragma once

namespace tolvane::game {

// The wrapper of the analytics service: started at launch; the game sends no events of its own.

class IAPFirebase {
public:
    // The one wrapper, made on the first call.
    static IAPFirebase* shareIAP();
    // Starts the analytics service.
    void initIAPId();
};

}  // namespace tolvane::game

#pragma once
// The sound settings: music and effect volume sliders that act at once and
// are stored (a slider at 0 shows its muted icon), the computer seats' level
// on its own row (standard or expert, stored, applied from the next round;
// the chosen one green with a tick), an information panel and a close button.
#include <memory>

#include "ui/LayerBase.h"

namespace tolvane::game {

class GameSettings1 : public LayerBase {
public:
    // A new settings panel, or null.
    static std::shared_ptr<GameSettings1> create();
    bool init();
    ~GameSettings1() override;
};

}  // namespace tolvane::game

#pragma once
// The sound settings: music and effect volume sliders that act at once and
// are stored, the computer seats' level (standard or expert, stored, applied
// from the next round), an information panel and a close button.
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

#pragma once
// The sound settings: music and effect volume sliders that act at once and
// are stored, an information panel and a close button.
#include <memory>

#include "ui/LayerBase.h"

class GameSettings1 : public LayerBase {
public:
    // A new settings panel, or null.
    static std::shared_ptr<GameSettings1> create();
    bool init();
    ~GameSettings1() override;
};

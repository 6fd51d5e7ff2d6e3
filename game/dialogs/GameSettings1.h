#pragma once
// The settings: a panel of titled rows (ui/RowPanel.h) that takes the size
// its rows need and the columns the window's height asks for, so a row is
// added by adding it to the layout "Game.csb" and wiring it here. The rows
// now: the music and effect volumes (sliders that act at once and are
// stored; at 0 a slider's muted icon shows), the computer seats' level,
// hosting after timeouts and the card deck (toggles, stored, read by the
// table: the level from its next round, hosting when it is next built, the
// deck the next time a table is opened), and the ways to the rules of play and
// to the rules page, each opened over this panel. An about page and the close
// button complete it.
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

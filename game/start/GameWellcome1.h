#pragma once
// The start screen: it registers the named frame animations, shows the logo
// with its twinkling stars, the start button into the table and beside it the
// rules of play and the rules page (玩法说明, also F1), which open over the
// screen (Escape closes them).
//
// Coming back from the table builds the screen anew, so the animations and
// the card atlas are registered again each time (a name registered twice
// keeps the newer one); the textures stay in the texture cache, so the second
// time costs only the lookups.
//
// Registering costs the names and each picture's header: pixels are decoded
// by the device when a picture is first drawn or an animation first plays,
// so the screen registers everything before its first frame and the start
// button deals at once.
#include <memory>

#include "ui/LayerBase.h"

namespace tolvane {
class Button;
}

namespace tolvane::game {

class GameWellcome1 : public LayerBase {
public:
    // A new scene holding a new start screen, or null.
    static std::shared_ptr<tolvane::Scene> scene();
    static std::shared_ptr<GameWellcome1> create();
    bool init();
    // The start button.
    tolvane::Button* startButton() const { return startButton_; }
    // The 战绩 button's name in the layout: the records beside the leaderboard.
    static constexpr const char* kRecordsButton = "RecordsButton";
    // The button that opens the rules of play.
    tolvane::Button* rulesButton() const { return rulesButton_; }
    // The button that opens the rules page.
    tolvane::Button* howToPlayButton() const { return howToPlayButton_; }

    void onEnter() override;
    void onExit() override;

    // Loads the chosen deck's card pictures into the sprite-frame cache (ui/CardPictures.h) and every
    // animation of the catalogue, in catalogue order, into the animation cache; false when a card atlas
    // could not be read.
    // Called on every way into the table, just before it is built.
    static bool registerContent();

private:
    void onStart();
    // Opens the rules page over this screen, unless a panel holds it or the table is on its way.
    void openHowToPlay();

    tolvane::Button* startButton_ = nullptr;
    tolvane::Button* rulesButton_ = nullptr;
    tolvane::Button* howToPlayButton_ = nullptr;
};

}  // namespace tolvane::game

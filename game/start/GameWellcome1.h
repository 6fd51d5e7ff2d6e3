#pragma once
// The start screen: it registers the named frame animations, shows the logo
// with its twinkling stars and one start button into the table.
//
// Coming back from the table builds the screen anew, so the animations and
// the card atlas are registered again each time (a name registered twice
// keeps the newer one); the textures stay in the texture cache, so the second
// time costs only the lookups.
#include <memory>

#include "ui/LayerBase.h"

namespace tolvane {
class Button;
}

class GameWellcome1 : public LayerBase {
public:
    // A new scene holding a new start screen, or null.
    static std::shared_ptr<tolvane::Scene> scene();
    static std::shared_ptr<GameWellcome1> create();
    bool init();
    // The start button.
    tolvane::Button* startButton() const { return startButton_; }

    // Loads the card atlas into the sprite-frame cache and every animation of the catalogue, in
    // catalogue order, into the animation cache; false when the card atlas could not be read.
    // The start screen does it on construction; a launch straight into the table calls it first.
    static bool registerContent();

private:
    void onStart();

    tolvane::Button* startButton_ = nullptr;
};

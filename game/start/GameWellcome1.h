#pragma once
// The start screen: it registers the named frame animations, shows the logo
// with its twinkling stars and one start button into the table.
//
// Coming back from the table builds the screen anew, so the animations and
// the card atlas are registered again each time (a name registered twice
// keeps the newer one); the textures stay in the texture cache, so the second
// time costs only the lookups.
//
// The first time, the animations' four hundred frame pictures take longer to
// read than everything else before the first frame together. So the card
// atlas is read at once and the animations, still in catalogue order, a few
// pictures' worth per frame while the screen shows; the start button finishes
// whatever is left before the table is built, so the table always finds every
// animation. Registering all of them before the first frame was the simpler
// choice, and the start screen stood black for half a second.
#include <cstddef>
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
    // A launch straight into the table calls it first.
    static bool registerContent();
    // True once this screen has put every animation of the catalogue into the cache.
    bool hasRegisteredAnimations() const;

private:
    // Registers animations from the next one on until about budget frame pictures are read.
    void registerAnimations(int pictureBudget);
    void onStart();

    tolvane::Button* startButton_ = nullptr;
    std::size_t nextAnimation_ = 0;
};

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
// read than everything else before the first frame together, and the card
// atlas alone as long as the screen's background. The start screen shows
// neither, so both are read after its first frame: the atlas, then the
// animations in catalogue order, a few pictures' worth per frame while the
// screen shows; the start button finishes whatever is left before the table
// is built, so the table always finds every card and animation. Registering
// all of it before the first frame was the simpler choice, and the start
// screen stood black for half a second.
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
    // True once this screen has read the card atlas and put every animation of the catalogue into the cache.
    bool hasRegisteredContent() const;

private:
    // Reads the card atlas if it is not read yet, then registers animations from the next one on
    // until about budget frame pictures are read.
    void registerContentStep(int pictureBudget);
    void onStart();

    tolvane::Button* startButton_ = nullptr;
    bool atlasRead_ = false;
    std::size_t nextAnimation_ = 0;
};

/*
 * Shows one sprite for a set time; the timer started with the picture then takes the layer out of
 * its parent.
 */
#include "ui/CToast.h"

#include "widgets/Sprite.h"

using namespace tolvane;

namespace tolvane::game {

std::shared_ptr<CToast> CToast::create() { return createNode<CToast>(); }

void CToast::showImage(const char* file, float x, float y, float seconds) {
    auto picture = Sprite::create(file ? file : "");
    picture->setPosition(x, y);
    addChild(picture);
    scheduleOnce(
        "hide", [this](float dt) { hide(dt); }, seconds);
}

void CToast::hide(float) {
    // Done before the removal, which may release the last reference to this toast.
    unschedule("hide");
    removeFromParent(true);
}

}  // namespace tolvane::game

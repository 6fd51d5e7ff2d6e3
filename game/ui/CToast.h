#pragma once
// A transient picture: one sprite shown for a given time, after which the
// image toast removes itself from its parent.
#include <memory>

#include "scene/Scene.h"

namespace tolvane::game {

class CToast : public tolvane::Layer {
public:
    // An empty image toast; the caller adds it to a parent and then shows a picture.
    static std::shared_ptr<CToast> create();
    // Shows file at (x, y) in the parent's space for seconds.
    void showImage(const char* file, float x, float y, float seconds);
    // The scheduled end of the display: removes the image toast with cleanup.
    void hide(float dtSec);
};

}  // namespace tolvane::game

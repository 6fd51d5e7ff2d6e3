#pragma once
// Scenes and layers: full-window nodes whose bottom-left sits at their
// position whatever the anchor, sized to the visible area when made and again
// whenever the design size changes (their window placement; a layer given
// another placement keeps that one instead).
#include <memory>

#include "scene/Node.h"

namespace tolvane {

class Scene : public Node {
public:
    Scene();
    // A new scene the size of the visible area.
    static std::shared_ptr<Scene> create();
};

class Layer : public Node {
public:
    Layer();
    // A new layer the size of the visible area.
    static std::shared_ptr<Layer> create();
};

}  // namespace tolvane

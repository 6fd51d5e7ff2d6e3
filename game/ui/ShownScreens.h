#pragma once
// Finding a screen in what is shown: the first node of a class in the running
// scene (depth first, in drawing order), or null. For the autoplay, tools and
// tests, which look at the game from outside as a player would; screens never
// look for each other this way.
#include "scene/Director.h"
#include "scene/Node.h"

namespace tolvane::game {

template <class T>
T* findShown(tolvane::Node* root) {
    if (!root) return nullptr;
    if (auto* found = dynamic_cast<T*>(root)) return found;
    for (const auto& child : root->children()) {
        if (T* found = findShown<T>(child.get())) return found;
    }
    return nullptr;
}

template <class T>
T* shownScreen() {
    return findShown<T>(tolvane::Director::shared().runningScene());
}

// The screen of a class among the running scene's own children (the start screen, the table): a
// cheap look that may run every frame.
template <class T>
T* runningScreen() {
    tolvane::Scene* scene = tolvane::Director::shared().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children()) {
        if (auto* screen = dynamic_cast<T*>(child.get())) return screen;
    }
    return nullptr;
}

}  // namespace tolvane::game

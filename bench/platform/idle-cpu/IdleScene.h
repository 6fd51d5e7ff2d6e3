#pragma once
// The scene idle-cpu measures: the table while the player thinks, reduced to
// what runs then: a felt, a hand of cards, a swaying figure, two pulses and
// the 1 s turn clock. Solid panels stand in for the pictures, so the bench
// needs no content tree.
#include <memory>

#include "scene/Scene.h"

namespace tolvane::bench {

// A new idle table; call it once the window's device is the director's.
std::shared_ptr<Scene> makeIdleTable();

}  // namespace tolvane::bench

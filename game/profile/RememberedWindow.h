#pragma once
// The desktop window's geometry in the profile (the keys window*): read at
// the start of a window run to open the window where the player left it, and
// written whenever the window comes to rest somewhere else and as the run
// ends. Headless runs have no window and touch none of these keys.
//
// A value out of its key's range (the launch check names it) is read as the
// key's default: the width and height of a fresh profile, 1138 x 640, and no
// place, which opens the window centred. Written values are kept inside the
// ranges, so a window shrunk below the smallest side is remembered at it.
#include "app/WindowGeometry.h"
#include "base/KeyValueStore.h"

namespace tolvane::game {

// The window as the profile remembers it (a fresh profile's when it holds nothing usable).
tolvane::WindowGeometry rememberedWindow(const tolvane::KeyValueStore& store);
// Stores geometry in one change; keys that already hold their value are not written again.
void rememberWindow(tolvane::KeyValueStore& store, const tolvane::WindowGeometry& geometry);

}  // namespace tolvane::game

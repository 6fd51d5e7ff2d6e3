#pragma once
// Buttons by keyboard: Tab moves a focus ring through the buttons of the
// topmost overlay (a dialog or panel), or of the running screen while none is
// open, in reading order (top to bottom, then left to right), and Enter
// presses the focused one as a tap would. The ring shows only between a Tab
// and any other key, so Enter keeps its own meaning (play, yes) otherwise.
// Screens hand their released keys here first.
#include "input/EventDispatcher.h"

namespace tolvane::game::keyboard_focus {

// Takes Tab and, while the ring shows, Enter; any other key hides the ring. True when the key was taken.
bool handleKey(tolvane::KeyCode key);
// The button the ring is on, or null when it shows nowhere.
tolvane::Node* focused();

}  // namespace tolvane::game::keyboard_focus

#pragma once
// The pieces every overlay of the table is built from: a layout centred in
// the window, the touch shield under it and the way out (banner back,
// the screen beneath resumed, the overlay gone).
//
// Every overlay sits on a transparent full-window shield ("Shield.csb"), the
// login layer because it must, the settings and the shop as well: pausing
// the table stops its time but not its touches, so without a shield a tap
// beside a panel would reach the paused hand and menu beneath.
#include <string>

#include "scene/Node.h"

namespace tolvane::game {

namespace overlay {

inline constexpr const char* kShieldFile = "Shield.csb";

// Loads file, anchors it at its centre, places it at the window's centre and adds it to parent at z
// under name; the layout, or null (the loader has logged why).
tolvane::Node* addCentredLayout(tolvane::Node& parent, const std::string& file, const std::string& name, int z = 0);
// Loads file, a full-window panel (a touch shield or a shade), centres it in the window and makes it at
// least as large as the window, at any shape; adds it to parent at z under name; the panel, or null.
tolvane::Node* addCover(tolvane::Node& parent, const std::string& file, const std::string& name, int z);
// Adds the transparent touch shield at parent's centre at z; the shield, or null.
tolvane::Node* addShield(tolvane::Node& parent, int z);
// Loads file, a panel of titled rows (ui/RowPanel.h), lays it out for the window, centred, at every shape
// the window takes, and adds it to parent at z under name; the panel, or null (the loader has logged why).
tolvane::Node* addRowPanel(tolvane::Node& parent, const std::string& file, const std::string& name, int z);
// Shows the banner again, resumes screen (when there is one) and removes overlay from its parent.
void close(tolvane::Node& overlay, tolvane::Node* screen);
// Resumes covered (when there is one) and removes overlay from its parent, leaving the banner as it is:
// for an overlay opened over another one, which keeps the banner hidden.
void dismiss(tolvane::Node& overlay, tolvane::Node* covered);

}  // namespace overlay

}  // namespace tolvane::game

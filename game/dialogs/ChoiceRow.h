#pragma once
// A row of option toggles for one choice setting (the computer level, hosting
// after timeouts, a rule of play). The row's buttons, in file order, are the
// setting's options: the chosen one shows its chosen face (it is disabled, so
// touching it again does nothing) with its "Chosen" tick, and of the row's
// texts "Note_0", "Note_1" ... (a line that tells what an option does) only
// the chosen option's shows. Touching another option stores it and shows it
// chosen; what it changes is read by the table, from its next round (or, for
// a setting that takes effect sooner, by the callback given).
#include <cstddef>
#include <functional>

#include "profile/SettingChoices.h"
#include "scene/Node.h"

namespace tolvane::game {

// Wires row's toggles to setting and shows the stored choice; a row with another number of buttons than
// the setting has options is logged and wired as far as both go. A null row is skipped.
// onChosen, when given, hears each option touched after it is stored.
void wireChoiceRow(tolvane::Node* row, const ChoiceSetting& setting,
                   const std::function<void(std::size_t option)>& onChosen = nullptr);

}  // namespace tolvane::game

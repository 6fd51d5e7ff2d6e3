/*
 * Ties a row's buttons to the options of a setting purely by position. Wiring first paints the row
 * from the shared store; after that a touch writes the option, repaints the row and then calls the
 * callback, so the callback already finds the new value stored.
 */
#include "dialogs/ChoiceRow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/Log.h"
#include "store/SharedStore.h"
#include "ui/LayerBase.h"
#include "widgets/Button.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

constexpr const char* kChosenTick = "Chosen";
constexpr const char* kNotePrefix = "Note_";

// Looks at direct children only, so a button nested deeper is not counted as an option.
std::vector<Button*> togglesOf(Node& row) {
    std::vector<Button*> toggles;
    for (const auto& child : row.children()) {
        if (auto* button = dynamic_cast<Button*>(child.get())) toggles.push_back(button);
    }
    return toggles;
}

void showChosen(Node& row, const std::vector<Button*>& toggles, std::size_t chosen) {
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        toggles[i]->setEnabled(i != chosen);
        if (Node* tick = toggles[i]->getChildByName(kChosenTick)) tick->setVisible(i == chosen);
        if (Node* note = row.getChildByName(kNotePrefix + std::to_string(i))) note->setVisible(i == chosen);
    }
}

}  // namespace

void wireChoiceRow(Node* row, const ChoiceSetting& setting, const std::function<void(std::size_t option)>& onChosen) {
    if (!row) return;
    std::vector<Button*> toggles = togglesOf(*row);
    if (toggles.size() != setting.values.size()) {
        logWarning("the row " + row->name() + " has " + std::to_string(toggles.size()) + " toggles for the " +
                   std::to_string(setting.values.size()) + " options of " + setting.key);
        // With four buttons and three options, the fourth button gets no handler and is never
        // repainted.
        toggles.resize(std::min(toggles.size(), setting.values.size()));
    }
    showChosen(*row, toggles, chosenOption(sharedStore(), setting));
    for (std::size_t option = 0; option < toggles.size(); ++option) {
        // The handler owns copies of everything but row, which must outlive its buttons' handlers.
        LayerBase::wireButton(toggles[option], [row, toggles, setting, option, onChosen] {
            storeOption(sharedStore(), setting, option);
            showChosen(*row, toggles, option);
            if (onChosen) onChosen(option);
        });
    }
}

}  // namespace tolvane::game

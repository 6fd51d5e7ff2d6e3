/*
 * Builds a shield and a panel of choice rows, and ties its life to the node it covers: openOver()
 * pauses that node, and the close button resumes it and removes the panel.
 */
#include "dialogs/RulesOfPlayPanel.h"

#include "dialogs/ChoiceRow.h"
#include "dialogs/OverlayParts.h"
#include "profile/SettingChoices.h"
#include "widgets/LayoutLoader.h"

using namespace tolvane;

namespace tolvane::game {

namespace {

// Each row of the layout and the choice it sets.
struct RuleRow {
    const char* row;
    const ChoiceSetting& setting;
};
const RuleRow kRuleRows[] = {
    {"BidModeRow", choices::bidMode},
    {"DoublingRow", choices::doubling},
    {"ShowCardsRow", choices::showCards},
    {"ShuffleRow", choices::noShuffle},
};

}  // namespace

std::shared_ptr<RulesOfPlayPanel> RulesOfPlayPanel::create() { return createNode<RulesOfPlayPanel>(); }

RulesOfPlayPanel::~RulesOfPlayPanel() = default;

RulesOfPlayPanel* RulesOfPlayPanel::openOver(Node& covered) {
    Node* parent = covered.parent();
    if (!parent) return nullptr;
    auto panel = create();
    if (!panel) return nullptr;
    RulesOfPlayPanel* raw = panel.get();
    // Held weakly, so if the covered node is gone by closing time, lock() gives null and dismiss()
    // skips the resume.
    raw->covered_ = covered.weak();
    // Paused only once the panel exists, so a failed build leaves the covered node running.
    covered.pause();
    popIn(*raw);
    parent->addChild(std::move(panel), covered.localZOrder() + 1);
    return raw;
}

bool RulesOfPlayPanel::init() {
    overlay::addShield(*this, 0);
    Node* panel = overlay::addRowPanel(*this, "RulesOfPlay.csb", "RulesOfPlay", 1);
    if (!panel) return false;  // nothing could close it
    for (const RuleRow& rule : kRuleRows) wireChoiceRow(findByName(panel, rule.row), rule.setting);
    close_ = findByName<Button>(panel, "Button_Close");
    // The temporary from lock() keeps the covered node alive until dismiss() returns.
    wireButton(close_, [this] { overlay::dismiss(*this, covered_.lock().get()); });
    registerCloseButton(close_);
    return true;
}

}  // namespace tolvane::game

#pragma once
// The rules of play (玩法): one row of toggles for each of the four choices
// (bidding by score or by calling and robbing, doubling, show cards, the
// shuffle), each with a line that tells a new player what the chosen option
// does. Every choice is stored at once; the table plays it from its next
// round, so a round in progress keeps the rules it started with.
//
// It opens over the start screen and over the table's settings. It pauses the
// screen or panel it covers and resumes it when it closes, and it leaves the
// banner as it found it: over the start screen there is none, and the
// settings beneath keep it hidden.
#include <memory>

#include "ui/LayerBase.h"

namespace tolvane::game {

class RulesOfPlayPanel : public LayerBase {
public:
    // A new rules panel, or null.
    static std::shared_ptr<RulesOfPlayPanel> create();
    // Pauses covered and pops a new rules panel in above it, beside it in its parent (so a panel still
    // popping in beneath does not scale this one); the panel, or null when covered has no parent or the
    // panel could not be built. Closing it resumes covered.
    static RulesOfPlayPanel* openOver(tolvane::Node& covered);
    bool init();
    ~RulesOfPlayPanel() override;

    // The close button (Escape presses it).
    tolvane::Button* closeButton() const { return close_; }

private:
    tolvane::Button* close_ = nullptr;
    std::weak_ptr<tolvane::Node> covered_;
};

}  // namespace tolvane::game

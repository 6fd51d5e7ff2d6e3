#pragma once
// What a table built over a replay keeps of its own beside the session: the
// kept round and what leaving does, the speed and whether it plays, and the
// controls it shows in the menu bar's place.
#include <functional>
#include <memory>
#include <vector>

#include "JournalRead.h"
#include "table/ReviewWorker.h"

namespace tolvane {
class Button;
class Label;
class Node;
class Slider;
}  // namespace tolvane

namespace tolvane::game {

struct ReplayScreen {
    JournalRound kept;
    std::function<void()> onLeave;
    int speed = 1;
    bool playing = true;
    bool left = false;  // leaving has run (a second Escape or click does nothing)
    tolvane::Button* playButton = nullptr;
    tolvane::Button* pauseButton = nullptr;
    tolvane::Button* speedButtons[3] = {};  // x1, x2, x4: the one shown is the speed
    tolvane::Slider* seekBar = nullptr;
    tolvane::Label* position = nullptr;  // "12 / 48"
    int shownPosition = -1;              // what the controls last showed
    // The review (复盘): its switch (off and on), its worker once first switched on, the panel of mistakes and
    // the mark of the human's latest decision.
    bool reviewing = false;
    tolvane::Button* reviewOff = nullptr;
    tolvane::Button* reviewOn = nullptr;
    std::unique_ptr<ReviewWorker> review;
    tolvane::Node* reviewPanel = nullptr;
    std::vector<tolvane::Label*> reviewLines;
    tolvane::Label* reviewTitle = nullptr;
    tolvane::Label* reviewMark = nullptr;
    int shownReviewed = -1;  // how many reviewed decisions the panel last showed
};

}  // namespace tolvane::game

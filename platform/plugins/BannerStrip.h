#pragma once
// The first network's banner: a slim strip of game tips at the top centre of
// the window. The table keeps that place free at every design size (it lays
// its top band around area(): the scores and the revealed bottom cards to its
// left, the status board to its right, the free-coin button and the card
// counter in a row below it). The strip takes no touches, so even a tap on it
// reaches the table. It shows the next tip every few seconds.
#include <memory>

#include "scene/Node.h"

namespace tolvane {

class Label;

class BannerStrip : public Node {
public:
    static constexpr float kWidth = 500;
    static constexpr float kHeight = 40;
    static constexpr float kTipSec = 6;

    // A strip placed at the top centre of the visible area, starting with tip firstTip.
    static std::shared_ptr<BannerStrip> create(std::size_t firstTip);
    // Where a strip lies in a visible area of that origin and size (the game lays its top band around it).
    static Rect area(Vec2 visibleOrigin, Size visibleSize);
    void onEnter() override;

private:
    void showTip(std::size_t i);
    Label* tip_ = nullptr;
    std::size_t index_ = 0;
};

}  // namespace tolvane

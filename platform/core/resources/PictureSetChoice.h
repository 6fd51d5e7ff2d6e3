#pragma once
// Which picture set a window draws with, as its drawable size changes. At
// launch the set fits at once. While playing, a new set is taken only once the
// size has asked for it for kSetChangeSettleSec without a change, so dragging
// a window's corner across a boundary does not decode the table's pictures
// again at every step; the old set is drawn meanwhile.
namespace tolvane {

constexpr double kSetChangeSettleSec = 0.3;

class PictureSetChoice {
public:
    // The set to draw with for a frame of pixelsPerDesignUnit at nowSec; the first call answers the fitting set.
    int update(float pixelsPerDesignUnit, double nowSec);
    // The set in use (0 before the first update).
    int current() const { return current_; }

private:
    int current_ = 0;
    int wanted_ = 0;
    double wantedSinceSec_ = 0;
};

}  // namespace tolvane

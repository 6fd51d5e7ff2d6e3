/*
 * Delays a change of picture set until the frame size has asked for the same new set for
 * kSetChangeSettleSec; update must keep being called for the change to happen.
 */
#include "PictureSetChoice.h"

#include "FileUtils.h"

namespace tolvane {

int PictureSetChoice::update(float pixelsPerDesignUnit, double nowSec) {
    const int fitting = pictureScaleFor(pixelsPerDesignUnit);
    if (current_ == 0) current_ = fitting;
    if (fitting == current_) {
        wanted_ = 0;
        return current_;
    }
    // A different wish restarts the wait: with set 1 in use, asking for 2 at 1.0 s and 3 at 1.1 s
    // counts from 1.1 s.
    if (fitting != wanted_) {
        wanted_ = fitting;
        wantedSinceSec_ = nowSec;
    }
    if (nowSec - wantedSinceSec_ >= kSetChangeSettleSec) {
        current_ = fitting;
        wanted_ = 0;
    }
    return current_;
}

}  // namespace tolvane

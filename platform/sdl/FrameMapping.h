#pragma once
// Design units to SDL's frame pixels (top-left origin, y down), from the
// show-all viewport of the window model (bottom-left origin, y up).
#include "app/ShowAll.h"

namespace tolvane {

struct FramePixelRect {
    int x = 0, y = 0, w = 0, h = 0;  // top-left origin
    friend bool operator==(const FramePixelRect&, const FramePixelRect&) = default;
};

class FrameMapping {
public:
    FrameMapping() = default;
    // The mapping for a design area shown whole in a frame of the given pixel size.
    FrameMapping(Size design, Size frame) : view_(computeShowAll(frame, design)), frameH_(frame.height) {}

    // Frame pixel x of a design x.
    float pixelX(float designX) const { return view_.viewport.x + designX * view_.scale; }
    // Frame pixel y (top-down) of a design y (bottom-up).
    float pixelY(float designY) const { return frameH_ - (view_.viewport.y + designY * view_.scale); }
    // The whole pixels the design area covers; everything else is letter-box bar.
    FramePixelRect designArea() const;
    const ShowAllViewport& view() const { return view_; }

private:
    ShowAllViewport view_;
    float frameH_ = 0;
};

}  // namespace tolvane

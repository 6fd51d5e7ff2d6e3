#pragma once
// The check that drawing only what changed leaves the picture a whole redraw
// would. With it on (SdlRenderDevice::setCheckingRedraws), every frame the
// device redraws in part is drawn again whole, on the same renderer into the
// same picture, and the two are compared pixel for pixel. The whole redraw is
// the picture that stays, so each frame starts from a right picture and a
// fault is counted in the frame that makes it, however long its pixels would
// have stayed on screen. Colours are compared, not the destination alpha,
// which no one sees.
//
// It costs two read-backs of the frame and a whole redraw per changed frame:
// it is for tests and for looking, not for playing.
#include <cstdint>
#include <string>
#include <vector>

#include "sdl/FrameMapping.h"

namespace tolvane {

// Where two frames' colours differ.
struct PixelDifference {
    int64_t pixels = 0;
    FramePixelRect bounds;  // the smallest rectangle holding every differing pixel (empty when none)
};

// Compares two frames of width x height ARGB8888 pixels, row after row without padding, by colour.
PixelDifference differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width, int height);

// What the check found so far.
struct RedrawCheck {
    uint64_t framesCompared = 0;  // partial redraws compared with a whole one
    uint64_t framesDiffering = 0;
    int64_t pixelsDiffering = 0;  // summed over the frames
    // The first frame that differed: its number among the frames the device presented (from 1), where its
    // pixels differed, and the rectangles it redrew.
    uint64_t firstFrame = 0;
    FramePixelRect firstBounds;
    std::vector<FramePixelRect> firstDamage;

    // Counts one compared frame.
    void add(const PixelDifference& difference, uint64_t frame, const std::vector<FramePixelRect>& damage);
    // One line for a person: the frames compared and, when any differed, the first of them.
    std::string describe() const;
};

}  // namespace tolvane

#pragma once
// What changed on screen between two frames, from the quads each one drew.
//
// The device records every quad of a frame (what it shows and the pixels it
// covers) and compares the list with the last frame's. Lists of one length
// are compared quad by quad; otherwise they are matched by their common
// beginning and end, and whatever lies in between (a quad that came or went,
// and its neighbours) is damaged. A changed quad damages the pixels it covers
// now and covered before. Everything else is drawn exactly as before (same texture, same
// place, same tint, in the same order), so its pixels cannot have changed.
// A smarter match (quads found again elsewhere in the list) was left out: the
// idle looks this serves change a few quads in place, and order matters for
// blending anyway.
//
// Damage comes as a few rectangles: touching ones are merged, and past a few
// (or when they cover most of the frame) the whole area is redrawn, where a
// single pass is cheaper than many clipped ones.
#include <cstdint>
#include <vector>

#include "render/AffineTransform.h"
#include "sdl/FrameMapping.h"

namespace tolvane {

// What a quad shows; two equal keys draw the same pixels.
struct QuadKey {
    uint64_t texture = 0;  // a serial that no other texture of the process ever had; 0 for solid quads
    float srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    float width = 0, height = 0;
    AffineTransform toWorld;
    Color4B color;
    bool flipX = false, flipY = false, additive = false;
    friend bool operator==(const QuadKey&, const QuadKey&) = default;
};

class FrameDamage {
public:
    static constexpr std::size_t kMaxRects = 6;

    // Records one quad of the frame being drawn, in drawing order, with the frame pixels it covers.
    void add(const QuadKey& key, FramePixelRect bounds);
    // Compares the recorded frame with the last one and makes it the last: the rectangles within area
    // to redraw, empty when nothing changed. The whole area after invalidate() or a change of area.
    const std::vector<FramePixelRect>& finish(FramePixelRect area);
    // True when the last finish() answered the whole area.
    bool wasWhole() const { return whole_; }
    // The next finish() answers the whole area (the frame's pixels were lost or never drawn).
    void invalidate() { valid_ = false; }

private:
    struct Entry {
        QuadKey key;
        FramePixelRect bounds;
    };
    void damage(FramePixelRect rect, FramePixelRect area);
    void answerWhole(FramePixelRect area);

    std::vector<Entry> last_, current_;
    std::vector<FramePixelRect> rects_;
    FramePixelRect area_;
    bool valid_ = false;
    bool whole_ = false;
};

// The smallest rectangle holding both (an empty one holds nothing).
FramePixelRect unite(FramePixelRect a, FramePixelRect b);
// The part of a inside b, empty (w or h 0) when they do not meet.
FramePixelRect intersect(FramePixelRect a, FramePixelRect b);
// True when a and b share a pixel.
bool overlaps(FramePixelRect a, FramePixelRect b);

}  // namespace tolvane

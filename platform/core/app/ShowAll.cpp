/*
 * Fits a design area into a frame and maps window pixels back into design units.
 */
#include "app/ShowAll.h"

#include <algorithm>

namespace tolvane {

ShowAllViewport computeShowAll(Size frame, Size design) {
    ShowAllViewport view;
    view.visibleSize = design;
    if (frame.width <= 0 || frame.height <= 0 || design.width <= 0 || design.height <= 0) {
        view.viewport = {0, 0, design.width, design.height};
        return view;
    }
    // The smaller ratio fits both axes. For 1138 x 640 in 1920 x 1200 it is about 1.687, leaving
    // bars of about 60 pixels above and below.
    view.scale = std::min(frame.width / design.width, frame.height / design.height);
    const float w = design.width * view.scale;
    const float h = design.height * view.scale;
    view.viewport = {(frame.width - w) / 2, (frame.height - h) / 2, w, h};
    return view;
}

Vec2 windowToDesign(const ShowAllViewport& view, Size frame, Vec2 pixel) {
    // Flipped first, because the viewport's origin is at the bottom.
    const float yUp = frame.height - pixel.y;
    return {(pixel.x - view.viewport.x) / view.scale + view.visibleOrigin.x,
            (yUp - view.viewport.y) / view.scale + view.visibleOrigin.y};
}

Size designResolutionFor(double frameW, double frameH) {
    if (frameW <= 0 || frameH <= 0) return {1138, 640};
    // A 2400 x 1080 frame gives about 1422 x 640.
    if (frameW / frameH > 1.77) return {static_cast<float>(frameW * 640 / frameH), 640};
    return {1138, static_cast<float>(frameH * 1138 / frameW)};
}

}  // namespace tolvane

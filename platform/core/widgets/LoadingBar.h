#pragma once
// A bar shown in part (the battery level): the left (or right) percent of
// its picture, cut rather than squeezed, so the bar's ends keep their shape.
#include <memory>
#include <string>

#include "scene/Node.h"
#include "scene/SpriteFrame.h"

namespace tolvane {

enum class BarDirection { Left, Right };  // the edge the bar fills from

class LoadingBar : public Node {
public:
    LoadingBar();

    // A bar of the picture in file at percent (clamped to 0..100).
    static std::shared_ptr<LoadingBar> create(const std::string& file, float percent = 100,
                                              BarDirection direction = BarDirection::Left);

    float percent() const { return percent_; }
    // Sets the part shown; values outside 0..100 are clamped.
    void setPercent(float percent);
    BarDirection direction() const { return direction_; }
    void setDirection(BarDirection direction) { direction_ = direction; }

    void draw(RenderDevice& device, const AffineTransform& toWorld, Color4B shown) override;

private:
    SpriteFrame frame_;
    float percent_ = 100;
    BarDirection direction_ = BarDirection::Left;
};

}  // namespace tolvane

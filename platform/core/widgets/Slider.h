#pragma once
// A horizontal slider: a bar, the filled part from the left edge to the
// ball, and the ball. Touching the bar or the ball moves the ball there;
// dragging moves it along. Every change of the (integer) percent made by a
// touch is reported; setPercent from code is not, so a screen can set the
// stored value without writing it back.
#include <functional>
#include <memory>
#include <string>

#include "widgets/Widget.h"

namespace tolvane {

class LoadingBar;
class NineSliceSprite;
class Sprite;

enum class SliderEvent { PercentChanged };

struct SliderDef {
    std::string bar;
    std::string progressBar;  // empty: no filled part
    std::string ball;
    int percent = 0;
};

class Slider : public Widget {
public:
    using EventListener = std::function<void(Slider* sender, SliderEvent event)>;

    Slider();

    // A slider sized to its bar picture.
    static std::shared_ptr<Slider> create(const SliderDef& def);

    int percent() const { return percent_; }
    // Moves the ball to percent (clamped to 0..100) without reporting it.
    void setPercent(int percent);
    // Replaces the listener told of percent changes made by touch.
    void addEventListener(EventListener listener) { listener_ = std::move(listener); }

    void setContentSize(Size size) override;

protected:
    bool claimsTouchAt(Vec2 world) const override;
    void touchBegan(const Touch& touch) override { followTouch(touch); }
    void touchMoved(const Touch& touch) override { followTouch(touch); }

private:
    void followTouch(const Touch& touch);
    void placeBall();

    std::shared_ptr<NineSliceSprite> bar_;
    std::shared_ptr<LoadingBar> progress_;
    std::shared_ptr<Sprite> ball_;
    int percent_ = 0;
    EventListener listener_;
};

}  // namespace tolvane

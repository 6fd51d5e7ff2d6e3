#pragma once
// The rewarded video of both networks: a short animated clip of our own (a
// fan of cards, hopping coins and a few game tips, one after another) with a
// visible countdown, a progress bar and a close button that works at any
// time. The clip's time is frame time. When the countdown reaches zero the
// owner hears that the clip is complete; when the player closes it the owner
// hears whether it was.
#include <functional>
#include <memory>

#include "plugins/ServiceOverlay.h"

namespace tolvane {

class Label;

class RewardedClip : public ServiceOverlay {
public:
    // A clip of lengthSec (0: complete at once) starting with tip firstTip. onCompleted runs once,
    // on the frame the countdown ends; onClosed when the player closes the clip, with whether it had ended.
    static std::shared_ptr<RewardedClip> create(double lengthSec, std::size_t firstTip,
                                                std::function<void()> onCompleted,
                                                std::function<void(bool completed)> onClosed);
    void onEnter() override;
    // True once the countdown has reached zero.
    bool isCompleted() const { return completed_; }

private:
    static constexpr int kSegments = 3;
    void tick(float dtSec);
    void showTime();
    void startMotion();

    double lengthSec_ = 0;
    double elapsedSec_ = 0;
    bool completed_ = false;
    std::size_t firstTip_ = 0;
    int segment_ = -1;
    Label* countdown_ = nullptr;
    Label* caption_ = nullptr;
    Label* footer_ = nullptr;
    Node* progress_ = nullptr;
    Node* fan_ = nullptr;
    Node* coins_ = nullptr;
    std::function<void()> onCompleted_;
    std::function<void(bool)> onClosed_;
};

}  // namespace tolvane

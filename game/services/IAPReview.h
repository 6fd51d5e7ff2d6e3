#pragma once
// The wrapper of the review prompt, and its listener. initIAPId gives the
// service the game's title and message, starts it and listens itself. A
// "rated" answer while the table is open pays the reward (payReward) through
// the table's coin shower; with no table it pays nothing and marks nothing.
// The other answers do nothing.
#include "plugins/ReviewPromptService.h"

namespace tolvane::game {

class IAPReview : public tolvane::ReviewPromptListener {
public:
    static constexpr const char* kTitle = "评价 Tolvane";
    static constexpr const char* kMessage =
        "亲，请给我们一个5星好评和建议，让我们回馈给您一个最好的游戏体验！谢谢(评论即送500金币，评论之后不再弹出)";
    // The one wrapper, made on the first call.
    static IAPReview* shareIAP();

    // Sets the texts, starts the service and installs this wrapper as its listener.
    void initIAPId();
    // Marks the player as having rated ("is_Comment") and pays the review's coins, in one store write.
    static void payReward();
    // Shows the prompt, always forced past the service's own pacing, whatever force says.
    void show(bool force);

    void onDisplayAlert() override;
    void onDeclineToRate() override;
    void onRate() override;
    void onRemindLater() override;
};

}  // namespace tolvane::game

#pragma once
// The desktop's review prompt: the game's title and message in an in-window
// dialog with three answers. Shown, it reports displayed; the player's
// answer reports rated, remind-later or declined. There is no store to rate
// in, so rating only thanks the player in the log. Without force the prompt
// keeps itself back once the player has rated or declined in this run;
// forced, it always shows.
#include <string>

#include "plugins/ReviewPromptService.h"

namespace tolvane {

class ServiceEventQueue;

class LocalReviewPrompt final : public ReviewPromptService {
public:
    explicit LocalReviewPrompt(ServiceEventQueue& events);

    void setTitle(const std::string& title) override { title_ = title; }
    void setMessage(const std::string& message) override { message_ = message; }
    void init() override;
    void setListener(ReviewPromptListener* listener) override { listener_ = listener; }
    void show(bool force) override;

private:
    ServiceEventQueue& events_;
    ReviewPromptListener* listener_ = nullptr;
    std::string title_, message_;
    bool answeredForGood_ = false;
};

}  // namespace tolvane

#pragma once
// The review prompt: a dialog asking the player to rate the game, with a
// title and a message set by the game. It answers with one event per step
// (on the main thread, on a later frame): displayed when it comes up, then
// rated, remind-later or declined for the player's answer.
//
// Reached through reviewPromptService(); an absent service (until the host
// installs one) never shows anything, and says so once.
#include <string>

namespace tolvane {

// Hears the review prompt's events; every handler is optional.
class ReviewPromptListener {
public:
    virtual ~ReviewPromptListener() = default;
    virtual void onDisplayAlert() {}
    virtual void onDeclineToRate() {}
    virtual void onRate() {}
    virtual void onRemindLater() {}
};

class ReviewPromptService {
public:
    virtual ~ReviewPromptService() = default;
    virtual void setTitle(const std::string& title) = 0;
    virtual void setMessage(const std::string& message) = 0;
    // Starts the service.
    virtual void init() = 0;
    // Sends the events to listener (not owned; null for none) from now on.
    virtual void setListener(ReviewPromptListener* listener) = 0;
    // Shows the prompt; without force the service may keep it back (its own pacing).
    virtual void show(bool force) = 0;
};

// The installed service, or the absent one. Valid for the life of the process.
ReviewPromptService& reviewPromptService();
// Installs service (not owned; it must outlive its installation); null restores the absent one.
void installReviewPromptService(ReviewPromptService* service);

}  // namespace tolvane

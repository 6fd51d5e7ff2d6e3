#pragma once
// The review prompt's dialog: the game's title and message and three
// answers (rate, later, decline). Any answer closes it and calls the owner
// back with the answer. It has no close button: closing is one of the answers.
#include <functional>
#include <memory>
#include <string>

#include "plugins/ServiceOverlay.h"

namespace tolvane {

class ReviewDialog : public ServiceOverlay {
public:
    enum class Answer { Rate, Later, Decline };

    // A dialog with title and message; onAnswer runs with the player's answer after the dialog has gone.
    static std::shared_ptr<ReviewDialog> create(const std::string& title, const std::string& message,
                                                std::function<void(Answer)> onAnswer);

private:
    void answer(Answer a);
    std::function<void(Answer)> onAnswer_;
};

}  // namespace tolvane

/*
 * Shows the dialog and turns its outcome into listener events through the queue. The answer
 * callback holds a plain pointer to this object, so the dialog must be closed before the prompt is
 * destroyed.
 */
#include "plugins/LocalReviewPrompt.h"

#include "base/Log.h"
#include "plugins/ReviewDialog.h"
#include "plugins/ServiceEventQueue.h"

namespace tolvane {

LocalReviewPrompt::LocalReviewPrompt(ServiceEventQueue& events) : events_(events) {}

void LocalReviewPrompt::init() { logInfo("review prompt: local dialog"); }

void LocalReviewPrompt::show(bool force) {
    if (!force && answeredForGood_) return;
    auto dialog = ReviewDialog::create(title_, message_, [this](ReviewDialog::Answer answer) {
        // Set at once, not in the queued event, so an unforced show is held back from this moment;
        // Later leaves it unset.
        if (answer != ReviewDialog::Answer::Later) answeredForGood_ = true;
        if (answer == ReviewDialog::Answer::Rate) logInfo("review prompt: rated; thank you");
        events_.post([this, answer] {
            if (!listener_) return;
            switch (answer) {
                case ReviewDialog::Answer::Rate: listener_->onRate(); break;
                case ReviewDialog::Answer::Later: listener_->onRemindLater(); break;
                case ReviewDialog::Answer::Decline: listener_->onDeclineToRate(); break;
            }
        });
    });
    // A dialog that could not open reports no display event.
    if (!ServiceOverlay::open(dialog)) return;
    events_.post([this] {
        if (listener_) listener_->onDisplayAlert();
    });
}

}  // namespace tolvane

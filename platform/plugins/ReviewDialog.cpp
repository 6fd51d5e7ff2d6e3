/*
 * Builds the rating dialog from a card, a ribbon, a message and a row of buttons made from one
 * table. Each button leads to the same answer step, which closes the dialog and then runs the
 * owner's callback. The buttons are also published in presentation_, so that code outside the
 * dialog can press them.
 */
#include "plugins/ReviewDialog.h"

#include "plugins/OverlayParts.h"
#include "resources/ShownText.h"
#include "widgets/Button.h"
#include "widgets/Label.h"

namespace tolvane {

std::shared_ptr<ReviewDialog> ReviewDialog::create(const std::string& title, const std::string& message,
                                                   std::function<void(Answer)> onAnswer) {
    auto dialog = std::make_shared<ReviewDialog>();
    dialog->initOverlay(Presentation::Kind::ReviewPrompt, 170);
    dialog->onAnswer_ = std::move(onAnswer);
    dialog->addPinned(overlay::card({600, 360}, "dialog_small.png"), {});
    dialog->addPinned(overlay::ribbon(title), {{0.5f, 0.5f}, {0, 180}});
    dialog->addPinned(overlay::text(message, 24, overlay::kInk, 500), {{0.5f, 0.5f}, {0, 30}});

    struct Choice {
        std::string title;
        bool green;
        Answer answer;
        Button** slot;
    };
    const Choice choices[] = {
        {shownText("review_rate", "去评价"), true, Answer::Rate, &dialog->presentation_.rate},
        {shownText("review_later", "以后再说"), false, Answer::Later, &dialog->presentation_.later},
        {shownText("review_decline", "不了，谢谢"), false, Answer::Decline, &dialog->presentation_.decline},
    };
    // Weak, because the dialog holds the buttons and a strong pointer in their listeners would
    // keep it alive for good.
    std::weak_ptr<Node> self = dialog->weak();
    float x = -180;  // from the middle
    for (const Choice& choice : choices) {
        auto button = overlay::answerButton(choice.title, choice.green, 164);
        // Copied for the listener, since the choices array is gone once create returns.
        const Answer a = choice.answer;
        button->addClickEventListener([self, a](Widget*) {
            if (auto live = std::static_pointer_cast<ReviewDialog>(self.lock())) live->answer(a);
        });
        *choice.slot = button.get();
        dialog->addPinned(std::move(button), {{0.5f, 0.5f}, {x, -120}});
        x += 180;
    }
    return dialog;
}

void ReviewDialog::answer(Answer a) {
    // Taken out first, so that after close() the callback runs from a local and touches no member.
    auto onAnswer = std::move(onAnswer_);
    close();
    if (onAnswer) onAnswer(a);
}

}  // namespace tolvane

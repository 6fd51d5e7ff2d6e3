/*
 * Lays out the card, title, message and three answer buttons around the window's centre, and
 * passes a tap on to the owner. A tap leads to answer, which closes the dialog before it runs the
 * callback, so the owner may open another presentation from there.
 */
#include "plugins/ReviewDialog.h"

#include "plugins/OverlayParts.h"
#include "widgets/Button.h"
#include "widgets/Label.h"

namespace tolvane {

std::shared_ptr<ReviewDialog> ReviewDialog::create(const std::string& title, const std::string& message,
                                                   std::function<void(Answer)> onAnswer) {
    auto dialog = std::make_shared<ReviewDialog>();
    dialog->initOverlay(Presentation::Kind::ReviewPrompt, 170);
    dialog->onAnswer_ = std::move(onAnswer);
    const Vec2 c = dialog->centre();

    auto face = overlay::card({600, 360}, "dialog_small.png");
    face->setPosition(c);
    dialog->addChild(face);
    auto ribbon = overlay::ribbon(title);
    ribbon->setPosition(c.x, c.y + 180);
    dialog->addChild(ribbon);
    auto words = overlay::text(message, 24, overlay::kInk, 500);
    words->setPosition(c.x, c.y + 30);
    dialog->addChild(words);

    struct Choice {
        const char* title;
        bool green;
        Answer answer;
        Button** slot;
    };
    const Choice choices[] = {
        {"去评价", true, Answer::Rate, &dialog->presentation_.rate},
        {"以后再说", false, Answer::Later, &dialog->presentation_.later},
        {"不了，谢谢", false, Answer::Decline, &dialog->presentation_.decline},
    };
    // The buttons belong to the dialog, so a shared pointer in their listeners would form a cycle
    // and keep it alive; a weak one also makes a late tap do nothing.
    std::weak_ptr<Node> self = dialog->weak();
    // Centres lie 180 apart and buttons are 164 wide, leaving gaps of 16 and a row of 524 on the
    // 600 card.
    float x = c.x - 180;
    for (const Choice& choice : choices) {
        auto button = overlay::answerButton(choice.title, choice.green, 164);
        button->setPosition(x, c.y - 120);
        const Answer a = choice.answer;
        button->addClickEventListener([self, a](Widget*) {
            if (auto live = std::static_pointer_cast<ReviewDialog>(self.lock())) live->answer(a);
        });
        *choice.slot = button.get();
        dialog->addChild(button);
        x += 180;
    }
    return dialog;
}

void ReviewDialog::answer(Answer a) {
    // Moved to a local first, so the callback no longer depends on the dialog's member once close
    // has run.
    auto onAnswer = std::move(onAnswer_);
    close();
    if (onAnswer) onAnswer(a);
}

}  // namespace tolvane

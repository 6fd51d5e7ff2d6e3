#include "services/IAPReview.h"

#include "base/Log.h"
#include "profile/Allowances.h"
#include "profile/ProfileKeys.h"
#include "profile/UserData1.h"
#include "resources/ShownText.h"
#include "services/ServiceEvents.h"
#include "store/SharedStore.h"

namespace tolvane::game {

using tolvane::log;
using tolvane::reviewPromptService;

IAPReview* IAPReview::shareIAP() {
    // A static object, so the pointer registered in initIAPId stays valid until the program exits.
    static IAPReview shared;
    return &shared;
}

void IAPReview::initIAPId() {
    reviewPromptService().setTitle(kTitle);
    reviewPromptService().setMessage(kMessage);
    reviewPromptService().init();
    reviewPromptService().setListener(this);
}

void IAPReview::payReward() {
    UserData1::shared()->addCoin(allowances::kReviewCoins, CoinSource::Reward, {{keys::rated, true}});
}

void IAPReview::show(bool) {
    // In the language the game speaks now, which may have changed since the service started.
    reviewPromptService().setTitle(shownText("review_prompt_title", kTitle));
    reviewPromptService().setMessage(shownText("review_prompt_message", kMessage));
    reviewPromptService().show(true);
}

void IAPReview::onDisplayAlert() { log("IAPReview displayed"); }

void IAPReview::onDeclineToRate() { log("IAPReview declined"); }

void IAPReview::onRemindLater() { log("IAPReview remind later"); }

void IAPReview::onRate() {
    log("IAPReview rated");
    // The open table pays it; with no table nobody listens and nothing is paid.
    serviceEvents().reviewRated.emit();
}

}  // namespace tolvane::game

#include "services/OrvoTools.h"

#include "base/Random.h"
#include "plugins/SocialService.h"
#include "profile/ProfileKeys.h"
#include "services/IAPAdMob.h"
#include "services/IAPFirebase.h"
#include "services/IAPPlayGames.h"
#include "services/IAPReview.h"
#include "services/IAPUnityAds.h"
#include "store/SharedStore.h"

namespace tolvane::game {

namespace {

// A request served by both networks goes to the second one for 50 of the 100 draws.
bool secondNetworkWinsTheDraw() { return tolvane::random::next() % 100 > 49; }

// Shows adName on the first network or placement on the second, whichever is ready (a draw when both are).
void showOnEither(const std::string& adName, const char* placement) {
    IAPAdMob* first = IAPAdMob::shareIAP();
    IAPUnityAds* second = IAPUnityAds::shareIAP();
    const bool firstReady = first->isAvailableAdMob(adName);
    const bool bothReady = firstReady && second->isUnityAdsReady(placement);
    if (bothReady) {
        if (secondNetworkWinsTheDraw()) {
            second->showUnityAds(placement);
        } else {
            first->showAdMob(adName);
        }
    } else if (firstReady) {
        first->showAdMob(adName);
    } else if (second->isUnityAdsReady(placement)) {
        second->showUnityAds(placement);
    }
}

}  // namespace

// Full until the host's first report: a machine without a battery reports 100 too.
std::atomic<int> OrvoTools::Electricity{100};

void OrvoTools::initAdSdk() {
    tolvane::socialService().init();
    IAPPlayGames::shareIAP()->initIAPId();
    IAPReview::shareIAP()->initIAPId();
    IAPAdMob::shareIAP()->initIAPId();
    IAPFirebase::shareIAP()->initIAPId();
    IAPUnityAds::shareIAP()->initIAPId();
}

void OrvoTools::showBannerView() { IAPAdMob::shareIAP()->showAdMob("home"); }

void OrvoTools::hideBannerView() { IAPAdMob::shareIAP()->hideAdMob("home"); }

void OrvoTools::loadInterstitial() { IAPAdMob::shareIAP()->cacheAdMob("gameover"); }

void OrvoTools::showInterstitial() { showOnEither("gameover", "video"); }

void OrvoTools::showVideo(const std::string& name) {
    tolvane::sharedStore().setString(keys::videoName, name);
    showOnEither(name, "rewardedVideo");
}

bool OrvoTools::isHasVideoNow() {
    // The first network is probed for "FiveVideo" whatever video the caller will ask for.
    return IAPAdMob::shareIAP()->isAvailableAdMob("FiveVideo") ||
           IAPUnityAds::shareIAP()->isUnityAdsReady("rewardedVideo");
}

void OrvoTools::rateWithTip() { IAPReview::shareIAP()->show(true); }

void OrvoTools::showGameCenter() { IAPPlayGames::shareIAP()->showLeaderboard("ldb1"); }

void OrvoTools::showGameCenter(std::vector<tolvane::BoardPage> pages, int firstPage) {
    IAPPlayGames::shareIAP()->showLeaderboard("ldb1", std::move(pages), firstPage);
}

void OrvoTools::updateGC(const std::string& name, int score) { IAPPlayGames::shareIAP()->submitScore(name, score); }

std::string OrvoTools::getParamOf(const std::string&) { return "1"; }

int OrvoTools::getPower() { return Electricity.load(); }

}  // namespace tolvane::game

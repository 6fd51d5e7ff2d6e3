/*
 * Owns the desktop services as one heap object and registers each with its plug-in interface as a
 * plain pointer. Installing tears down the previous set, checks the times, then builds and
 * registers the new one, so a second install replaces the first. The remaining functions look at
 * what ServiceOverlay has on top and work its real buttons.
 */
#include "plugins/LocalServices.h"

#include <memory>

#include "base/Log.h"
#include "plugins/LocalAdNetworkByName.h"
#include "plugins/LocalAdNetworkByPlacement.h"
#include "plugins/LocalAnalytics.h"
#include "plugins/LocalLeaderboard.h"
#include "plugins/LocalReviewPrompt.h"
#include "plugins/LocalSocial.h"
#include "plugins/ServiceEventQueue.h"
#include "plugins/ServiceOverlay.h"
#include "widgets/Button.h"

namespace tolvane {
namespace {

// The installed local services; the queue is declared first so it outlives every service that posts to it.
struct LocalServices {
    explicit LocalServices(const LocalServicesDef& def)
        : byName(def, events), byPlacement(def, events), leaderboard(events), review(events) {}
    ServiceEventQueue events;
    LocalAdNetworkByName byName;
    LocalAdNetworkByPlacement byPlacement;
    LocalLeaderboard leaderboard;
    LocalReviewPrompt review;
    LocalAnalytics analytics;
    LocalSocial social;
};

std::unique_ptr<LocalServices>& installed() {
    static std::unique_ptr<LocalServices> services;
    return services;
}

// The order matters: the interfaces let go of the services first, then the presentations close
// while the objects their callbacks point to still exist, and only then are the services
// destroyed. Harmless when nothing is installed.
void uninstall() {
    installAdNetworkByName(nullptr);
    installAdNetworkByPlacement(nullptr);
    installLeaderboardService(nullptr);
    installReviewPromptService(nullptr);
    installAnalyticsService(nullptr);
    installSocialService(nullptr);
    ServiceOverlay::closeAll();
    installed().reset();
}

bool valid(const LocalServicesDef& def) {
    // Written as !(sec >= 0) so that NaN, which fails every comparison, is refused together with
    // negative values.
    auto bad = [](double sec) { return !(sec >= 0) || sec > 3600; };
    if (bad(def.clipSec) || bad(def.interstitialCloseSec) || bad(def.slowLoadSec)) {
        logWarning("installLocalServices: clip, close-delay and slow-load times must lie in 0 .. 3600 s");
        return false;
    }
    return true;
}

}  // namespace

bool parseAdReadiness(std::string_view text, AdReadiness& readiness) {
    struct Name {
        std::string_view text;
        AdReadiness readiness;
    };
    static constexpr Name kNames[] = {{"ready", AdReadiness::Ready},
                                      {"none", AdReadiness::None},
                                      {"slow", AdReadiness::Slow},
                                      {"first", AdReadiness::FirstOnly},
                                      {"second", AdReadiness::SecondOnly}};
    for (const Name& name : kNames) {
        // An exact, case-sensitive match; when no name fits, readiness keeps the value the caller
        // gave it.
        if (name.text == text) {
            readiness = name.readiness;
            return true;
        }
    }
    return false;
}

void installLocalServices(const LocalServicesDef& def) {
    uninstall();
    LocalServicesDef checked = def;
    // One bad time discards the whole definition except its readiness: the other times, the ad
    // lists and the reward go back to their defaults too.
    if (!valid(def)) checked = LocalServicesDef{.readiness = def.readiness};
    installed() = std::make_unique<LocalServices>(checked);
    LocalServices& s = *installed();
    installAdNetworkByName(&s.byName);
    installAdNetworkByPlacement(&s.byPlacement);
    installLeaderboardService(&s.leaderboard);
    installReviewPromptService(&s.review);
    installAnalyticsService(&s.analytics);
    installSocialService(&s.social);
}

void removeLocalServices() { uninstall(); }

Presentation currentPresentation() { return ServiceOverlay::topmost(); }

bool closeTopmostPresentation() {
    const Presentation shown = currentPresentation();
    if (shown.kind == Presentation::Kind::None) return false;
    // The review prompt has no close button, so its "later" answer stands in, which leaves the
    // prompt free to come up again.
    Button* answer = shown.kind == Presentation::Kind::ReviewPrompt ? shown.later : shown.close;
    // A presentation whose close still waits keeps the key: nothing beneath it may take it.
    if (answer) answer->activate();
    return true;
}

// Tests the pointer first, since before an install or after a removal there is no banner owner to
// ask.
bool isBannerShown() { return installed() && installed()->byName.isBannerShown(); }

}  // namespace tolvane

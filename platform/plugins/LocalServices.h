#pragma once
// The outside services of the desktop: local implementations, behind the
// plug-in interfaces, that a player can really use and that speak the same
// operations and events as the services the game was written for.
//
//   AdNetworkByName       LocalAdNetworkByName      banner strip of tips, tip card, rewarded clip
//   AdNetworkByPlacement  LocalAdNetworkByPlacement tip card, rewarded clip
//   LeaderboardService    LocalLeaderboard          the ten best balances, kept in the profile store
//   ReviewPromptService   LocalReviewPrompt         an in-window dialog with three answers
//   AnalyticsService      LocalAnalytics            a log line; nothing leaves the machine
//   SocialService         LocalSocial               a log line
//
// The "ads" are our own presentations drawn from our own content, shown in
// the window above everything; nothing opens a network connection. How
// readily the networks fill is a setting (the host's --ads option), so that
// every path of the game (both networks ready, one, none, a slow fill) can be
// reached by a player and by tests.
//
// The host calls installLocalServices once before the game starts its
// services; tests call it per case and removeLocalServices when done.
// Everything runs on the main thread.
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

class Button;

// How readily the two ad networks fill.
enum class AdReadiness {
    Ready,       // every load succeeds at once; the second network's placements are always ready
    None,        // nothing ever loads
    Slow,        // loads and placement fills take slowLoadSec of frame time
    FirstOnly,   // the first network as Ready, the second never ready
    SecondOnly,  // the second network as Ready, the first never loads
};

// The readiness named "ready", "none", "slow", "first" or "second"; false for any other text.
bool parseAdReadiness(std::string_view text, AdReadiness& readiness);

enum class AdKind { Banner, Interstitial, RewardedVideo };

// One ad the service configuration knows: a name (first network) or a placement (second) and its kind.
struct AdUnit {
    std::string name;
    AdKind kind;
};

struct LocalServicesDef {
    AdReadiness readiness = AdReadiness::Ready;
    double clipSec = 15;              // a rewarded clip's length; 0 ends it at once (headless autoplay)
    double interstitialCloseSec = 3;  // the tip card's close button waits this long; 0: at once
    double slowLoadSec = 5;           // a load's duration under Slow
    // The service configuration of this game: its ad names and placements with their kinds.
    // A name missing here fails to load.
    std::vector<AdUnit> adsByName = {{"home", AdKind::Banner},
                                     {"gameover", AdKind::Interstitial},
                                     {"FiveVideo", AdKind::RewardedVideo},
                                     {"ThreeVideo", AdKind::RewardedVideo}};
    std::vector<AdUnit> placements = {{"video", AdKind::Interstitial}, {"rewardedVideo", AdKind::RewardedVideo}};
    // What a rewarded video reports to the first network's listener when it has run to its end.
    std::string rewardCurrency = "coins";
    double rewardAmount = 1;
};

// Makes the local services the installed ones with these settings, replacing (and closing the
// presentations of) any installed earlier.
void installLocalServices(const LocalServicesDef& def);
// Puts the absent services back and drops the local ones with their presentations.
void removeLocalServices();

// What the local services show in the window now, topmost first, for the autoplay and the
// Escape key. The buttons are the real widgets: tap them at their world position or activate()
// them. A button the kind has not is null; close is null on the review prompt and is disabled
// while an interstitial's close delay runs.
struct Presentation {
    enum class Kind { None, Interstitial, RewardedClip, ReviewPrompt, Leaderboard };
    Kind kind = Kind::None;
    Button* close = nullptr;
    Button* rate = nullptr;
    Button* later = nullptr;
    Button* decline = nullptr;
    // A rewarded clip still playing: closing it now forfeits its reward.
    bool playing = false;
};

// The topmost full-window presentation in the running scene, or kind None. The banner is not one:
// it covers no control and takes no touch.
Presentation currentPresentation();
// What Escape does to the topmost presentation: a tap on its close button, or on "later" for the
// review prompt. True when a presentation is shown, even one whose close still waits (the tip
// card's delay), so the key goes no further; false when none is, and the game's overlays may take it.
bool closeTopmostPresentation();
// True while the banner strip is in the running scene.
bool isBannerShown();

}  // namespace tolvane

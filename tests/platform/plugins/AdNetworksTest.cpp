// The local ad networks: readiness, the events of each presentation in their
// order and on later frames, the rewarded clip's countdown, the tip card's
// close delay, and the banner strip that hides nothing.
#include <gtest/gtest.h>

#include <functional>

#include "ServicesFixture.h"
#include "plugins/BannerStrip.h"
#include "widgets/Label.h"

namespace tolvane::testing {
namespace {

using Kind = Presentation::Kind;
using Strings = std::vector<std::string>;

// The first label under node (depth first) whose text satisfies test, or null.
const Label* findLabel(const Node& node, const std::function<bool(const std::string&)>& test) {
    // Each child is tested before its own descendants, and its whole subtree is searched before
    // its next sibling. The cast gives null for a node that is no label, and the search then goes
    // on below that node.
    for (const auto& child : node.children()) {
        if (auto* label = dynamic_cast<const Label*>(child.get()); label && test(label->string())) return label;
        if (const Label* inner = findLabel(*child, test)) return inner;
    }
    return nullptr;
}

// The whole text must match, not a part of it. A scene has to be running, since the pointer to it
// is dereferenced unchecked.
bool showsText(const std::string& words) {
    return findLabel(*Director::shared().runningScene(), [&](const std::string& s) { return s == words; }) != nullptr;
}

// A button of no picture, of size.
std::shared_ptr<Button> plainButton(Size size) {
    ButtonDef def;
    def.size = size;
    return Button::create(def);
}

class AdNetworksTest : public ServicesFixture {};

// Each case installs the networks anew and looks three times: at once, at 4.9 s and at 5.1 s,
// either side of the 5 s a slow load takes.
TEST_F(AdNetworksTest, ReadinessDecidesWhichNetworkFillsAndWhen) {
    struct Case {
        AdReadiness readiness;
        bool firstAtOnce, firstLater, secondAtOnce, secondLater;
        const char* firstEvent;
    };
    // In the columns "first" is the network asked by name and "second" the one asked by placement.
    // Slow turns both from false to true, while FirstOnly and SecondOnly leave the other network
    // empty to the end.
    const Case cases[] = {
        {AdReadiness::Ready, true, true, true, true, "received FiveVideo"},
        {AdReadiness::None, false, false, false, false, "failed FiveVideo: no fill"},
        {AdReadiness::Slow, false, true, false, true, "received FiveVideo"},
        {AdReadiness::FirstOnly, true, true, false, false, "received FiveVideo"},
        {AdReadiness::SecondOnly, false, false, true, true, "failed FiveVideo: no fill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.readiness));
        // The lines outlive a case, so they are emptied here; otherwise the front event checked
        // below would be that of an earlier case.
        events.lines.clear();
        install(settings(c.readiness));
        adNetworkByName().init();
        adNetworkByName().load("FiveVideo");
        adNetworkByPlacement().init();
        EXPECT_EQ(adNetworkByName().isLoaded("FiveVideo"), c.firstAtOnce);
        EXPECT_EQ(adNetworkByPlacement().isReady("rewardedVideo"), c.secondAtOnce);
        EXPECT_TRUE(events.lines.empty()) << "nothing is told from inside the calls";
        advance(4.9);
        EXPECT_EQ(adNetworkByName().isLoaded("FiveVideo"), c.firstAtOnce) << "a slow load takes 5 s";
        advance(0.2);
        EXPECT_EQ(adNetworkByName().isLoaded("FiveVideo"), c.firstLater);
        EXPECT_EQ(adNetworkByPlacement().isReady("rewardedVideo"), c.secondLater);
        // An assertion that ends the test, because front() on an empty list is undefined.
        ASSERT_FALSE(events.events().empty());
        EXPECT_EQ(events.events().front(), c.firstEvent);
        EXPECT_TRUE(adNetworkByPlacement().isSupported());
    }
}

TEST_F(AdNetworksTest, AFirstNetworkClipClosedEarlyIsDismissedInOrderWithoutAReward) {
    install(settings(AdReadiness::Ready));
    adNetworkByName().load("FiveVideo");
    advance(0.1);
    events.lines.clear();

    adNetworkByName().show("FiveVideo");
    EXPECT_TRUE(events.lines.empty()) << "will-present comes on a later frame";
    EXPECT_FALSE(adNetworkByName().isLoaded("FiveVideo")) << "a shown video is used up";
    const Presentation shown = currentPresentation();
    ASSERT_EQ(shown.kind, Kind::RewardedClip);
    // The clip runs 15 s, so after 5 s the countdown reads 15 - 5 = 10.
    advance(5);
    EXPECT_TRUE(showsText("剩余 10 秒")) << "the countdown is visible";
    tap(shown.close);
    EXPECT_EQ(currentPresentation().kind, Kind::None);
    advance(0.1);
    EXPECT_EQ(events.events(), (Strings{"will-present FiveVideo", "will-dismiss FiveVideo", "did-dismiss FiveVideo"}));
    // Compares what stands before the first space of each line, as text. The comparison is strict,
    // so two dismissals bearing the same mark, as when both are told on one frame, would fail it.
    EXPECT_LT(events.lines[1].substr(0, events.lines[1].find(' ')),
              events.lines[2].substr(0, events.lines[2].find(' ')))
        << "did-dismiss follows will-dismiss on a later frame";
}

TEST_F(AdNetworksTest, AFirstNetworkClipWatchedToItsEndReportsItsRewardBeforeTheDismissal) {
    install(settings(AdReadiness::Ready));
    adNetworkByName().load("ThreeVideo");
    adNetworkByName().show("ThreeVideo");
    // 14.9 s is just short of the clip's 15 s, so no reward may have been told yet; the further
    // 0.2 s makes 15.1 s and passes the end.
    advance(14.9);
    EXPECT_EQ(events.events(), (Strings{"received ThreeVideo", "will-present ThreeVideo"}));
    EXPECT_TRUE(currentPresentation().playing) << "closing it now would forfeit the reward";
    advance(0.2);
    EXPECT_TRUE(showsText("已看完"));
    EXPECT_FALSE(currentPresentation().playing);
    tap(currentPresentation().close);
    advance(0.1);
    // The order is the point: the reward comes between will-present and will-dismiss, so a
    // listener knows of it before it hears that the clip is going away.
    EXPECT_EQ(events.events(), (Strings{"received ThreeVideo", "will-present ThreeVideo", "reward ThreeVideo coins 1",
                                        "will-dismiss ThreeVideo", "did-dismiss ThreeVideo"}));
}

TEST_F(AdNetworksTest, ASecondNetworkClipFinishesSkippedCompletedOrInError) {
    struct Case {
        const char* behaviour;
        AdReadiness readiness;
        double watchSec;  // before the close; negative: nothing is shown
        Strings expected;
    };
    // The number ending each finish event is the result: 0 for an error, 1 for skipped, 2 for
    // completed. A clip closed at 5 s gives 1 and one closed at 15.1 s gives 2; the error has an
    // event of its own before its finish.
    const Case cases[] = {
        {"closed at 5 s of 15 it is skipped",
         AdReadiness::SecondOnly,
         5,
         {"start rewardedVideo", "finish rewardedVideo 1"}},
        {"closed after its end it is completed",
         AdReadiness::Ready,
         15.1,
         {"start rewardedVideo", "finish rewardedVideo 2"}},
        {"a placement that is not ready ends in an error",
         AdReadiness::None,
         -1,
         {"error 1", "finish rewardedVideo 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.behaviour);
        install(settings(c.readiness));
        events.lines.clear();
        adNetworkByPlacement().show("rewardedVideo");
        EXPECT_TRUE(events.lines.empty());
        // A negative watch time marks the case in which no clip comes up. There is then no close
        // button to tap, so the block is passed over.
        if (c.watchSec >= 0) {
            ASSERT_EQ(currentPresentation().kind, Kind::RewardedClip);
            advance(c.watchSec);
            tap(currentPresentation().close);
        }
        // Holds for both kinds of case: the clip has been closed by the tap, or it never appeared.
        // The finish event is still to come, on the frames stepped next.
        EXPECT_EQ(currentPresentation().kind, Kind::None);
        advance(0.1);
        EXPECT_EQ(events.events(), c.expected);
    }
}

TEST_F(AdNetworksTest, ATipCardCanBeClosedOnlyAfterItsDelay) {
    install(settings(AdReadiness::Ready));
    adNetworkByName().load("gameover");
    adNetworkByName().show("gameover");
    // The copy is kept so that the same close button can be watched as it goes from disabled to
    // enabled: 2.9 s is short of the 3 s delay, and 2.9 + 0.2 = 3.1 s is past it.
    const Presentation card = currentPresentation();
    ASSERT_EQ(card.kind, Kind::Interstitial);
    EXPECT_TRUE(showsText("3 秒后可关闭"));
    advance(2.9);
    EXPECT_FALSE(card.close->isEnabled());
    tap(card.close);
    EXPECT_EQ(currentPresentation().kind, Kind::Interstitial) << "a tap before the delay does nothing";
    advance(0.2);
    EXPECT_TRUE(card.close->isEnabled());
    tap(card.close);
    EXPECT_EQ(currentPresentation().kind, Kind::None);
    advance(0.1);
    EXPECT_EQ(events.events(),
              (Strings{"received gameover", "will-present gameover", "will-dismiss gameover", "did-dismiss gameover"}));

    events.lines.clear();
    // Here the close delay is 0, so the card can be closed without a frame passing. It still
    // finishes with 2, completed: an interstitial has no early close that would count as skipped.
    install(settings(AdReadiness::Ready, 15, 0));
    adNetworkByPlacement().show("video");
    EXPECT_TRUE(currentPresentation().close->isEnabled()) << "a zero delay (headless autoplay) closes at once";
    tap(currentPresentation().close);
    advance(0.1);
    EXPECT_EQ(events.events(), (Strings{"start video", "finish video 2"}));
}

TEST_F(AdNetworksTest, OneAdIsOnScreenAtATimeSoOneTapClosesTheCard) {
    // With no close delay the card can be tapped away at once, which leaves the refusals as the
    // only thing under test.
    install(settings(AdReadiness::Ready, 15, 0));
    adNetworkByName().load("gameover");
    adNetworkByName().load("FiveVideo");
    adNetworkByName().show("gameover");
    // The game paces two interstitials on one result: either network refuses the second.
    adNetworkByPlacement().show("video");
    // Refused as well, but silently: the list below has no event for it. The network asked by
    // placement does answer its refusal, with error 3 and a finish of 0.
    adNetworkByName().show("FiveVideo");
    tap(currentPresentation().close);
    EXPECT_EQ(currentPresentation().kind, Kind::None) << "one tap on the card's close closes it";
    EXPECT_TRUE(adNetworkByName().isLoaded("FiveVideo")) << "a refused ad stays loaded";
    EXPECT_TRUE(adNetworkByPlacement().isReady("video"));
    advance(0.1);
    EXPECT_EQ(events.events(), (Strings{"received gameover", "received FiveVideo", "will-present gameover", "error 3",
                                        "finish video 0", "will-dismiss gameover", "did-dismiss gameover"}));
    // The refusal did not use up the placement, so it can be shown now without another load.
    adNetworkByPlacement().show("video");
    EXPECT_EQ(currentPresentation().kind, Kind::Interstitial) << "once the card is closed the next ad shows";
}

TEST_F(AdNetworksTest, PresentationsSwallowTouchesAndTheTopmostIsDescribed) {
    auto below = plainButton({1138, 640});
    // Anchored at its lower left corner, the button covers 0 to 1138 by 0 to 640, so the touches
    // at (100, 100) fall on it.
    below->setAnchorPoint({0, 0});
    int clicks = 0;
    below->addClickEventListener([&](Widget*) { ++clicks; });
    scene->addChild(below, 10);

    install(settings(AdReadiness::Ready));
    adNetworkByPlacement().show("rewardedVideo");
    // Laid over the clip, the prompt becomes what currentPresentation describes. It has no close
    // button; its three answers take that place.
    reviewPromptService().show(true);
    const Presentation top = currentPresentation();
    ASSERT_EQ(top.kind, Kind::ReviewPrompt);
    EXPECT_EQ(top.close, nullptr);
    ASSERT_NE(top.rate, nullptr);
    ASSERT_NE(top.decline, nullptr);
    tap(top.later);
    EXPECT_EQ(currentPresentation().kind, Kind::RewardedClip) << "the clip beneath is the topmost again";

    // The touch is sent straight to the dispatcher at a fixed point, so it goes to whatever takes
    // it there. The clip swallows the first one; the same touch after the clip is closed raises
    // clicks to 1.
    Director::shared().eventDispatcher().touchBegan(1, {100, 100});
    Director::shared().eventDispatcher().touchEnded(1, {100, 100});
    EXPECT_EQ(clicks, 0) << "the table beneath hears nothing while a presentation is shown";
    tap(currentPresentation().close);
    Director::shared().eventDispatcher().touchBegan(1, {100, 100});
    Director::shared().eventDispatcher().touchEnded(1, {100, 100});
    EXPECT_EQ(clicks, 1);
}

// The result of closeTopmostPresentation tells whether the key was used, not whether something
// closed: a card still in its delay returns true and stays. False comes back when nothing is
// shown.
TEST_F(AdNetworksTest, EscapeClosesTheTopmostPresentationAndKeepsTheKeyWhileACloseWaits) {
    install(settings(AdReadiness::Ready));
    adNetworkByName().load("gameover");
    adNetworkByName().show("gameover");
    reviewPromptService().show(true);
    EXPECT_TRUE(closeTopmostPresentation()) << "the review prompt answers later";
    EXPECT_EQ(currentPresentation().kind, Kind::Interstitial);
    EXPECT_TRUE(closeTopmostPresentation()) << "a card still waiting keeps the key";
    EXPECT_EQ(currentPresentation().kind, Kind::Interstitial);
    // Brings the card past its 3 s delay, so the next call closes it.
    advance(3.1);
    EXPECT_TRUE(closeTopmostPresentation());
    EXPECT_EQ(currentPresentation().kind, Kind::None);
    EXPECT_FALSE(closeTopmostPresentation()) << "with nothing shown the key goes on to the game";
    advance(0.1);
    // Closing the prompt by key is told as "review later", not as declined, and both its events
    // come before the card's dismissal, which was asked for afterwards.
    EXPECT_EQ(events.events(), (Strings{"received gameover", "will-present gameover", "review displayed",
                                        "review later", "will-dismiss gameover", "did-dismiss gameover"}));
}

// The tick runs on every frame the game is not held, so half a second adds 30. An unchanged count
// after advance(0.5) means held.
TEST_F(AdNetworksTest, AdsAndTheBoardHoldTheGameBeneathAndTheReviewPromptDoesNot) {
    auto game = Node::create();
    int ticks = 0;
    scene->addChild(game);
    game->schedule(
        "tick", [&](float) { ++ticks; }, 0);
    install(settings(AdReadiness::Ready));

    reviewPromptService().show(true);
    advance(0.5);
    EXPECT_EQ(ticks, 30) << "the review prompt is a plain dialog";
    adNetworkByPlacement().show("rewardedVideo");
    leaderboardService().show("ldb1");
    advance(0.5);
    EXPECT_EQ(ticks, 30) << "held while a clip is shown";
    // The board was shown last and is the topmost, so this tap closes the board and the next one
    // the clip. Ticks go on from 30 to 60 once both are gone, though the prompt is still up.
    tap(currentPresentation().close);
    advance(0.5);
    EXPECT_EQ(ticks, 30) << "still held by the clip beneath the board";
    tap(currentPresentation().close);
    advance(0.5);
    EXPECT_EQ(ticks, 60) << "running again once the last holder has gone";
    EXPECT_EQ(currentPresentation().kind, Kind::ReviewPrompt);
}

TEST_F(AdNetworksTest, ASlowPlacementFillsAgainAfterEachShow) {
    // A clip of no length can be closed right after show, with no frame between. The 5 s of the
    // refill therefore run from one moment: at 4.8 s it is not ready, at 5.1 s it is.
    install(settings(AdReadiness::Slow, 0));
    adNetworkByPlacement().init();
    advance(5.1);
    ASSERT_TRUE(adNetworkByPlacement().isReady("rewardedVideo"));
    adNetworkByPlacement().show("rewardedVideo");
    EXPECT_FALSE(adNetworkByPlacement().isReady("rewardedVideo"));
    tap(currentPresentation().close);
    advance(4.8);
    EXPECT_FALSE(adNetworkByPlacement().isReady("rewardedVideo"));
    advance(0.3);
    EXPECT_TRUE(adNetworkByPlacement().isReady("rewardedVideo"));
    EXPECT_EQ(events.events().back(), "ready rewardedVideo");
}

TEST_F(AdNetworksTest, UnknownOrUnloadedAdsShowNothing) {
    install(settings(AdReadiness::Ready));
    adNetworkByName().load("nosuchad");
    // This ad exists but was never loaded. The call makes no event and leaves a log line, which is
    // counted at the end; an unknown placement does get its error and finish events.
    adNetworkByName().show("FiveVideo");
    adNetworkByPlacement().show("nosuchplacement");
    EXPECT_EQ(currentPresentation().kind, Kind::None);
    advance(0.1);
    EXPECT_EQ(events.events(),
              (Strings{"failed nosuchad: no such ad in the configuration", "error 1", "finish nosuchplacement 0"}));
    EXPECT_EQ(log.count("\"FiveVideo\" is not loaded"), 1);
}

TEST_F(AdNetworksTest, TheBannerIsAStripAtTheTopCentreThatTakesNoTouch) {
    // Three shapes of screen, with width to height of about 1.78, 2 and 1.33, since the strip's
    // place is worked out from the visible area.
    for (const Size design : {Size{1138, 640}, Size{1280, 640}, Size{1138, 853.5f}}) {
        // Packs both sides into one number for the failure message: 1138 by 640 reads 11380640.
        SCOPED_TRACE(design.width * 10000 + design.height);
        Director::shared().setDesignResolution(design);
        // A fresh scene for each size, so that the strip can be found among its children below
        // without one left over from the size before.
        auto table = Scene::create();
        Director::shared().replaceScene(table);
        advance(0.02);
        install(settings(AdReadiness::Ready));
        // Nothing is loaded or loading at this point, so the request has no banner to bring up;
        // the second show, after the load, has.
        adNetworkByName().show("home");
        EXPECT_FALSE(isBannerShown()) << "a banner that is not loaded stays away";
        adNetworkByName().load("home");
        adNetworkByName().show("home");
        ASSERT_TRUE(isBannerShown());
        EXPECT_EQ(currentPresentation().kind, Kind::None) << "the banner is no presentation";

        const Vec2 origin = Director::shared().visibleOrigin();
        const Size visible = Director::shared().visibleSize();
        const Node* strip = nullptr;
        // Ends on the last child, which is the strip because nothing else has been added to this
        // scene yet.
        for (const auto& child : table->children()) strip = child.get();
        ASSERT_NE(strip, nullptr);
        const Rect box = strip->boundingBox();
        EXPECT_FLOAT_EQ(box.y + box.height, origin.y + visible.height) << "at the top edge";
        EXPECT_FLOAT_EQ(box.x + box.width / 2, origin.x + visible.width / 2) << "centred";
        EXPECT_LE(box.height, 40);
        EXPECT_TRUE(box == BannerStrip::area(origin, visible)) << "where the strip says it lies";
        // The status corner (330 wide at the top right) and the score labels keep clear.
        EXPECT_LT(box.x + box.width, origin.x + visible.width - 300);
        // Together with the limit on the right this bounds the width: with a visible width of 1138
        // from x = 0 the centre is 569 and the right end must stay below 838, so a centred strip
        // is narrower than 2 * 269 = 538.
        EXPECT_GT(box.x, origin.x + 230);

        auto under = plainButton({40, 40});
        // Centred under the strip and 20 below the top edge, so that the tap is aimed at the
        // strip's place.
        under->setPosition(origin.x + visible.width / 2, origin.y + visible.height - 20);
        int clicks = 0;
        under->addClickEventListener([&](Widget*) { ++clicks; });
        table->addChild(under, 0);
        tap(under.get());
        EXPECT_EQ(clicks, 1) << "a tap on the strip reaches what is beneath";

        // Hidden before the next size is tried, whose first check expects no banner.
        adNetworkByName().hide("home");
        EXPECT_FALSE(isBannerShown());
    }
}

// A show during a load is remembered until the load ends at 5 s, and hide withdraws it: the same
// 5.1 s bring the banner up in the first half and leave it away in the second.
TEST_F(AdNetworksTest, ABannerAskedForWhileLoadingComesUpWhenItLoads) {
    install(settings(AdReadiness::Slow));
    adNetworkByName().load("home");
    adNetworkByName().show("home");
    advance(4.9);
    EXPECT_FALSE(isBannerShown());
    advance(0.2);
    EXPECT_TRUE(isBannerShown());

    adNetworkByName().hide("home");
    // Installed again so that the banner is unloaded and its 5 s wait starts over.
    install(settings(AdReadiness::Slow));
    adNetworkByName().load("home");
    adNetworkByName().show("home");
    adNetworkByName().hide("home");
    advance(5.1);
    EXPECT_FALSE(isBannerShown()) << "hidden before it loaded, it stays away";
}

TEST_F(AdNetworksTest, AShownBannerFollowsTheRunningSceneUntilHidden) {
    install(settings(AdReadiness::Ready));
    adNetworkByName().load("home");
    // Leaves the director without a running scene, so the show has nowhere to put the strip and
    // the request has to wait for one.
    Director::shared().reset();
    adNetworkByName().show("home");
    EXPECT_FALSE(isBannerShown()) << "no scene runs yet";
    auto first = Scene::create();
    Director::shared().runWithScene(first);
    // It looks for the running scene twice a second, so an idle window is not kept drawing.
    advance(0.5);
    EXPECT_TRUE(isBannerShown()) << "it comes up within half a second of a scene running";
    // The change takes 0.5 s and the next look for the running scene may be up to 0.5 s away, so
    // the 1.0 s stepped afterwards covers both.
    Director::shared().replaceScene(Scene::create(), 0.5);
    advance(1.0);
    EXPECT_TRUE(isBannerShown()) << "and moves along with a scene change";
    adNetworkByName().hide("home");
    // Goes back to the scene that carried the strip earlier; test and director share it, so it
    // still exists. Having been hidden, the strip must not reappear with it.
    Director::shared().replaceScene(first);
    advance(0.1);
    EXPECT_FALSE(isBannerShown());
}

}  // namespace
}  // namespace tolvane::testing

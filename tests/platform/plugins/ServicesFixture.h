/*
 * Gives each test a scene in which the local services run against a fixed time and an in-memory
 * store. A test calls install() with settings(), acts on the services or taps buttons, steps
 * frames, and then compares the recorded events as text. One EventLog listens to all four
 * services, so the order between services is kept too. The services and the shared store pointer
 * refer to objects of the fixture and are taken down before those objects go.
 */
#pragma once
// A running scene on the recording device with the local services installed,
// an in-memory profile store, a fixed clock, and listeners that write every
// event down with the frame it arrived on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "RecordingScene.h"
#include "base/Clock.h"
#include "base/KeyValueStore.h"
#include "plugins/AdNetworkByName.h"
#include "plugins/AdNetworkByPlacement.h"
#include "plugins/LeaderboardService.h"
#include "plugins/LocalServices.h"
#include "plugins/ReviewPromptService.h"
#include "scene/Director.h"
#include "store/SharedStore.h"
#include "widgets/Button.h"

namespace tolvane::testing {

// Every event of every service as one line, "<frame> <event> <arguments>".
class EventLog final : public AdNetworkByNameListener,
                       public AdNetworkByPlacementListener,
                       public LeaderboardListener,
                       public ReviewPromptListener {
public:
    // Public so that a test can clear it between steps or compare the frame numbers as well.
    std::vector<std::string> lines;
    // The lines without their frame numbers.
    std::vector<std::string> events() const {
        // Cuts at the first space only, so arguments keep theirs: "12 submitted lab1 1200 ok"
        // becomes "submitted lab1 1200 ok".
        std::vector<std::string> out;
        for (const std::string& l : lines) out.push_back(l.substr(l.find(' ') + 1));
        return out;
    }

    void onAdReceived(const std::string& n) override { note("received " + n); }
    void onAdFailedToReceive(const std::string& n, const std::string& why) override {
        note("failed " + n + ": " + why);
    }
    void onAdWillPresentScreen(const std::string& n) override { note("will-present " + n); }
    void onAdWillDismissScreen(const std::string& n) override { note("will-dismiss " + n); }
    void onAdDidDismissScreen(const std::string& n) override { note("did-dismiss " + n); }
    void onAdReward(const std::string& n, const std::string& currency, double amount) override {
        // The cast drops the fraction, so an amount of 2.9 is written as 2.
        note("reward " + n + " " + currency + " " + std::to_string(static_cast<int>(amount)));
    }
    void onPlacementStateChanged(const std::string& p, PlacementState from, PlacementState to) override {
        // Enum values are written as their numbers, here and in the finish and connection lines.
        // Reordering the enumerators changes the text that tests expect.
        note("state " + p + " " + std::to_string(static_cast<int>(from)) + "->" + std::to_string(static_cast<int>(to)));
    }
    void onReady(const std::string& p) override { note("ready " + p); }
    // Only the code is kept; the message text is left out, so tests do not depend on its wording.
    void onError(int code, const std::string&) override { note("error " + std::to_string(code)); }
    void onStart(const std::string& p) override { note("start " + p); }
    void onFinish(const std::string& p, FinishState s) override {
        note("finish " + p + " " + std::to_string(static_cast<int>(s)));
    }
    void onConnectionStatusChanged(ConnectionStatus s) override {
        note("connection " + std::to_string(static_cast<int>(s)));
    }
    void onScoreSubmitted(const std::string& b, int score, bool ok) override {
        note("submitted " + b + " " + std::to_string(score) + (ok ? " ok" : " refused"));
    }
    void onDisplayAlert() override { note("review displayed"); }
    void onDeclineToRate() override { note("review declined"); }
    void onRate() override { note("review rated"); }
    void onRemindLater() override { note("review later"); }

private:
    // Reads the frame count when the event arrives, not when it was posted, which lets a test see
    // how late the delivery was.
    void note(const std::string& what) {
        lines.push_back(std::to_string(Director::shared().frameCount()) + " " + what);
    }
};

class ServicesFixture : public ::testing::Test, protected RecordingScene {
protected:
    // clock must be declared before scopedClock, which refers to it. The store is installed in the
    // body, when every member is already built. The time is 1700000000 seconds at UTC+8.
    ServicesFixture() : clock(1'700'000'000, 0, 8 * 3600), scopedClock(clock) { installSharedStore(&store); }
    ~ServicesFixture() override {
        // A destructor's body runs before the members are destroyed, so the services are removed
        // while their listener and store still exist.
        removeLocalServices();
        installSharedStore(nullptr);
    }

    // Installs the local services with def and routes every event to events.
    void install(const LocalServicesDef& def) {
        // Comes before the listeners are set, so that they are attached to the services def
        // describes. A test calls install() itself because the settings differ from test to test.
        installLocalServices(def);
        adNetworkByName().setListener(&events);
        adNetworkByPlacement().setListener(&events);
        leaderboardService().setListener(&events);
        reviewPromptService().setListener(&events);
    }
    static LocalServicesDef settings(AdReadiness readiness, double clipSec = 15, double closeSec = 3) {
        LocalServicesDef def;
        def.readiness = readiness;
        def.clipSec = clipSec;
        def.interstitialCloseSec = closeSec;
        return def;
    }
    // A tap at the centre of a button, as the mouse would give it.
    static void tap(const Button* button) {
        // A fatal assertion leaves only this function. After a null button the test is marked
        // failed but carries on behind the call.
        ASSERT_NE(button, nullptr);
        const Size s = button->contentSize();
        // The centre is taken in the button's own space, (60, 20) for a button of 120 by 40, and
        // then converted, so it stays right under moved or scaled parents.
        const Vec2 at = button->convertToWorldSpace({s.width / 2, s.height / 2});
        Director::shared().eventDispatcher().touchBegan(1, at);
        // Same touch id and same point as the start, so the pair reads as a tap and not as a drag.
        Director::shared().eventDispatcher().touchEnded(1, at);
    }

    LogCapture log;
    FixedClock clock;
    ScopedClock scopedClock;
    MemoryStore store;
    EventLog events;
};

}  // namespace tolvane::testing

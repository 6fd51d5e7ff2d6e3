#pragma once
// Stand-ins for every outside service that write each call down in one list
// and let a test decide what is loaded or ready, and a random source that
// counts its draws, so a test sees which network served a request and
// whether a draw was spent on it (a needless draw would move every later deal).
#include <set>
#include <string>
#include <vector>

#include "base/Random.h"
#include "plugins/AdNetworkByName.h"
#include "plugins/AdNetworkByPlacement.h"
#include "plugins/AnalyticsService.h"
#include "plugins/LeaderboardService.h"
#include "plugins/LocalServices.h"
#include "plugins/ReviewPromptService.h"
#include "plugins/SocialService.h"

namespace tolvane::testing {

using Calls = std::vector<std::string>;

struct FakeByName final : AdNetworkByName {
    explicit FakeByName(Calls& c) : calls(c) {}
    void init() override { calls.push_back("first init"); }
    void setListener(AdNetworkByNameListener* l) override { listener = l; }
    void load(const std::string& n) override { calls.push_back("first load " + n); }
    void show(const std::string& n) override { calls.push_back("first show " + n); }
    void hide(const std::string& n) override { calls.push_back("first hide " + n); }
    bool isLoaded(const std::string& n) const override { return loaded.count(n) > 0; }
    Calls& calls;
    std::set<std::string> loaded;
    AdNetworkByNameListener* listener = nullptr;
};

struct FakeByPlacement final : AdNetworkByPlacement {
    explicit FakeByPlacement(Calls& c) : calls(c) {}
    void init() override { calls.push_back("second init"); }
    void setListener(AdNetworkByPlacementListener* l) override { listener = l; }
    bool isSupported() const override { return supported; }
    bool isReady(const std::string& p) const override { return ready.count(p) > 0; }
    void show(const std::string& p) override { calls.push_back("second show " + p); }
    Calls& calls;
    std::set<std::string> ready;
    bool supported = true;
    AdNetworkByPlacementListener* listener = nullptr;
};

struct FakeLeaderboard final : LeaderboardService {
    explicit FakeLeaderboard(Calls& c) : calls(c) {}
    void init() override { calls.push_back("leaderboard init"); }
    void signIn() override { calls.push_back("leaderboard sign in"); }
    void setListener(LeaderboardListener* l) override { listener = l; }
    void show(const std::string& b) override { calls.push_back("leaderboard show " + b); }
    void submitScore(const std::string& b, int s) override {
        calls.push_back("leaderboard submit " + b + " " + std::to_string(s));
    }
    Calls& calls;
    LeaderboardListener* listener = nullptr;
};

struct FakeReview final : ReviewPromptService {
    explicit FakeReview(Calls& c) : calls(c) {}
    void setTitle(const std::string& t) override { calls.push_back("review title " + t); }
    void setMessage(const std::string&) override { calls.push_back("review message"); }
    void init() override { calls.push_back("review init"); }
    void setListener(ReviewPromptListener* l) override { listener = l; }
    void show(bool force) override { calls.push_back(force ? "review show forced" : "review show"); }
    Calls& calls;
    ReviewPromptListener* listener = nullptr;
};

struct FakeAnalytics final : AnalyticsService {
    explicit FakeAnalytics(Calls& c) : calls(c) {}
    void init() override { calls.push_back("analytics init"); }
    Calls& calls;
};

struct FakeSocial final : SocialService {
    explicit FakeSocial(Calls& c) : calls(c) {}
    void init() override { calls.push_back("social init"); }
    Calls& calls;
};

// Every service faked and installed for the life of the object.
struct FakeServices {
    FakeServices() {
        installAdNetworkByName(&byName);
        installAdNetworkByPlacement(&byPlacement);
        installLeaderboardService(&leaderboard);
        installReviewPromptService(&review);
        installAnalyticsService(&analytics);
        installSocialService(&social);
    }
    // Puts every absent service back.
    ~FakeServices() { removeLocalServices(); }
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    Calls calls;
    FakeByName byName{calls};
    FakeByPlacement byPlacement{calls};
    FakeLeaderboard leaderboard{calls};
    FakeReview review{calls};
    FakeAnalytics analytics{calls};
    FakeSocial social{calls};
};

// Answers one fixed draw and counts how often it was asked.
class CountingRandom final : public RandomSource {
public:
    explicit CountingRandom(long draw) : draw_(draw) {}
    void seed(long) override {}
    long next() override {
        ++draws;
        return draw_;
    }
    int draws = 0;

private:
    long draw_;
};

}  // namespace tolvane::testing

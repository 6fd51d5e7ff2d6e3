#pragma once
// A round session driven with no scene: the session's time advanced a frame
// (1/60 s) at a time with a fixed wall clock moving along, the human played
// the way a test asks (by the turn clock running out, by hosting, or by a
// callback on the frame after the human's turn began), the listener's
// updates kept.
#include <functional>
#include <string>
#include <vector>

#include "MemoryPorts.h"
#include "RoundSession.h"
#include "base/Clock.h"
#include "base/Random.h"

namespace tolvane::testing {

inline constexpr double kFrameSec = 1.0 / 60.0;

class SessionDriver final : public game::SessionListener {
public:
    explicit SessionDriver(game::SessionDef def = {}, int coins = 1000, uint64_t seed = 1)
        : clock_(1'799'056'800), useClock_(clock_), wallet_(log_, coins) {
        random::seed(static_cast<long>(seed));
        def.waitForThinking = true;
        session_ = std::make_unique<game::RoundSession>(def, wallet_, log_);
        session_->setListener(this);
    }

    game::RoundSession& session() { return *session_; }
    MemoryLog& log() { return log_; }
    MemoryWallet& wallet() { return wallet_; }
    const std::vector<game::SessionUpdate>& updates() const { return updates_; }
    // Called on the frame after the human's turn began (null: the human waits for the clock).
    std::function<void(game::RoundSession&)> onHumanTurn;

    void frame() {
        if (humanTurnDue_ && onHumanTurn) {
            humanTurnDue_ = false;
            onHumanTurn(*session_);
        }
        clock_.advanceSeconds(kFrameSec);
        session_->timeline().advance(kFrameSec);
    }
    // Runs frames until the round is over (or limitSec of session time has passed); true when it ended.
    bool playRound(double limitSec = 3600) {
        for (double t = 0; t < limitSec; t += kFrameSec) {
            if (session_->round().isOver()) return true;
            frame();
        }
        return session_->round().isOver();
    }
    void advance(double seconds) {
        for (double t = 0; t + 1e-9 < seconds; t += kFrameSec) frame();
    }

private:
    void sessionUpdated(const game::SessionUpdate& update) override {
        updates_.push_back(update);
        if (update.turnSeat == game::kHumanSeat && !update.hosted) humanTurnDue_ = true;
    }
    void clockTicks(int) override {}
    void hostingChanged(bool, int) override {}

    FixedClock clock_;
    ScopedClock useClock_;
    MemoryLog log_;
    MemoryWallet wallet_;
    std::unique_ptr<game::RoundSession> session_;
    std::vector<game::SessionUpdate> updates_;
    bool humanTurnDue_ = false;
};

inline const std::array<std::string, game::kSeatCount> kNames = {"我", "张三", "李四"};

}  // namespace tolvane::testing

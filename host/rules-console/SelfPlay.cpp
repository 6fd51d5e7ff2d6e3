#include "SelfPlay.h"

#include <array>
#include <optional>

#include "ComputerDriver.h"
#include "Deal.h"
#include "Round.h"
#include "base/Clock.h"
#include "base/Random.h"

using namespace tolvane::game;

namespace tolvane::console {

namespace {

// FNV-1a, 64 bits.
class Signature {
public:
    void add(uint8_t byte) {
        value_ ^= byte;
        value_ *= 0x100000001b3ULL;
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ULL;
};

// Each decision is hashed as its seat, what it did and an end mark; a bid is
// told apart from a play by its own mark, as a play's codes never reach it.
constexpr uint8_t kBidMark = 0xfe;
constexpr uint8_t kDecideMark = 0xfd;
constexpr uint8_t kDecisionEnd = 0xff;
// A computer seat acts 3 seconds after its turn starts.
constexpr double kSecondsPerDecision = 3.0;

struct RoundOutcome {
    int decisions = 0;
    bool landlordWon = false;
    bool ranAway = false;
};

// One decision of the seat to act: its bid, yes or no, play or pass. Answers the cards a play played.
std::vector<int> decide(game::Round& round, Signature& signature) {
    const int seat = round.seatToAct();
    const game::Decision due = round.decision();
    signature.add(static_cast<uint8_t>(seat));
    if (due == game::Decision::Bid) {
        const game::RoundEvents& events = round.bid(seat, computerBid());
        signature.add(kBidMark);
        signature.add(static_cast<uint8_t>(events.front().bid));
    } else if (due != game::Decision::Play) {
        const bool yes = game::standardDecision(round, seat);
        round.decide(seat, yes);
        signature.add(kDecideMark);
        signature.add(yes ? 1 : 0);
    } else if (seat == game::kHumanSeat) {
        const std::vector<int> choice = round.timeoutChoice();
        if (choice.empty()) {
            round.pass(seat, game::PassSource::Timeout);
        } else {
            round.play(seat, choice, game::PlaySource::Timeout);
        }
    } else {
        game::applyComputerMove(round, seat, game::standardMove(round, seat));
    }
    std::vector<int> played;
    if (due == game::Decision::Play) {
        played = round.person(seat).playedCard.pokes;
        for (const int code : played) signature.add(static_cast<uint8_t>(code));
    }
    signature.add(kDecisionEnd);
    return played;
}

// The last round's plays in order and what was left in the hands: the deck of a round by no shuffle.
struct LastRound {
    std::vector<std::vector<int>> plays;
    std::array<std::vector<int>, game::kSeatCount> hands;
};

RoundOutcome playRound(const SelfPlayDef& def, FixedClock& clock, Signature& signature, game::Round& round,
                       std::optional<LastRound>& last) {
    static const std::array<std::string, game::kSeatCount> kNames = {"0", "1", "2"};
    round.setRules(def.rules);
    if (def.rules.noShuffle && last) {
        round.deal(kNames, unshuffledDeck(last->plays, last->hands));
    } else {
        round.deal(kNames);
    }
    round.openBidding();
    RoundOutcome outcome;
    LastRound played;
    while (outcome.decisions < def.maxDecisionsPerRound) {
        clock.advanceSeconds(kSecondsPerDecision);
        std::vector<int> cards = decide(round, signature);
        ++outcome.decisions;
        if (!cards.empty()) played.plays.push_back(std::move(cards));
        if (round.phase() == game::Phase::Dealing) {
            // All three said no: the cards are thrown in and dealt again, shuffled.
            round.deal(kNames);
            round.openBidding();
            played.plays.clear();
            continue;
        }
        if (round.isOver()) {
            outcome.landlordWon = round.settlement()->landlordWon;
            played.hands = round.hands();
            last = std::move(played);
            return outcome;
        }
    }
    outcome.ranAway = true;
    return outcome;
}

}  // namespace

SelfPlayResult runSelfPlay(const SelfPlayDef& def) {
    FixedClock clock(def.seed);
    ScopedClock useClock(clock);
    random::seed(def.seed);

    SelfPlayResult result;
    Signature signature;
    // One round model for the whole run, as a table keeps one: the driver's flags carry across rounds.
    game::Round model;
    std::optional<LastRound> last;
    for (int round = 0; round < def.rounds; ++round) {
        model.clearCarriedFlags();
        const RoundOutcome outcome = playRound(def, clock, signature, model, last);
        result.decisions += outcome.decisions;
        if (outcome.ranAway) {
            result.fault = "round " + std::to_string(round + 1) + " exceeded " +
                           std::to_string(def.maxDecisionsPerRound) + " decisions";
            break;
        }
        ++result.rounds;
        if (outcome.landlordWon) ++result.landlordWins;
    }
    result.signature = signature.value();
    return result;
}

}  // namespace tolvane::console

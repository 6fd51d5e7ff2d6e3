#include "SelfPlay.h"

#include <array>

#include "Card.h"
#include "Deal.h"
#include "Person.h"
#include "base/Clock.h"
#include "base/Random.h"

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
constexpr uint8_t kDecisionEnd = 0xff;
// A computer seat acts 3 seconds after its turn starts.
constexpr double kSecondsPerDecision = 3.0;

struct RoundOutcome {
    int decisions = 0;
    bool landlordWon = false;
    bool ranAway = false;
};

RoundOutcome playRound(const SelfPlayDef& def, FixedClock& clock, Signature& signature) {
    Deal deal = dealRound();
    const BidResult bid = bidForLandlord();
    giveBottomCards(deal, bid.landlord);

    RoundOutcome outcome;
    // The bids draw nothing from the clock, so its steps for them can be taken once bidding is over.
    for (const SeatBid& turn : bid.bids) {
        clock.advanceSeconds(kSecondsPerDecision);
        ++outcome.decisions;
        signature.add(static_cast<uint8_t>(turn.seat));
        signature.add(kBidMark);
        signature.add(static_cast<uint8_t>(turn.bid));
        signature.add(kDecisionEnd);
    }

    std::array<Person, 3> persons;
    linkSeats(persons, deal.hands);

    Card* lastCard = nullptr;
    int seat = bid.landlord;
    while (outcome.decisions < def.maxDecisionsPerRound) {
        clock.advanceSeconds(kSecondsPerDecision);
        Card* played = persons[seat].chupaiAI(lastCard, bid.landlord, persons.data());
        ++outcome.decisions;
        signature.add(static_cast<uint8_t>(seat));
        if (played) {
            for (const int code : played->pokes) signature.add(static_cast<uint8_t>(code));
            lastCard = played;
        }
        signature.add(kDecisionEnd);
        if (deal.hands[seat].empty()) {
            outcome.landlordWon = seat == bid.landlord;
            return outcome;
        }
        seat = (seat + 1) % 3;
        // Both others passed: the seat that made the last play leads freely.
        if (lastCard && lastCard->owner == seat) {
            lastCard = nullptr;
            persons[seat].playedCard.pokes.clear();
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
    for (int round = 0; round < def.rounds; ++round) {
        const RoundOutcome outcome = playRound(def, clock, signature);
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

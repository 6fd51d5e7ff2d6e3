#pragma once
// What a round reports: the plain values its verbs hand back to whoever
// drives it (the table, the autoplay, the self-play bench), so each of them
// reacts once to "a play was accepted" instead of each keeping its own copy of
// the bookkeeping. An event carries what happened; what the round is now
// (the hands, the seat to act, the trick) is read from the round itself.
#include <array>
#include <cstdint>
#include <vector>

namespace tolvane::game {

constexpr int kSeatCount = 3;
constexpr int kHumanSeat = 0;
constexpr int kRightSeat = 1;      // the computer on the human's right
constexpr int kLeftSeat = 2;       // the computer on the human's left
constexpr int kTurnSeconds = 20;   // the human's turn clock unless the player chose another (40, or none: 0)
constexpr int kMaxHandCards = 20;  // a landlord's hand right after bidding
constexpr int kHighestBid = 3;

// The next seat in turn order (0 -> 1 -> 2 -> 0).
constexpr int nextSeat(int seat) { return (seat + 1) % kSeatCount; }

// The phases of a round. Doubling and Showing come between the bidding and the play only when the
// round's rules ask for them.
enum class Phase { Dealing, Bidding, Doubling, Showing, Playing, Over };

// What the seat to act decides now: a bid of 0..3 points, a yes or no (to call the landlord, to rob
// it, to double, to show the hand), or a play.
enum class Decision { None, Bid, Call, Rob, Double, Show, Play };

// "bid", "call", "rob", "double", "show" or "play", as the protocol and the research module name a
// decision; null for None.
constexpr const char* decisionName(Decision due) {
    switch (due) {
        case Decision::Bid: return "bid";
        case Decision::Call: return "call";
        case Decision::Rob: return "rob";
        case Decision::Double: return "double";
        case Decision::Show: return "show";
        case Decision::Play: return "play";
        case Decision::None: break;
    }
    return nullptr;
}

// Who made a play, for the journal and the flags a play sets. The clock and hosting play the human's
// seat with the computer logic's choice: neither is the human's own play, so neither sets a flag.
enum class PlaySource { Button, Computer, Timeout, Hosting };

// Why a seat passed. Every override is a computer seat's chosen play turned into a pass by one of
// the driver's cooperation or bomb-saving rules (BigCard also forgets the big card it saw).
enum class PassSource {
    Button,
    Hint,
    Timeout,
    Computer,
    OverrideBomb,
    OverrideThreeOne,
    OverrideEarlyBomb,
    OverrideBigCard,
    Hosting
};

// True for the passes a driver rule made out of a chosen play.
constexpr bool isOverride(PassSource source) {
    return source == PassSource::OverrideBomb || source == PassSource::OverrideThreeOne ||
           source == PassSource::OverrideEarlyBomb || source == PassSource::OverrideBigCard;
}

// The cross-turn flags the computer driver's cooperation rules read. They belong to the table's
// life, so a deal leaves them alone (the next round from the result dialog clears two of them).
struct DriverFlags {
    bool lastThreeOne = false;  // the latest play was a computer's three-with-one
    bool lastBomb = false;      // the human's latest play was a bomb and no computer has played since
    bool bigCard = false;       // a computer seat's latest play was big (a two, a joker or a bomb)

    bool operator==(const DriverFlags&) const = default;
};

// The end of a round in points. Coins are points times kCoinsPerPoint, here and nowhere else.
struct Settlement {
    static constexpr int kCoinsPerPoint = 5;

    int winner = 0;  // the seat that emptied its hand
    int landlord = 0;
    int score = 0;     // the base score, 0..3
    int multiple = 1;  // including the spring or anti-spring doubling
    bool landlordWon = false;
    bool spring = false;                           // the landlord won and neither farmer played a card
    bool antispring = false;                       // the landlord lost having played only its opening lead
    bool doubling = false;                         // the round's rules had each seat choose its factor
    std::array<int, kSeatCount> factors{1, 1, 1};  // with doubling: 2 for a seat that doubled
    bool shown = false;  // the landlord played with its hand face up (its doubling is in multiple)
    std::array<int, kSeatCount> points{};

    // The coins a seat wins (positive) or loses.
    int64_t coinsOf(int seat) const { return int64_t{kCoinsPerPoint} * points[seat]; }
};

struct RoundEvent {
    enum class Kind {
        Dealt,          // the hands and the bottom cards are dealt (phase Dealing)
        BiddingOpened,  // bidding begins with seat
        Bid,            // seat bid: `bid` as recorded (0 for no bid or one not above the score), `score` after it
        Called,         // seat called the landlord (`yes`) or said no
        Robbed,         // seat robbed the landlord (`yes`: the multiple doubled to `multiple`) or did not
        ThrownIn,       // all three said no to calling: the deal is thrown in and dealt again
        LandlordSet,    // seat is the landlord and holds the bottom cards
        Doubled,        // seat doubled its stake (`yes`) or did not
        Shown,          // the landlord showed its hand (`yes`: the multiple doubled to `multiple`) or did not
        Played,         // seat played the cards now in its playedCard
        Passed,         // seat passed
        TrickReset,     // both others passed: seat leads freely
        TimedOut,       // the human's clock ran out (the move it made follows)
        Over,           // a hand is empty: the round is settled
    };
    Kind kind = Kind::Dealt;
    int seat = -1;
    int bid = 0;
    int score = 0;
    bool yes = false;  // Called, Robbed, Doubled, Shown
    // Played: the classifier's type and value, the multiple after the play, the cards left.
    int type = 0;
    int value = 0;
    int multiple = 1;
    int cardsLeft = 0;
    PlaySource playSource = PlaySource::Button;
    PassSource passSource = PassSource::Button;
};

using RoundEvents = std::vector<RoundEvent>;

}  // namespace tolvane::game

#pragma once
// One round of the game as a value: the phase, the hands and the bottom
// cards, the bids and the landlord, the seat to act, the trick (the last play
// and its owner, the passes since), the play counts, the multiplier, the
// driver's flags and the turn clock. Its verbs are few (deal, openBidding,
// bid, play, pass, tick) and each answers with the events it caused; the
// settlement is computed by the round when a hand empties.
//
// The round has no platform, no screens and no store: the table, the
// autoplay, the self-play bench and the expert's playouts all drive this one
// model, so the turn cycle, the free lead, the multiplier and the settlement
// are written once. A verb that does not fit the state (the wrong seat, an
// illegal play, a bid out of bidding) changes nothing and answers no events,
// so input that arrives late or twice is harmless.
//
// Randomness: deal() draws the shuffle and the seats' avatars, openBidding()
// the first bidder, in that order, from the random seam (the table's order,
// so a seed fixes a table's journal). Each has a form that is handed what
// the draw would give instead (a DealtRound, a first bidder), so a round the
// rules produced can be dealt and replayed again (RoundRecord). Decisions
// that draw (the computer's bids and bomb step) live with the computer driver.
//
// The seats' Person records point into this round's own hands; copying a
// round relinks them, so a copy is a whole, independent round.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Card.h"
#include "Deal.h"
#include "Person.h"
#include "RobBidding.h"
#include "RoundEvents.h"
#include "RoundRules.h"

namespace tolvane::game {

// Everything a deal draws: the hands as dealt (17 each, descending) and the bottom cards, the seats'
// display names, voices (sex) and the computer seats' avatar tags.
struct DealtRound {
    std::array<std::vector<int>, kSeatCount> hands;
    std::array<int, 3> bottom{};
    std::array<std::string, kSeatCount> names;
    std::array<int, kSeatCount> sexes{};
    std::array<std::string, kSeatCount> avatars;
    bool shuffled = true;  // false for a deck that was the last round's cards as played (no shuffle)

    bool operator==(const DealtRound&) const = default;
};

class Round {
public:
    Round();
    Round(const Round& other);
    Round& operator=(const Round& other);

    // ---- verbs (the answer is valid until the next verb) ----
    // Resets the round's counters, shuffles, draws the computer seats' avatars and deals 17 cards
    // each and three bottom cards. names are the seats' display names. Phase Dealing.
    const RoundEvents& deal(const std::array<std::string, kSeatCount>& names);
    // The same with what the draws gave (a round dealt again); the caller hands a whole deck.
    const RoundEvents& deal(const DealtRound& dealt);
    // Every seat may bid; the first bidder is drawn at random. Phase Bidding.
    const RoundEvents& openBidding();
    // The same with the first bidder given (0..2).
    const RoundEvents& openBidding(int firstBidder);
    // The same dealing deck (in dealing order) as the last round's cards were played, with no arrangement:
    // runs of three cards to each seat in turn five times, then two each, the last three the bottom.
    const RoundEvents& deal(const std::array<std::string, kSeatCount>& names, const Deck& unshuffled);
    // The seat to act bids 0..3 (bidding by score): a bid above the score raises it, anything else
    // drops the seat. Bidding ends on a 3 or with two seats out, and the landlord then leads.
    const RoundEvents& bid(int seat, int bid);
    // The seat to act says yes or no to what it decides (calling or robbing the landlord, doubling,
    // showing the hand). Calling and robbing end with a landlord, or with all three saying no: the
    // deal is thrown in (ThrownIn, phase Dealing) and the driver deals again.
    const RoundEvents& decide(int seat, bool yes);
    // The seat to act plays cards from its hand, if they form a combination that beats the trick.
    const RoundEvents& play(int seat, const std::vector<int>& cards, PlaySource source);
    // The seat to act passes.
    const RoundEvents& pass(int seat, PassSource source);
    // One second of the human's turn clock: counts it down and, once it has shown 0, makes the
    // human's timeout move (no bid while bidding; in play the computer logic's choice for seat 0).
    // A computer seat's clock never acts, and with no clock (turnSeconds 0) the human never times out.
    // The caller stops ticking while the table is paused.
    const RoundEvents& tick();

    // ---- questions ----
    // What the seat to act decides now (None before a deal and once the round is over).
    Decision decision() const;
    // True when seat may play these cards now (its turn or not): a combination, in the hand, beating the trick.
    bool isLegalPlay(int seat, const std::vector<int>& cards) const;
    // The human's timeout move in play: the computer logic's choice for seat 0 (empty for a pass).
    std::vector<int> timeoutChoice() const;

    // ---- state ----
    Phase phase() const { return phase_; }
    bool isOver() const { return phase_ == Phase::Over; }
    int seatToAct() const { return seatToAct_; }
    int landlord() const { return landlord_; }
    bool isLandlordDecided() const { return landlordDecided_; }
    int score() const { return score_; }
    int multiple() const { return multiple_; }
    // The combination to beat (a seat's playedCard) or null for a free lead.
    const Card* trick() const { return trickOwner_ < 0 ? nullptr : &persons_[trickOwner_].playedCard; }
    // Passes since the trick's last play.
    int passes() const { return passes_; }
    // Turns taken in play since the last free lead (0: the seat to act leads and may not pass).
    int turnCount() const { return turnCount_; }
    int landlordPlays() const { return landlordPlays_; }
    const std::array<bool, kSeatCount>& canBid() const { return canBid_; }
    int clockSeconds() const { return clockSeconds_; }
    // The length of a turn's clock in this round, 0 for no clock.
    int turnSeconds() const { return turnSeconds_; }
    const std::vector<int>& hand(int seat) const { return hands_[seat]; }
    const std::array<std::vector<int>, kSeatCount>& hands() const { return hands_; }
    const std::array<int, 3>& bottomCards() const { return bottom_; }
    const Person& person(int seat) const { return persons_[seat]; }
    const std::array<Person, kSeatCount>& persons() const { return persons_; }
    // The avatar tag of a computer seat ("nv", "nan" or "nan1"), empty before the first deal.
    const std::string& avatar(int seat) const { return dealt_.avatars[seat]; }
    const DriverFlags& flags() const { return flags_; }
    // The rules this round is played by (set for the next deal with setRules).
    const RoundRules& rules() const { return rules_; }
    // Each seat's factor (2 once it doubled), and whether its hand lies face up.
    const std::array<int, kSeatCount>& factors() const { return factors_; }
    bool isShown(int seat) const { return shown_[seat]; }
    // Calling and robbing as it stands (the caller, who may still rob).
    const RobBidding& robBidding() const { return rob_; }
    // What the last deal drew (the hands as dealt, names, voices, avatars).
    const DealtRound& dealt() const { return dealt_; }
    // The settlement once the round is over.
    const std::optional<Settlement>& settlement() const { return settlement_; }

    // The flags the next round from the result dialog starts without (the big-card flag carries over).
    void clearCarriedFlags();
    // Starts the next deal with these flags (a round dealt again carries the ones it was dealt with).
    void setFlags(const DriverFlags& flags) { flags_ = flags; }
    // The rules from the next deal on; a round under way keeps the ones it was dealt with.
    void setRules(const RoundRules& rules) { nextRules_ = rules; }
    // The turn clock's length from the next deal on (0: no clock).
    void setTurnSeconds(int seconds) { nextTurnSeconds_ = seconds; }
    // The turn clock's length from now on, this turn's clock started afresh (a resumed round).
    void restartClock(int seconds);

    // ---- saving and resuming ----
    // Every field, for the saved round of the profile (see RoundSave).
    struct State;
    State state() const;
    static Round fromState(const State& state);

private:
    void relink();
    void begin();
    // The verbs' work, appending to the events of the verb that runs them.
    void addBid(int seat, int bid);
    void addDecision(int seat, bool yes);
    void robs(int seat, bool yes);
    void doubles(int seat, bool yes);
    void shows(int seat, bool yes);
    // After the landlord takes the bottom cards: doubling, showing or the first lead, as the rules say.
    void afterLandlord();
    void beginPlay();
    void addPlay(int seat, const std::vector<int>& cards, PlaySource source);
    void addPass(int seat, PassSource source);
    void advance();
    void startTurn(int seat);
    void fixLandlord(int seat);
    void settle();
    void applyPlayFlags(int seat, int type, int value, PlaySource source);
    RoundEvent& report(RoundEvent::Kind kind, int seat);

    Phase phase_ = Phase::Playing;  // a table before its first deal shows no round and takes no input
    int seatToAct_ = 0;
    int landlord_ = 0;
    bool landlordDecided_ = false;
    int score_ = 0;
    int multiple_ = 0;
    int trickOwner_ = -1;
    int passes_ = 0;
    int turnCount_ = 0;
    int landlordPlays_ = 0;
    int clockSeconds_ = 0;
    int turnSeconds_ = kTurnSeconds;
    int nextTurnSeconds_ = kTurnSeconds;
    std::array<bool, kSeatCount> canBid_{};
    std::array<std::vector<int>, kSeatCount> hands_;
    std::array<int, 3> bottom_{};
    std::array<Person, kSeatCount> persons_;
    DealtRound dealt_;
    DriverFlags flags_;
    RoundRules rules_;
    RoundRules nextRules_;
    RobBidding rob_;
    std::array<int, kSeatCount> factors_{1, 1, 1};
    std::array<bool, kSeatCount> shown_{};
    std::optional<Settlement> settlement_;
    RoundEvents events_;
    mutable Card scratch_;  // the move being checked
};

// Every field of a round, plainly, for saving and resuming.
struct Round::State {
    Phase phase = Phase::Playing;
    int seatToAct = 0;
    int landlord = 0;
    bool landlordDecided = false;
    int score = 0;
    int multiple = 1;
    int trickOwner = -1;
    int passes = 0;
    int turnCount = 0;
    int landlordPlays = 0;
    std::array<bool, kSeatCount> canBid{};
    std::array<std::vector<int>, kSeatCount> hands;
    std::array<std::vector<int>, kSeatCount> played;  // each seat's cards in the current trick
    std::array<int, 3> bottom{};
    std::array<std::string, kSeatCount> names;
    std::array<int, kSeatCount> sexes{};
    std::array<std::string, kSeatCount> avatars;
    DriverFlags flags;
    RoundRules rules;
    std::array<int, kSeatCount> factors{1, 1, 1};
    std::array<bool, kSeatCount> shown{};
};

}  // namespace tolvane::game

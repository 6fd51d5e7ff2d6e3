/*
 * Runs one three-seat landlord round as a state machine on phase_: deal, bidding, optional
 * doubling and showing, play, settlement. The caller runs deal(), then openBidding(), then
 * whichever verb decision() asks for. Verbs clear events_ through begin() and return that list;
 * bid, decide, play and pass leave the work to private add methods, which tick() also uses for the
 * human's timeout move. advance() and startTurn() move the turn on, restart the clock and spot an
 * empty hand. persons_ is linked to hands_, so copying or restoring a round must end in relink().
 */
#include "Round.h"

#include <algorithm>
#include <functional>

#include "AIUtil.h"
#include "ComputerPlay.h"
#include "Deal.h"
#include "Settle.h"
#include "base/Random.h"

namespace tolvane::game {

namespace {

int draw(int modulus) { return static_cast<int>(random::next() % modulus); }

// The avatar tags by draw: 0 the woman (female voice), 1 and 2 the two men.
constexpr const char* kAvatarTags[3] = {"nv", "nan", "nan1"};

// True when every card is in the hand and none is named twice.
bool holds(const std::vector<int>& hand, const std::vector<int>& cards) {
    // A repeated code is refused because takeCards() erases one card per entry. With hand 9, 7, 4
    // and cards 7, 7, the second 7 is in the hand but also among the cards before it, so the
    // answer is false.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (std::find(hand.begin(), hand.end(), cards[i]) == hand.end()) return false;
        if (std::find(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(i), cards[i]) !=
            cards.begin() + static_cast<std::ptrdiff_t>(i))
            return false;
    }
    // An empty list gets here and counts as held; isLegalPlay() rules it out itself.
    return true;
}

// Takes the held cards out of the hand, keeping the order of the rest.
void takeCards(std::vector<int>& hand, const std::vector<int>& cards) {
    // Call it only with cards that holds() has accepted: a missing code makes find return end(),
    // and erasing end() is undefined behaviour.
    for (const int code : cards) hand.erase(std::find(hand.begin(), hand.end(), code));
}

// Distinct codes in descending order: the canonical order every rule reads (as AIUtil::sort leaves them).
void sortDescending(std::vector<int>& cards) { std::sort(cards.begin(), cards.end(), std::greater<>()); }

}  // namespace

Round::Round() { relink(); }

// The members first take their in-class defaults, then the assignment fills them and relinks the
// seats.
Round::Round(const Round& other) { *this = other; }

// Copies field by field, so a new member has to be added here by hand or copies silently lose it.
// events_ and scratch_ are left out: they serve only the latest verb and the latest legality check
// of their own round.
Round& Round::operator=(const Round& other) {
    if (this == &other) return *this;
    phase_ = other.phase_;
    seatToAct_ = other.seatToAct_;
    landlord_ = other.landlord_;
    landlordDecided_ = other.landlordDecided_;
    score_ = other.score_;
    multiple_ = other.multiple_;
    trickOwner_ = other.trickOwner_;
    passes_ = other.passes_;
    turnCount_ = other.turnCount_;
    landlordPlays_ = other.landlordPlays_;
    clockSeconds_ = other.clockSeconds_;
    turnSeconds_ = other.turnSeconds_;
    nextTurnSeconds_ = other.nextTurnSeconds_;
    canBid_ = other.canBid_;
    hands_ = other.hands_;
    bottom_ = other.bottom_;
    persons_ = other.persons_;
    dealt_ = other.dealt_;
    rules_ = other.rules_;
    nextRules_ = other.nextRules_;
    rob_ = other.rob_;
    factors_ = other.factors_;
    shown_ = other.shown_;
    flags_ = other.flags_;
    settlement_ = other.settlement_;
    // The seats point into this round's own hands, never into the other's.
    relink();
    return *this;
}

// Name, voice and played cards come back from a copy taken before linkSeats(), so they survive
// whatever it writes into the records. The owner of each played card is set to its seat, so
// callers need not fill it in.
void Round::relink() {
    std::array<Person, kSeatCount> kept = persons_;
    linkSeats(persons_, hands_);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        persons_[seat].sex = kept[seat].sex;
        persons_[seat].name = kept[seat].name;
        persons_[seat].playedCard = kept[seat].playedCard;
        persons_[seat].playedCard.owner = seat;
    }
}

// The reference points into events_ and dies with the next report, which may reallocate the
// vector. Fill in the event before calling anything that can report again, such as advance() or
// fixLandlord().
RoundEvent& Round::report(RoundEvent::Kind kind, int seat) {
    RoundEvent& event = events_.emplace_back();
    event.kind = kind;
    event.seat = seat;
    return event;
}

void Round::begin() { events_.clear(); }

namespace {

// The computer seats' avatars and voices as a deal draws them: seat 2 first, one draw thrown away, then
// seat 1 until the two differ.
void drawAvatars(DealtRound& dealt) {
    // The order and number of draws are part of what a seed fixes, so the unused one must stay. If
    // left is 0 and right comes up 0 and then 2, the avatars are "", "nan1", "nv" and the sexes 0,
    // 0, 1.
    const int left = draw(3);
    draw(3);
    int right = draw(3);
    while (right == left) right = draw(3);
    dealt.avatars = {"", kAvatarTags[right], kAvatarTags[left]};
    dealt.sexes = {0, right == 0 ? 1 : 0, left == 0 ? 1 : 0};
}

// Leaves sexes and avatars empty for drawAvatars() and shuffled at its default of true.
DealtRound dealtOf(const Deal& cards, const std::array<std::string, kSeatCount>& names) {
    DealtRound dealt;
    dealt.hands = cards.hands;
    dealt.bottom = cards.bottomCards;
    dealt.names = names;
    return dealt;
}

}  // namespace

const RoundEvents& Round::deal(const std::array<std::string, kSeatCount>& names) {
    // The deck is shuffled before the avatars are drawn; swapping the two would change the round a
    // given seed produces.
    DealtRound dealt = dealtOf(dealFrom(shuffledDeck()), names);
    drawAvatars(dealt);
    return deal(dealt);
}

const RoundEvents& Round::deal(const std::array<std::string, kSeatCount>& names, const Deck& unshuffled) {
    DealtRound dealt = dealtOf(dealInRuns(unshuffled), names);
    dealt.shuffled = false;
    drawAvatars(dealt);
    return deal(dealt);
}

const RoundEvents& Round::deal(const DealtRound& dealt) {
    begin();
    phase_ = Phase::Dealing;
    turnCount_ = 0;
    landlordPlays_ = 0;
    multiple_ = 1;
    trickOwner_ = -1;
    passes_ = 0;
    score_ = 0;
    // Clock length and rules set during the last round take effect here and nowhere earlier, so a
    // round under way never changes its terms.
    turnSeconds_ = nextTurnSeconds_;
    clockSeconds_ = turnSeconds_;
    settlement_.reset();
    rules_ = nextRules_;
    rob_ = RobBidding{};
    factors_ = {1, 1, 1};
    shown_ = {};
    dealt_ = dealt;
    hands_ = dealt.hands;
    bottom_ = dealt.bottom;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        persons_[seat].name = dealt.names[seat];
        persons_[seat].sex = dealt.sexes[seat];
        persons_[seat].playedCard = Card{};
    }
    // Comes after names, voices and blank cards are written, since it carries those three over
    // from the records as they stand.
    relink();
    report(RoundEvent::Kind::Dealt, -1);
    return events_;
}

const RoundEvents& Round::openBidding() { return openBidding(draw(kSeatCount)); }

const RoundEvents& Round::openBidding(int firstBidder) {
    begin();
    if (phase_ != Phase::Dealing || firstBidder < 0 || firstBidder >= kSeatCount) return events_;
    // deal() does not reset this. A true left from the previous round would make startTurn() below
    // switch straight to Playing.
    landlordDecided_ = false;
    canBid_.fill(true);
    phase_ = Phase::Bidding;
    seatToAct_ = firstBidder;
    report(RoundEvent::Kind::BiddingOpened, firstBidder);
    startTurn(seatToAct_);
    return events_;
}

const RoundEvents& Round::bid(int seat, int bid) {
    begin();
    addBid(seat, bid);
    return events_;
}

// Ignores a bid from the wrong seat, outside 0..3 or when points are not being bid, without adding
// an event. recordBid() works on canBid_ directly, and its step tells whether a landlord has come
// out of it.
void Round::addBid(int seat, int bid) {
    if (decision() != Decision::Bid || seat != seatToAct_ || bid < 0 || bid > kHighestBid) return;
    const BidStep step = recordBid(canBid_, score_, seat, bid);
    if (step.recorded > 0) score_ = step.recorded;
    RoundEvent& event = report(RoundEvent::Kind::Bid, seat);
    event.bid = step.recorded;
    event.score = score_;
    if (step.landlord >= 0) {
        fixLandlord(step.landlord);
    } else {
        advance();
    }
}

// Gives the landlord the three bottom cards, 17 + 3 = 20, and sorts the hand again. bottom_ keeps
// its own copy, so the cards can still be shown afterwards.
void Round::fixLandlord(int seat) {
    landlordDecided_ = true;
    landlord_ = seat;
    seatToAct_ = seat;
    std::vector<int>& hand = hands_[seat];
    hand.insert(hand.end(), bottom_.begin(), bottom_.end());
    AIUtil::sort(hand.begin(), hand.end());
    report(RoundEvent::Kind::LandlordSet, seat).score = score_;
    if (rules_.doubling || rules_.showCards) {
        afterLandlord();
        return;
    }
    // The landlord leads at once: its turn starts as every turn does.
    startTurn(seat);
}

void Round::afterLandlord() {
    if (rules_.doubling) {
        // The farmer after the landlord first, then the other farmer, then the landlord.
        phase_ = Phase::Doubling;
        // With landlord 1 the order is 2, 0, 1. Outside Bidding, startTurn() only restarts the
        // clock.
        seatToAct_ = nextSeat(landlord_);
        startTurn(seatToAct_);
    } else if (rules_.showCards) {
        phase_ = Phase::Showing;
        seatToAct_ = landlord_;
        startTurn(seatToAct_);
    } else {
        beginPlay();
    }
}

// Leaves turnCount_ at the 0 set by the deal, which marks the landlord's first move as a free
// lead.
void Round::beginPlay() {
    phase_ = Phase::Playing;
    seatToAct_ = landlord_;
    clockSeconds_ = turnSeconds_;
}

Decision Round::decision() const {
    switch (phase_) {
        case Phase::Bidding:
            if (rules_.bidding == RoundRules::Bidding::Score) return Decision::Bid;
            return rob_.stage == RobBidding::Stage::Calling ? Decision::Call : Decision::Rob;
        case Phase::Doubling: return Decision::Double;
        case Phase::Showing: return Decision::Show;
        case Phase::Playing: return Decision::Play;
        default: return Decision::None;
    }
}

const RoundEvents& Round::decide(int seat, bool yes) {
    begin();
    addDecision(seat, yes);
    return events_;
}

// A yes or no that arrives while a bid or a play is due falls to the default case and is dropped.
void Round::addDecision(int seat, bool yes) {
    if (seat != seatToAct_) return;
    switch (decision()) {
        case Decision::Call:
        case Decision::Rob: robs(seat, yes); break;
        case Decision::Double: doubles(seat, yes); break;
        case Decision::Show: shows(seat, yes); break;
        default: break;
    }
}

void Round::robs(int seat, bool yes) {
    // Read before robDecide(), which takes rob_ by reference and may move the stage on; the event
    // must name what the seat was asked.
    const bool calling = rob_.stage == RobBidding::Stage::Calling;
    const RobStep step = robDecide(rob_, seat, yes);
    if (step.doubles) multiple_ = doubledMultiple(multiple_);
    RoundEvent& event = report(calling ? RoundEvent::Kind::Called : RoundEvent::Kind::Robbed, seat);
    event.yes = yes;
    event.multiple = multiple_;
    if (step.thrownIn) {
        // Back to Dealing, so a new deal() is needed or openBidding() can start again; no seat is
        // given a turn.
        phase_ = Phase::Dealing;
        report(RoundEvent::Kind::ThrownIn, seat);
        return;
    }
    if (step.landlord >= 0) {
        // A landlord called or robbed plays for a base score of 3.
        score_ = kHighestBid;
        fixLandlord(step.landlord);
        return;
    }
    seatToAct_ = step.next;
    startTurn(seatToAct_);
}

// A seat's choice goes into its own factor and leaves multiple_ alone; settle() hands the factors
// over separately. The landlord speaks last, so its answer ends the phase, and seatToAct_ is
// already the landlord for showing or the first lead.
void Round::doubles(int seat, bool yes) {
    factors_[seat] = yes ? 2 : 1;
    report(RoundEvent::Kind::Doubled, seat).yes = yes;
    if (seat != landlord_) {
        seatToAct_ = nextSeat(seat);
        startTurn(seatToAct_);
    } else if (rules_.showCards) {
        phase_ = Phase::Showing;
        startTurn(seatToAct_);
    } else {
        beginPlay();
    }
}

void Round::shows(int seat, bool yes) {
    shown_[seat] = yes;
    if (yes) multiple_ = doubledMultiple(multiple_);
    RoundEvent& event = report(RoundEvent::Kind::Shown, seat);
    event.yes = yes;
    event.multiple = multiple_;
    beginPlay();
}

// Does not ask whose turn it is; addPlay() does. Although const, it writes scratch_, so two
// threads must not check moves on the same round at once.
bool Round::isLegalPlay(int seat, const std::vector<int>& cards) const {
    if (phase_ != Phase::Playing || cards.empty() || !holds(hands_[seat], cards)) return false;
    // A scratch card of the round's own, so checking a move allocates nothing once warm.
    Card& mine = scratch_;
    mine.owner = seat;
    mine.pokes.assign(cards.begin(), cards.end());
    sortDescending(mine.pokes);
    if (mine.getPokeType() == TYPE_INVALID) return false;
    // With no trick on the table, any valid combination may lead.
    return trick() == nullptr || AIUtil::compare(&mine, trick());
}

const RoundEvents& Round::play(int seat, const std::vector<int>& cards, PlaySource source) {
    begin();
    addPlay(seat, cards, source);
    return events_;
}

void Round::addPlay(int seat, const std::vector<int>& cards, PlaySource source) {
    if (seat != seatToAct_ || !isLegalPlay(seat, cards)) return;
    // Must follow the legality check, which needs the cards still in the hand, and precede
    // advance(), which looks for an empty hand.
    takeCards(hands_[seat], cards);
    Card& played = persons_[seat].playedCard;
    played.owner = seat;
    played.pokes.assign(cards.begin(), cards.end());
    sortDescending(played.pokes);
    if (seat == landlord_) ++landlordPlays_;
    const int type = played.getPokeType();
    const int value = played.getValue();
    applyPlayFlags(seat, type, value, source);
    if (type == TYPE_BOMB || type == TYPE_ROCKET) multiple_ = doubledMultiple(multiple_);
    trickOwner_ = seat;
    passes_ = 0;

    const int left = static_cast<int>(hands_[seat].size());
    RoundEvent& event = report(RoundEvent::Kind::Played, seat);
    event.type = type;
    event.value = value;
    event.multiple = multiple_;
    event.cardsLeft = left;
    event.playSource = source;
    // Runs last so that Played stands before any Over event it causes.
    advance();
}

void Round::applyPlayFlags(int seat, int type, int value, PlaySource source) {
    // The clock's and hosting's plays for the human are the computer logic's choice made for it, not
    // the human's own: they tell the computer seats nothing and leave every flag as it was.
    if (source == PlaySource::Timeout || source == PlaySource::Hosting) return;
    if (seat == kHumanSeat && source == PlaySource::Button) {
        // The human's play by the button: a bomb of the human's is one the partner seat will not bomb
        // over, and nothing a computer did before still counts.
        flags_.lastBomb = type == TYPE_BOMB;
        flags_.lastThreeOne = false;
        flags_.bigCard = false;
        return;
    }
    // A play here replaces the three-with-one mark but can only raise bigCard; a small play leaves
    // it set. It falls again on a computer's own pass, an OverrideBigCard pass or the human's play
    // by the button.
    flags_.lastThreeOne = type == TYPE_THREE_1;
    flags_.lastBomb = false;
    if (isBigPlay(type, value)) flags_.bigCard = true;
}

const RoundEvents& Round::pass(int seat, PassSource source) {
    begin();
    addPass(seat, source);
    return events_;
}

void Round::addPass(int seat, PassSource source) {
    if (phase_ != Phase::Playing || seat != seatToAct_) return;
    if (source == PassSource::Computer) {
        flags_.bigCard = false;
        flags_.lastThreeOne = false;
    } else if (isOverride(source)) {
        flags_.lastThreeOne = false;
        if (source == PassSource::OverrideBigCard) flags_.bigCard = false;
    }
    report(RoundEvent::Kind::Passed, seat).passSource = source;
    persons_[seat].playedCard.pokes.clear();
    if (trickOwner_ >= 0) ++passes_;
    advance();
    // Tested after advance() has moved the turn. If seat 1 played and seats 2 and 0 pass, the turn
    // returns to 1, the trick's owner, and the count goes back to 0 even though advance() has just
    // counted the pass.
    if (trickOwner_ == seatToAct_ && phase_ == Phase::Playing) {
        // Both others passed: the seat that made the last combination leads freely.
        turnCount_ = 0;
        trickOwner_ = -1;
        passes_ = 0;
        persons_[seatToAct_].playedCard.pokes.clear();
        report(RoundEvent::Kind::TrickReset, seatToAct_);
    }
}

// Looks for an empty hand before moving the turn, because settle() takes seatToAct_ as the winner.
void Round::advance() {
    if (phase_ == Phase::Playing) ++turnCount_;
    for (const auto& hand : hands_) {
        if (hand.empty()) {
            settle();
            return;
        }
    }
    seatToAct_ = nextSeat(seatToAct_);
    startTurn(seatToAct_);
}

// Calls advance() for a seat out of the bidding, which calls back here for the next one. This ends
// only because some seat can still bid whenever no landlord is decided. In calling and robbing,
// canBid_ stays all true, so nobody is skipped.
void Round::startTurn(int seat) {
    clockSeconds_ = turnSeconds_;
    if (phase_ != Phase::Bidding) return;
    if (landlordDecided_) {
        phase_ = Phase::Playing;
    } else if (!canBid_[seat]) {
        // A seat that has left the bidding is skipped.
        advance();
    }
}

void Round::settle() {
    phase_ = Phase::Over;
    std::array<int, kSeatCount> handSizes{};
    for (int seat = 0; seat < kSeatCount; ++seat) handSizes[seat] = static_cast<int>(hands_[seat].size());
    // The factors go in only when the rules had doubling; otherwise nullopt says there were none.
    settlement_ = settleRound(seatToAct_, landlord_, score_, multiple_, landlordPlays_, handSizes,
                              rules_.doubling ? std::optional(factors_) : std::nullopt);
    settlement_->shown = shown_[landlord_];
    // Takes over the settled multiple, so multiple() includes a spring or anti-spring doubling.
    multiple_ = settlement_->multiple;
    report(RoundEvent::Kind::Over, seatToAct_);
}

void Round::restartClock(int seconds) {
    // Both lengths are set, or the next deal would bring back the old one.
    turnSeconds_ = nextTurnSeconds_ = seconds;
    clockSeconds_ = seconds;
}

const RoundEvents& Round::tick() {
    begin();
    if (turnSeconds_ == 0) return events_;
    // The clock rests on 0 for one full second before it acts: from 20, twenty ticks bring it to 0
    // and the twenty-first makes the move.
    if (--clockSeconds_ >= 0) return events_;
    // Undoes the step to -1, so the clock of a waiting computer seat stays at 0.
    clockSeconds_ = 0;
    // A computer seat never times out: it acts 3 seconds into its turn on its own.
    if (seatToAct_ != kHumanSeat) return events_;
    const Decision due = decision();
    if (due == Decision::Bid) {
        report(RoundEvent::Kind::TimedOut, kHumanSeat);
        addBid(kHumanSeat, 0);
    } else if (due == Decision::Call || due == Decision::Rob || due == Decision::Double || due == Decision::Show) {
        // The human does not call, rob, double or show.
        report(RoundEvent::Kind::TimedOut, kHumanSeat);
        addDecision(kHumanSeat, false);
    } else if (due == Decision::Play) {
        report(RoundEvent::Kind::TimedOut, kHumanSeat);
        const std::vector<int> choice = timeoutChoice();
        if (choice.empty()) {
            addPass(kHumanSeat, PassSource::Timeout);
        } else {
            addPlay(kHumanSeat, choice, PlaySource::Timeout);
        }
    }
    return events_;
}

// Answers for seat 0 against the current trick whether or not it is that seat's turn.
std::vector<int> Round::timeoutChoice() const {
    const rules::ComputerChoice choice =
        rules::computerChoice(persons_[kHumanSeat], trick(), landlord_, persons_.data());
    return choice.cards.toVector();
}

void Round::clearCarriedFlags() {
    flags_.lastBomb = false;
    flags_.lastThreeOne = false;
}

Round::State Round::state() const {
    State s;
    s.phase = phase_;
    s.seatToAct = seatToAct_;
    s.landlord = landlord_;
    s.landlordDecided = landlordDecided_;
    s.score = score_;
    s.multiple = multiple_;
    s.trickOwner = trickOwner_;
    s.passes = passes_;
    s.turnCount = turnCount_;
    s.landlordPlays = landlordPlays_;
    s.canBid = canBid_;
    s.hands = hands_;
    s.bottom = bottom_;
    s.avatars = dealt_.avatars;
    s.flags = flags_;
    s.rules = rules_;
    s.factors = factors_;
    s.shown = shown_;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        s.played[seat] = persons_[seat].playedCard.pokes;
        s.names[seat] = persons_[seat].name;
        s.sexes[seat] = persons_[seat].sex;
    }
    return s;
}

Round Round::fromState(const State& s) {
    Round round;
    round.phase_ = s.phase;
    round.seatToAct_ = s.seatToAct;
    round.landlord_ = s.landlord;
    round.landlordDecided_ = s.landlordDecided;
    round.score_ = s.score;
    round.multiple_ = s.multiple;
    round.trickOwner_ = s.trickOwner;
    round.passes_ = s.passes;
    round.turnCount_ = s.turnCount;
    round.landlordPlays_ = s.landlordPlays;
    round.canBid_ = s.canBid;
    round.hands_ = s.hands;
    round.bottom_ = s.bottom;
    // Only avatars, names and voices of the deal come back; dealt_.hands stays empty, while the
    // hands in play are in hands_.
    round.dealt_.avatars = s.avatars;
    round.dealt_.names = s.names;
    round.dealt_.sexes = s.sexes;
    round.flags_ = s.flags;
    // Set for the next deal too, which would otherwise fall back to default rules.
    round.rules_ = round.nextRules_ = s.rules;
    round.factors_ = s.factors;
    round.shown_ = s.shown;
    round.clockSeconds_ = kTurnSeconds;  // the seat to act gets a fresh clock
    for (int seat = 0; seat < kSeatCount; ++seat) {
        round.persons_[seat].playedCard.pokes = s.played[seat];
        round.persons_[seat].name = s.names[seat];
        round.persons_[seat].sex = s.sexes[seat];
    }
    // Needed once hands and played cards are in place; it also restores the owners of the played
    // cards, which the state does not hold.
    round.relink();
    return round;
}

}  // namespace tolvane::game

#include "RoundSession.h"

#include <algorithm>

#include "Deal.h"
#include "JournalLines.h"
#include "SeatPlayers.h"
#include "base/Log.h"

namespace tolvane::game {

namespace {

constexpr double kClockSec = 1.0;
// A computer seat (and hosting) acts this long after its turn starts.
constexpr double kSeatDelaySec = 3.0;
constexpr const char* kClockTimer = "clock";
constexpr const char* kHintTimer = "hint";
constexpr const char* kSeatTimer = "seat";

// Dealt and not over: a seat is to decide something (a bid, a yes or no, a play).
bool isUnderWay(const Round& round) { return round.phase() != Phase::Dealing && round.phase() != Phase::Over; }

bool begins(const RoundEvents& events, RoundEvent::Kind kind) {
    return std::any_of(events.begin(), events.end(), [kind](const RoundEvent& e) { return e.kind == kind; });
}

}  // namespace

RoundSession::RoundSession(SessionDef def, Wallet& wallet, RoundLog& log)
    : def_(def), wallet_(wallet), log_(log), hostingPlayer_(std::make_unique<HostingSeat>()) {
    players_[kHumanSeat] = std::make_unique<HumanSeat>();
    dealPlayers(0);
}

RoundSession::~RoundSession() { leave(); }

void RoundSession::enterTable(const char* difficulty) { log_.line(journal::tableLine(log_.roundNumber(), difficulty)); }

void RoundSession::dealPlayers(int level) {
    for (const int seat : {kRightSeat, kLeftSeat}) {
        if (players_[seat]) players_[seat]->turnAbandoned();
        players_[seat] = computerSeat(level);
    }
}

void RoundSession::startRound(const std::array<std::string, kSeatCount>& names, int level, const RoundRules& rules,
                              int turnSeconds) {
    stopTurn();
    dealPlayers(level);
    humanTimeouts_ = 0;
    roundSeed_ = def_.runSeed;
    names_ = names;
    round_.setRules(rules);
    round_.setTurnSeconds(turnSeconds);
    startClock();
    log_.beginMove();
    roundNumber_ = log_.beginRound();
    dealAndOpen(rules.noShuffle && hasLastRound_);
    log_.endMove();
    beginTurn();
}

void RoundSession::dealAndOpen(bool unshuffled) {
    // The deal is drawn before the bidding opens: the table shows the cards being dealt.
    const RoundEvents dealt =
        unshuffled ? round_.deal(names_, unshuffledDeck(lastPlays_, lastHands_)) : round_.deal(names_);
    record_.record(round_, dealt);
    journal(dealt, Mover::Seat);
    SessionUpdate dealing;
    dealing.events = cues_.annotate(dealt);
    if (listener_) listener_->sessionUpdated(dealing);
    const RoundEvents opened = round_.openBidding();
    record_.record(round_, opened);
    storeMove();
    SessionUpdate bidding;
    bidding.events = cues_.annotate(opened);
    bidding.turnSeat = round_.seatToAct();
    bidding.hosted = bidding.turnSeat == kHumanSeat && hosting_;
    if (listener_) listener_->sessionUpdated(bidding);
}

void RoundSession::redeal() {
    log_.line(journal::redealLine(log_.roundNumber()));
    dealAndOpen(false);
}

void RoundSession::seatRound(const Round& round, int level) {
    stopTurn();
    dealPlayers(level);
    round_ = round;
    record_ = RoundRecord();
    roundSeed_ = def_.runSeed;
    roundNumber_ = log_.roundNumber();
    if (!isUnderWay(round_)) {
        timeline_.stop(kClockTimer);
        return;
    }
    if (!timeline_.isRunning(kClockTimer)) startClock();
    beginTurn();
}

bool RoundSession::resume(const SavedRound& saved, int level, int turnSeconds) {
    Round replayed;
    TableCues cues;
    const std::string refusal =
        replay(saved.record, replayed, [&cues](const Round&, const RoundEvents& events) { cues.annotate(events); });
    if (!refusal.empty() || !isUnderWay(replayed)) return false;
    stopTurn();
    dealPlayers(level);
    hosting_ = false;
    humanTimeouts_ = 0;
    round_ = replayed;
    round_.restartClock(turnSeconds);
    record_ = saved.record;
    cues_ = cues;
    roundSeed_ = saved.runSeed;
    roundNumber_ = saved.roundNumber;
    tableExtras_ = saved.extraJson;
    log_.beginMove();
    const int number = log_.beginRound();
    log_.line(journal::resumeLine(number, round_, cues_.shown()));
    storeMove();
    log_.endMove();
    startClock();
    beginTurn();
    return true;
}

void RoundSession::startClock() {
    // The seconds tick with no turn clock too (the round then never times out): the table's status bar
    // follows them.
    timeline_.start(
        kClockTimer, kClockSec, [this] { tickClock(); }, true);
}

void RoundSession::leave() {
    stopTurn();
    timeline_.stopAll();
}

void RoundSession::stopTurn() {
    timeline_.stop(kSeatTimer);
    for (auto& player : players_) {
        if (player) player->turnAbandoned();
    }
    hostingPlayer_->turnAbandoned();
    timeline_.stop(kHintTimer);
    hint_.reset();  // its search is waited for: it must not outlive the turn it reads
    hintAsked_ = false;
}

void RoundSession::setTableExtras(std::string json) {
    tableExtras_ = std::move(json);
    storeMove();
}

// ---- the human ----

bool RoundSession::askMasterHint() {
    if (!awaitsHuman() || round_.decision() != Decision::Play || hintAsked_) return false;
    hintAsked_ = true;
    hint_ = computerSeat(static_cast<int>(ComputerLevel::Master));
    hint_->turnBegins(turnOf(kHumanSeat));
    timeline_.start(kHintTimer, 0, [this] { lookForHint(); });
    return true;
}

void RoundSession::lookForHint() {
    if (!hint_) return;
    const std::optional<ComputerMove> move = hint_->move(turnOf(kHumanSeat), def_.waitForThinking);
    if (!move) {
        timeline_.start(kHintTimer, 0, [this] { lookForHint(); });
        return;
    }
    hint_.reset();
    if (listener_) listener_->hintFound(*move);
}

bool RoundSession::awaitsHuman() const { return isUnderWay(round_) && round_.seatToAct() == kHumanSeat && !hosting_; }

bool RoundSession::mayPlay(const std::vector<int>& cards) const {
    return awaitsHuman() && round_.phase() == Phase::Playing && round_.isLegalPlay(kHumanSeat, cards);
}

void RoundSession::humanBids(int bid) {
    if (!awaitsHuman()) return;
    apply(round_.bid(kHumanSeat, bid), Mover::Human);
}

void RoundSession::humanDecides(bool yes) {
    if (!awaitsHuman()) return;
    apply(round_.decide(kHumanSeat, yes), Mover::Human);
}

void RoundSession::humanPlays(const std::vector<int>& cards) {
    if (!mayPlay(cards)) return;
    apply(round_.play(kHumanSeat, cards, PlaySource::Button), Mover::Human);
}

void RoundSession::humanPasses(PassSource source) {
    if (!awaitsHuman()) return;
    apply(round_.pass(kHumanSeat, source), Mover::Human);
}

void RoundSession::runHumanClockOut() {
    if (!awaitsHuman()) return;
    while (round_.clockSeconds() > 0) round_.tick();
    apply(round_.tick(), Mover::Clock);
}

// ---- one path for every verb ----

void RoundSession::apply(const RoundEvents& applied, Mover mover) {
    if (applied.empty()) return;
    // The round's own list is refilled by the next verb; the copy lives through this one.
    const RoundEvents events = applied;  // NOLINT(performance-unnecessary-copy-initialization): see above
    if (mover == Mover::Human) humanTimeouts_ = 0;
    if (begins(events, RoundEvent::Kind::TimedOut)) ++humanTimeouts_;
    log_.beginMove();
    record_.record(round_, events);
    journal(events, mover);
    if (round_.isOver()) {
        keepForTheNextDeck();
        wallet_.payRound(round_.settlement()->coinsOf(kHumanSeat));
    } else {
        storeMove();
    }

    SessionUpdate update;
    update.events = cues_.annotate(events);
    update.byComputer = mover == Mover::Seat;
    const bool thrownIn = begins(events, RoundEvent::Kind::ThrownIn);
    if (round_.isOver()) {
        stopTurn();
        timeline_.stop(kClockTimer);
    } else if (!thrownIn) {
        update.turnSeat = round_.seatToAct();
        update.playBegins = round_.phase() == Phase::Playing &&
                            (begins(events, RoundEvent::Kind::LandlordSet) ||
                             begins(events, RoundEvent::Kind::Doubled) || begins(events, RoundEvent::Kind::Shown));
        update.hosted = update.turnSeat == kHumanSeat && hosting_;
    }
    if (listener_) listener_->sessionUpdated(update);
    if (thrownIn) redeal();
    log_.endMove();
    if (round_.isOver()) return;
    if (def_.hostOnTimeouts && humanTimeouts_ >= 2 && !hosting_) {
        switchHosting(true, "timeouts");
    }
    beginTurn();
}

void RoundSession::keepForTheNextDeck() {
    lastPlays_.clear();
    for (const RoundMove& move : record_.moves()) {
        if (move.kind == RoundMove::Kind::Play) lastPlays_.push_back(move.cards);
    }
    lastHands_ = round_.hands();
    hasLastRound_ = true;
}

void RoundSession::journal(const RoundEvents& events, Mover mover) {
    const int number = log_.roundNumber();
    for (const RoundEvent& event : events) {
        const int seat = event.seat;
        // Hosting's decisions for the human's seat say so; a computer seat's and the human's own do not.
        const char* hosted = mover == Mover::Seat && seat == kHumanSeat ? "hosting" : nullptr;
        switch (event.kind) {
            case RoundEvent::Kind::Dealt:
                log_.line(journal::dealLine(number, round_.dealt().hands, round_.dealt().bottom, round_.rules(),
                                            round_.dealt().shuffled, round_.turnSeconds()));
                break;
            case RoundEvent::Kind::Bid:
                log_.line(journal::bidLine(number, seat, event.bid, event.score, hosted));
                break;
            case RoundEvent::Kind::Called: log_.line(journal::callLine(number, seat, event.yes, hosted)); break;
            case RoundEvent::Kind::Robbed:
                log_.line(journal::robLine(number, seat, event.yes, event.multiple, hosted));
                break;
            case RoundEvent::Kind::Doubled: log_.line(journal::doubleLine(number, seat, event.yes, hosted)); break;
            case RoundEvent::Kind::Shown:
                // Only a hand shown is a line: the landlord who keeps it hidden plays on.
                if (event.yes) log_.line(journal::showLine(number, seat, round_.hand(seat), event.multiple, hosted));
                break;
            case RoundEvent::Kind::LandlordSet:
                log_.line(journal::landlordLine(number, seat, round_.score(), round_.hand(seat)));
                break;
            case RoundEvent::Kind::Played:
                log_.line(journal::playLine(number, seat, round_.person(seat).playedCard.pokes, event.type, event.value,
                                            event.multiple, journal::sourceName(event.playSource)));
                break;
            case RoundEvent::Kind::Passed:
                log_.line(journal::passLine(number, seat, journal::sourceName(event.passSource)));
                break;
            case RoundEvent::Kind::Over: {
                const Settlement& s = *round_.settlement();
                log_.line(s.doubling ? journal::overLine(number, s.winner, s.landlord, s.score, s.multiple, s.spring,
                                                         s.antispring, s.points, s.factors)
                                     : journal::overLine(number, s.winner, s.landlord, s.score, s.multiple, s.spring,
                                                         s.antispring, s.points));
                break;
            }
            default: break;
        }
    }
}

void RoundSession::storeMove() {
    // Kept only for a restart: a profile in memory (a headless run without --profile) has none.
    if (!log_.keepsSavedRound() || !isUnderWay(round_) || !record_.hasDeal()) return;
    SavedRound saved;
    saved.record = record_;
    saved.runSeed = roundSeed_;
    saved.roundNumber = roundNumber_;
    saved.extraJson = tableExtras_;
    log_.saveRound(saveRound(saved));
}

// ---- turns, the clock and hosting ----

SeatPlayer& RoundSession::playerOf(int seat) {
    return seat == kHumanSeat && hosting_ ? *hostingPlayer_ : *players_[seat];
}

SeatTurn RoundSession::turnOf(int seat) const {
    return SeatTurn{round_, record_, seat, roundSeed_, static_cast<uint64_t>(roundNumber_)};
}

void RoundSession::beginTurn() {
    timeline_.stop(kHintTimer);
    hint_.reset();
    hintAsked_ = false;
    if (!isUnderWay(round_)) return;
    const int seat = round_.seatToAct();
    turnBeganAt_ = timeline_.now();
    SeatPlayer& player = playerOf(seat);
    player.turnBegins(turnOf(seat));
    if (player.answersByInput()) return;
    timeline_.start(kSeatTimer, kSeatDelaySec, [this] { decide(); });
}

void RoundSession::decide() {
    if (!isUnderWay(round_)) return;
    const int seat = round_.seatToAct();
    SeatPlayer& player = playerOf(seat);
    if (player.answersByInput()) return;
    const std::optional<ComputerMove> move = player.move(turnOf(seat), def_.waitForThinking);
    if (!move) {
        // Still thinking: looked for again on the next frame, so no frame waits for it.
        timeline_.start(kSeatTimer, 0, [this] { decide(); });
        return;
    }
    if (seat != kHumanSeat) log(seat == kRightSeat ? "人1" : "人2");
    apply(applyComputerMove(round_, seat, *move), Mover::Seat);
}

void RoundSession::makeMove(const ComputerMove& move) {
    if (!isUnderWay(round_)) return;
    stopTurn();
    apply(applyComputerMove(round_, round_.seatToAct(), move), Mover::Seat);
}

void RoundSession::tickClock() {
    if (listener_) listener_->clockTicks(round_.clockSeconds());
    apply(round_.tick(), Mover::Clock);
}

void RoundSession::setHosting(bool on) { switchHosting(on, "button"); }

void RoundSession::switchHosting(bool on, const char* cause) {
    if (hosting_ == on) return;
    const bool humanTurn = isUnderWay(round_) && round_.seatToAct() == kHumanSeat;
    if (humanTurn) playerOf(kHumanSeat).turnAbandoned();
    hosting_ = on;
    log_.line(journal::hostingLine(log_.roundNumber(), on, cause));
    if (listener_) listener_->hostingChanged(on, humanTurn ? kHumanSeat : -1);
    if (!humanTurn) return;
    timeline_.stop(kSeatTimer);
    if (!on) return;
    // Hosting takes the turn under way at a computer seat's moment: 3 seconds into it, or at once.
    hostingPlayer_->turnBegins(turnOf(kHumanSeat));
    const double waitedSec = timeline_.now() - turnBeganAt_;
    if (waitedSec + 1e-9 >= kSeatDelaySec) {
        decide();
    } else {
        timeline_.start(kSeatTimer, kSeatDelaySec - waitedSec, [this] { decide(); });
    }
}

}  // namespace tolvane::game

/*
 * Runs a round as a loop of turns on one timeline: beginTurn wakes the player of the seat to act,
 * a timer leads to decide, and the resulting move enters apply, as the human's input and the
 * clock's ticks do. Once apply has recorded and announced it, the next turn begins. The round, its
 * record, the kept lines and the cues describe one moment, so a resume or a seek replaces all
 * four. Code that swaps the round or the players during play calls stopTurn first, since a pending
 * timer or search belongs to the old turn.
 */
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

// True when an event of this kind stands anywhere in the list, not just at its head.
bool begins(const RoundEvents& events, RoundEvent::Kind kind) {
    return std::any_of(events.begin(), events.end(), [kind](const RoundEvent& e) { return e.kind == kind; });
}

// Adds no separator: each kept line already ends in its newline.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
}

}  // namespace

RoundSession::RoundSession(SessionDef def, Wallet& wallet, RoundLog& log)
    : def_(std::move(def)), wallet_(wallet), log_(log), hostingPlayer_(std::make_unique<HostingSeat>()) {
    players_[kHumanSeat] = std::make_unique<HumanSeat>();
    for (const int seat : {kRightSeat, kLeftSeat}) {
        // A program needs both an argument list and a way to start it; lacking either, the seat is
        // left empty here and dealPlayers fills it below.
        if (def_.programs[seat].empty() || !def_.startProgram) continue;
        protocol::ProgramDef program;
        program.arguments = def_.programs[seat];
        program.seat = seat;
        program.seed = def_.runSeed;
        program.decisionSec = def_.programDecisionSec;
        auto player = std::make_unique<ProgramSeat>(
            program, def_.startProgram,
            [this](int failed, protocol::ProgramFault fault) { programFailed(failed, fault); });
        programSeats_[seat] = player.get();
        players_[seat] = std::move(player);
    }
    // Gives each seat without a program a player before any round exists; level 0 holds until a
    // round is started, resumed or seated with its own.
    dealPlayers(0);
}

// The timers' callbacks capture this, so they and any running search must stop before the members
// go.
RoundSession::~RoundSession() { leave(); }

void RoundSession::enterTable(const char* difficulty, const RoundRules& rules) {
    log_.line(journal::tableLine(log_.roundNumber(), difficulty));
    startPrograms(rules);
}

void RoundSession::dealPlayers(int level) {
    for (const int seat : {kRightSeat, kLeftSeat}) {
        // A program's seat keeps its player whatever the level; replacing it would end the program
        // between rounds.
        if (programSeats_[seat]) continue;
        if (players_[seat]) players_[seat]->turnAbandoned();
        players_[seat] = computerSeat(level);
    }
}

void RoundSession::startPrograms(const RoundRules& rules) {
    for (ProgramSeat* seat : programSeats_) {
        // A healthy program is passed over, so calling this at each new round restarts just those
        // that have stopped and may still be started.
        if (!seat || seat->program().isRunning() || !seat->program().mayStart()) continue;
        protocol::ProtocolPlayer& program = seat->program();
        const std::optional<protocol::ProgramFault> fault = program.start(rules);
        // A failed start needs no other player in the seat: ProgramSeat makes the standard level's
        // move while its program is not running.
        log_.line(fault ? journal::standardSeatLine(log_.roundNumber(), program.seat(), protocol::faultName(*fault))
                        : journal::programSeatLine(log_.roundNumber(), program.seat(), program.name()));
    }
}

void RoundSession::programFailed(int seat, protocol::ProgramFault fault) {
    const std::string line = journal::standardSeatLine(log_.roundNumber(), seat, protocol::faultName(fault));
    log_.line(line);
    if (isUnderWay(round_)) roundLines_.push_back(line);
}

void RoundSession::startRound(const std::array<std::string, kSeatCount>& names, int level, const RoundRules& rules,
                              int turnSeconds) {
    // Comes before the new players are dealt and the round is changed, both of which a search of
    // the old turn may still be using.
    stopTurn();
    dealPlayers(level);
    startPrograms(rules);
    humanTimeouts_ = 0;
    roundSeed_ = def_.runSeed;
    names_ = names;
    round_.setRules(rules);
    round_.setTurnSeconds(turnSeconds);
    startClock();
    log_.beginMove();
    // The number must be drawn before the deal, because the journal lines and the keys of the
    // seats' searches are built from it.
    roundNumber_ = log_.beginRound();
    beginRoundLines(roundNumber_, tableLevelName(level));
    // The first round at a table has no earlier plays to build a deck from, so it is shuffled even
    // when the rules say otherwise.
    dealAndOpen(rules.noShuffle && hasLastRound_);
    log_.endMove();
    beginTurn();
}

void RoundSession::beginRoundLines(int number, const char* level) {
    roundLines_.clear();
    // enterTable logs its line before the round is begun, so the kept line also carries the number
    // before the round's own: round 5 keeps a table line numbered 4.
    roundLines_.push_back(journal::tableLine(number - 1, level));
}

void RoundSession::keepLinesOf(const RoundRecord& record) {
    const int number = replay_ ? replay_->number : log_.roundNumber();
    // A scratch round, so rebuilding lines leaves round_ where it stands.
    Round replayed;
    // Counts the callbacks to match each with its move: 0 is the deal and 1 the opening, so
    // callback 5 belongs to moves()[3].
    std::size_t verbs = 0;
    replay(record, replayed, [&](const Round& round, const RoundEvents& events) {
        // The deal and the opening of the bidding come first, then one verb for each move.
        const bool byHosting = verbs >= 2 && record.moves()[verbs - 2].byHosting;
        ++verbs;
        journal::appendEventLines(roundLines_, number, round, events, byHosting);
        if (begins(events, RoundEvent::Kind::Dealt))
            roundLines_.push_back(journal::seatsLine(number, round.dealt().avatars, round.dealt().sexes));
    });
}

void RoundSession::dealAndOpen(bool unshuffled) {
    // The deal is drawn before the bidding opens: the table shows the cards being dealt.
    const RoundRecord* kept = replay_ ? &replay_->deals[replayDeal_] : nullptr;
    if (kept) {
        // The kept flags and rules go in before the deal, so that it is made under the conditions
        // of the original one and not those left by the last round.
        round_.setFlags(kept->flagsAtDeal());
        round_.setRules(kept->rules());
    }
    const RoundEvents dealt = kept         ? round_.deal(kept->dealt())
                              : unshuffled ? round_.deal(names_, unshuffledDeck(lastPlays_, lastHands_))
                                           : round_.deal(names_);
    record_.record(round_, dealt);
    journal(dealt, false);
    // This update leaves turnSeat at -1: the table draws the cards with nobody to act, and the
    // second update below names the first bidder.
    SessionUpdate dealing;
    dealing.events = cues_.annotate(dealt);
    if (listener_) listener_->sessionUpdated(dealing);
    const RoundEvents opened = kept ? round_.openBidding(kept->firstBidder()) : round_.openBidding();
    record_.record(round_, opened);
    // The earliest point worth storing: storeMove skips a round still in its dealing phase.
    storeMove();
    SessionUpdate bidding;
    bidding.events = cues_.annotate(opened);
    bidding.turnSeat = round_.seatToAct();
    bidding.hosted = bidding.turnSeat == kHumanSeat && hosting_;
    if (listener_) listener_->sessionUpdated(bidding);
}

void RoundSession::redeal() {
    if (replay_) {
        // A kept round cut short after its deal was thrown in ends there.
        if (replayDeal_ + 1 >= static_cast<int>(replay_->deals.size())) return;
        // With two kept deals the index goes from 0 to 1 here; a second throw-in then finds no
        // deal 2 and returns above.
        ++replayDeal_;
    }
    // Shuffled even under the no-shuffle rule: a deal thrown in has no plays to stack a deck from.
    dealAndOpen(false);
}

void RoundSession::seatRound(const Round& round, int level) {
    stopTurn();
    dealPlayers(level);
    round_ = round;
    // storeMove looks for a deal in the record and finds none in this empty one, which is what
    // keeps a seated round out of the store.
    record_ = RoundRecord();
    // A round with no record is kept no more than it is saved.
    roundLines_.clear();
    roundSeed_ = def_.runSeed;
    roundNumber_ = log_.roundNumber();
    if (!isUnderWay(round_)) {
        timeline_.stop(kClockTimer);
        return;
    }
    // A clock already ticking is left alone, so its current second is not begun again.
    if (!timeline_.isRunning(kClockTimer)) startClock();
    beginTurn();
}

bool RoundSession::resume(const SavedRound& saved, int level, int turnSeconds) {
    // The replay runs on locals, so a record that is refused, or that ends with nothing left to
    // decide, leaves the session as it was.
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
    // The seed and number of the run that dealt the round, not of this one: searches are keyed by
    // them, so a seat resumed from round 7 still searches as in round 7 while the journal uses the
    // log's new number.
    roundSeed_ = saved.runSeed;
    roundNumber_ = saved.roundNumber;
    tableExtras_ = saved.extraJson;
    log_.beginMove();
    const int number = log_.beginRound();
    log_.line(journal::resumeLine(number, round_, cues_.shown()));
    // Kept as any other round: its deal and moves before the resume are its record's.
    beginRoundLines(number, tableLevelName(level));
    // Needs the log's round begun, since its lines take their number from there, and the table
    // line already in the list, which it appends to.
    keepLinesOf(record_);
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

// ---- a replay ----

void RoundSession::startReplay(const JournalRound& kept) {
    stopTurn();
    // Later code reads the first deal unchecked, so a round without deals starts no replay.
    if (kept.deals.empty()) return;
    replay_ = kept;
    replayDeal_ = 0;
    hosting_ = false;
    humanTimeouts_ = 0;
    for (auto& player : players_) player = std::make_unique<ReplaySeat>(replay_->deals);
    roundNumber_ = replay_->number;
    timeline_.start(
        kClockTimer, kClockSec, [this] { tickClock(); }, true);
    log_.beginMove();
    log_.beginRound();
    beginRoundLines(roundNumber_, replay_->level.empty() ? nullptr : replay_->level.c_str());
    dealAndOpen(false);
    log_.endMove();
    beginTurn();
}

int RoundSession::replayPosition() const {
    if (!replay_) return 0;
    // The record covers just the deal under way, so the full lengths of the deals before it are
    // added: after a first deal of 3 moves, 5 moves into the second give position 8.
    int position = static_cast<int>(record_.moves().size());
    for (int deal = 0; deal < replayDeal_; ++deal) position += static_cast<int>(replay_->deals[deal].moves().size());
    return position;
}

void RoundSession::seekReplay(int position) {
    if (!replay_) return;
    stopTurn();
    const std::vector<RoundRecord>& deals = replay_->deals;
    // Counts down deal by deal: with deals of 3 and 40 moves, position 8 becomes move 5 of the
    // second. Position 3 is the second deal with its bidding open, not the end of the first. The
    // last deal is never stepped past, so the final position leaves all its moves to play.
    int left = std::clamp(position, 0, replayLength());
    int deal = 0;
    // A deal thrown in ends where the next one begins.
    while (deal + 1 < static_cast<int>(deals.size()) && left >= static_cast<int>(deals[deal].moves().size())) {
        left -= static_cast<int>(deals[deal].moves().size());
        ++deal;
    }
    const RoundRecord& kept = deals[deal];
    // The same deal with its moves cut after the first left, so replaying it stops at the position
    // sought.
    const RoundRecord upTo(kept.dealt(), kept.rules(), kept.flagsAtDeal(), kept.firstBidder(),
                           {kept.moves().begin(), kept.moves().begin() + left});
    Round replayed;
    TableCues cues;
    if (!replay(upTo, replayed, [&cues](const Round&, const RoundEvents& events) { cues.annotate(events); }).empty())
        return;
    round_ = replayed;
    record_ = upTo;
    cues_ = cues;
    replayDeal_ = deal;
    beginRoundLines(roundNumber_, replay_->level.empty() ? nullptr : replay_->level.c_str());
    // Deals thrown in earlier are added whole and the current one up to the position, so the kept
    // lines read as if the replay had been played to here.
    for (int earlier = 0; earlier <= deal; ++earlier) keepLinesOf(earlier < deal ? deals[earlier] : upTo);
    if (isUnderWay(round_)) {
        beginTurn();
    } else {
        timeline_.stop(kClockTimer);
    }
}

void RoundSession::stopTurn() {
    // The timer goes first so that no decision can come from a player whose turn is being
    // abandoned.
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
    // Stored at once, so extras changed between two moves survive a restart too.
    storeMove();
}

// ---- the human ----

bool RoundSession::askMasterHint() {
    if (!awaitsHuman() || round_.decision() != Decision::Play || hintAsked_) return false;
    hintAsked_ = true;
    // A player of its own, apart from those at the table, so the hint leaves the opponents' level
    // and searches alone.
    hint_ = computerSeat(static_cast<int>(ComputerLevel::Master));
    hint_->turnBegins(turnOf(kHumanSeat));
    // Looked for from a timer, not within this call, so the listener hears the hint after the ask
    // has returned.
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
    // Dropped before the listener is told, so isHintThinking is already false in its callback;
    // hintAsked_ stays set and refuses a second ask this turn.
    hint_.reset();
    if (listener_) listener_->hintFound(*move);
}

bool RoundSession::awaitsHuman() const {
    // Having the turn is not enough: in a replay a ReplaySeat sits at seat 0, and the last test
    // keeps taps from moving it.
    return isUnderWay(round_) && round_.seatToAct() == kHumanSeat && !hosting_ &&
           players_[kHumanSeat]->answersByInput();
}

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
    // The loop only brings the clock to zero; this further tick yields the timeout. From 2
    // seconds, two ticks are spent above and the third is applied, as the clock's doing and not as
    // the human's input.
    apply(round_.tick(), Mover::Clock);
}

// ---- one path for every verb ----

void RoundSession::apply(const RoundEvents& applied, Mover mover, bool byHosting) {
    // Ends a clock second in which nothing happened, which would otherwise begin the turn again
    // and restart the seat's wait.
    if (applied.empty()) return;
    // The round's own list is refilled by the next verb; the copy lives through this one.
    const RoundEvents events = applied;  // NOLINT(performance-unnecessary-copy-initialization): see above
    // An action by hand breaks the run of timeouts: timeout, play, timeout counts 1 and not 2.
    // Moves made by hosting come as Mover::Seat and leave the count alone.
    if (mover == Mover::Human) humanTimeouts_ = 0;
    if (begins(events, RoundEvent::Kind::TimedOut)) ++humanTimeouts_;
    log_.beginMove();
    // Recording precedes storing because storeMove saves record_; journaling precedes payment
    // because payRound is handed the lines it adds.
    record_.record(round_, events, byHosting);
    journal(events, byHosting);
    if (replay_) {
        // A replay pays and saves nothing.
    } else if (round_.isOver()) {
        keepForTheNextDeck();
        wallet_.payRound(round_.settlement()->coinsOf(kHumanSeat), joined(roundLines_));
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
        // Left out after a throw-in, where the seat to act is known only once redeal has opened
        // the new bidding and sent its own update.
        update.turnSeat = round_.seatToAct();
        // Any of these three events can be the last before play, depending on which decisions the
        // round asks for, so the phase is tested along with them.
        update.playBegins = round_.phase() == Phase::Playing &&
                            (begins(events, RoundEvent::Kind::LandlordSet) ||
                             begins(events, RoundEvent::Kind::Doubled) || begins(events, RoundEvent::Kind::Shown));
        update.hosted = update.turnSeat == kHumanSeat && hosting_;
    }
    if (listener_) listener_->sessionUpdated(update);
    // The table hears of the throw-in first, then of the new deal, and both fall within one move
    // of the log.
    if (thrownIn) redeal();
    log_.endMove();
    if (round_.isOver()) return;
    if (def_.hostOnTimeouts && humanTimeouts_ >= 2 && !hosting_) {
        // Switched before beginTurn, which then already finds the hosting player if the human's
        // seat is next.
        switchHosting(true, "timeouts");
    }
    beginTurn();
}

void RoundSession::keepForTheNextDeck() {
    // Bids and passes move no cards, so the plays in order and the cards left in the hands are
    // what the next deck is made of.
    lastPlays_.clear();
    for (const RoundMove& move : record_.moves()) {
        if (move.kind == RoundMove::Kind::Play) lastPlays_.push_back(move.cards);
    }
    lastHands_ = round_.hands();
    hasLastRound_ = true;
}

void RoundSession::journal(const RoundEvents& events, bool byHosting) {
    const int number = replay_ ? replay_->number : log_.roundNumber();
    // Marks where this verb's lines start: with 12 kept and 2 added, just entries 12 and 13 go
    // out, the earlier ones having gone with their own verbs.
    const std::size_t from = roundLines_.size();
    journal::appendEventLines(roundLines_, number, round_, events, byHosting);
    for (std::size_t i = from; i < roundLines_.size(); ++i) {
        log_.line(roundLines_[i]);
        for (ProgramSeat* seat : programSeats_) {
            if (seat) seat->program().tell(roundLines_[i]);
        }
    }
    // The faces and voices the deal drew are kept with the round; the journal has never carried them.
    if (begins(events, RoundEvent::Kind::Dealt))
        roundLines_.push_back(journal::seatsLine(number, round_.dealt().avatars, round_.dealt().sexes));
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
    // Hosting overlays the human's player without replacing it, so switching it off brings the
    // same one back.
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
    // Remembered so that hosting switched on in mid-turn can count the time already waited.
    turnBeganAt_ = timeline_.now();
    SeatPlayer& player = playerOf(seat);
    // The player is told now, not when the timer fires, so a search or a program has the whole
    // wait to think in.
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
        // A replay whose kept moves have run out ends here; a seat still thinking is looked for again on
        // the next frame, so no frame waits for it.
        if (!replay_) timeline_.start(kSeatTimer, 0, [this] { decide(); });
        return;
    }
    if (seat != kHumanSeat) log(seat == kRightSeat ? "人1" : "人2");
    apply(applyComputerMove(round_, seat, *move), Mover::Seat, move->byHosting);
}

void RoundSession::makeMove(const ComputerMove& move) {
    if (!isUnderWay(round_)) return;
    // Cancels the seat's own pending decision; otherwise its timer could add a second move after
    // this one.
    stopTurn();
    apply(applyComputerMove(round_, round_.seatToAct(), move), Mover::Seat, move.byHosting);
}

void RoundSession::tickClock() {
    if (listener_) listener_->clockTicks(round_.clockSeconds());
    apply(round_.tick(), Mover::Clock);
}

void RoundSession::setHosting(bool on) { switchHosting(on, "button"); }

void RoundSession::switchHosting(bool on, const char* cause) {
    if (hosting_ == on) return;
    const bool humanTurn = isUnderWay(round_) && round_.seatToAct() == kHumanSeat;
    // Must precede the change of hosting_, since playerOf picks by that flag and would name the
    // incoming player instead of the one giving up the turn.
    if (humanTurn) playerOf(kHumanSeat).turnAbandoned();
    hosting_ = on;
    const std::string line = journal::hostingLine(log_.roundNumber(), on, cause);
    log_.line(line);
    if (isUnderWay(round_)) roundLines_.push_back(line);
    if (listener_) listener_->hostingChanged(on, humanTurn ? kHumanSeat : -1);
    if (!humanTurn) return;
    timeline_.stop(kSeatTimer);
    // Handing the seat back needs no timer: the human answers by input, or the clock runs out.
    if (!on) return;
    // Hosting takes the turn under way at a computer seat's moment: 3 seconds into it, or at once.
    hostingPlayer_->turnBegins(turnOf(kHumanSeat));
    const double waitedSec = timeline_.now() - turnBeganAt_;
    // Switched on 1.2 seconds into the turn, hosting waits another 1.8; at 5 seconds it moves at
    // once. The tiny margin lets a sum of frame times just short of 3 count as 3.
    if (waitedSec + 1e-9 >= kSeatDelaySec) {
        decide();
    } else {
        timeline_.start(kSeatTimer, kSeatDelaySec - waitedSec, [this] { decide(); });
    }
}

}  // namespace tolvane::game

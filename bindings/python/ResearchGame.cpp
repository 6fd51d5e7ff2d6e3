/*
 * Plays a game by turning action ids or card lists into verbs of the round model, and keeps beside
 * it the compact history from which everything else is rebuilt. A choice passes through refusal,
 * then stepLegal, then apply, which reads the round's events to append steps and to keep the rank
 * counts and the trick level with the round. Records, views, journal lines and redealt copies come
 * from replaying those steps, so the steps, the deal's flags and its first bidder must describe
 * the same deal. A level's choice waits in chosen_ until its id is stepped or another step is
 * made.
 */
#include "ResearchGame.h"

#include <algorithm>
#include <functional>

#include "Deal.h"
#include "ExpertRandom.h"
#include "JournalLines.h"
#include "SeatPlayers.h"
#include "base/Clock.h"

namespace tolvane::research {

namespace {

using game::Decision;
using game::RoundEvent;
using game::RoundMove;

// Salts that keep the game's streams apart: the deals, the levels' draws, the redealt copies.
constexpr uint64_t kDealSalt = 0x6465616c;
constexpr uint64_t kLevelSalt = 0x6c65766c;
constexpr uint64_t kSampleSalt = 0x73616d70;

// The seats' names: nothing of the rules reads them, and empty ones cost no allocation per deal.
const std::array<std::string, game::kSeatCount> kNoNames{};

// Packs card codes into one word, bit n for code n, so the order is lost and a code named twice
// counts once. Codes must lie in 0..63, which the deck's 0..53 do.
uint64_t maskOf(const std::vector<int>& cards) {
    uint64_t mask = 0;
    for (const int code : cards) mask |= uint64_t{1} << code;
    return mask;
}

// Undoes maskOf, walking from the highest code down so the cards come out in the order
// sortDescending gives: a mask of binary 1010 yields 3, 1. An empty mask gives an empty list.
std::vector<int> cardsOfMask(uint64_t mask) {
    std::vector<int> cards;
    for (int code = game::kDeckSize - 1; code >= 0; --code) {
        if (mask & (uint64_t{1} << code)) cards.push_back(code);
    }
    return cards;
}

void sortDescending(std::vector<int>& cards) { std::sort(cards.begin(), cards.end(), std::greater<>()); }

// What the seat to act does now, for a refusal: "bids", "plays", ...
const char* doing(Decision due) {
    switch (due) {
        case Decision::Bid: return "bids";
        case Decision::Call: return "calls the landlord or not";
        case Decision::Rob: return "robs the landlord or not";
        case Decision::Double: return "doubles or not";
        case Decision::Show: return "shows its hand or not";
        case Decision::Play: return "plays";
        default: return "waits";
    }
}

// The decision a yes or no answered.
Decision decisionOf(RoundEvent::Kind kind) {
    // Shown falls to the default: apply passes in the four yes or no kinds and no others.
    switch (kind) {
        case RoundEvent::Kind::Called: return Decision::Call;
        case RoundEvent::Kind::Robbed: return Decision::Rob;
        case RoundEvent::Kind::Doubled: return Decision::Double;
        default: return Decision::Show;
    }
}

std::string cardList(const std::vector<int>& cards) {
    std::string text = "[";
    for (std::size_t i = 0; i < cards.size(); ++i) text += (i ? ", " : "") + std::to_string(cards[i]);
    return text + "]";
}

}  // namespace

// The last field tells whether the name may go with a play. For hint and override it is false, and
// stepLegal and stepCards then refuse a play before its play source is used.
std::optional<StepSource> sourceNamed(std::string_view name) {
    using game::PassSource;
    using game::PlaySource;
    if (name == "button") return StepSource{PlaySource::Button, PassSource::Button, true};
    if (name == "computer") return StepSource{PlaySource::Computer, PassSource::Computer, true};
    if (name == "timeout") return StepSource{PlaySource::Timeout, PassSource::Timeout, true};
    if (name == "hosting") return StepSource{PlaySource::Hosting, PassSource::Hosting, true};
    if (name == "hint") return StepSource{PlaySource::Button, PassSource::Hint, false};
    // The journal names every driver rule "override"; this one keeps the big card in mind, as all
    // but the big-card rule do.
    if (name == "override") return StepSource{PlaySource::Computer, PassSource::OverrideBomb, false};
    return std::nullopt;
}

// The closing reset deals game number 1. No finished game exists yet, so that deal is shuffled
// even when the rules ask for no shuffle.
ResearchGame::ResearchGame(uint64_t seed, const game::RoundRules& rules) : seed_(seed), rules_(rules) {
    steps_.reserve(128);
    cards_.reserve(game::kMaxHandCards);
    reset();
}

// Clears what belongs to the last game and reseeds the deal stream. The number goes up first
// because it is part of the key. The shift by 33 leaves 31 bits, so the seed is non-negative even
// where long has 32 bits. The last game's plays and hands are left alone, as an unshuffled deal
// still needs them.
void ResearchGame::beginDeal() {
    ++gameNumber_;
    decisionIndex_ = 0;
    steps_.clear();
    thrownIn_.clear();
    chosen_.reset();
    hasTrick_ = false;
    dealStream_.seed(static_cast<long>(game::expert::mixKey({seed_, gameNumber_, kDealSalt}) >> 33));
}

void ResearchGame::reset() {
    // The table deals its next round unshuffled only after a round that was played to its end.
    const bool unshuffled = rules_.noShuffle && hasLastGame_ && round_.isOver();
    beginDeal();
    dealAndOpen(unshuffled);
}

// Serves both a new game and the redeal after a throw-in. It neither raises the game number nor
// reseeds, so a redeal draws on from where the stream stood and gets fresh cards.
void ResearchGame::dealAndOpen(bool unshuffled) {
    const ScopedRandom useStream(dealStream_);
    // Each game starts as a new table's round: none of the last game's cooperation flags carry over.
    round_.setFlags({});
    round_.setRules(rules_);
    if (unshuffled) {
        round_.deal(kNoNames, game::unshuffledDeck(lastPlays_, lastHands_));
    } else {
        round_.deal(kNoNames);
    }
    // Taken before the bidding opens, since a record pairs these flags with the deal and the moves
    // that follow it.
    flagsAtDeal_ = round_.flags();
    round_.openBidding();
    countHands();
    // Must be read before any step, while the seat to act is still the one that opens the bidding.
    firstBidder_ = round_.seatToAct();
    hasTrick_ = false;
}

// Builds the whole new game in a copy and assigns it over this one only once the replay has
// accepted the deal. A refused deal therefore leaves the game number, the stream and the current
// round as they were.
std::string ResearchGame::reset(const ChosenDeal& deal) {
    ResearchGame next = *this;
    next.beginDeal();
    game::DealtRound dealt;
    dealt.hands = deal.hands;
    for (auto& hand : dealt.hands) sortDescending(hand);
    dealt.bottom = deal.bottom;
    dealt.shuffled = deal.shuffled;
    dealt.avatars = {"", "nan", "nan1"};
    int first = deal.firstBidder;
    // The copy's stream was just reseeded by beginDeal, so the same seed and game number draw the
    // same first bidder.
    if (first < 0) {
        const ScopedRandom useStream(next.dealStream_);
        first = static_cast<int>(random::next() % game::kSeatCount);
    }
    // The round's own replay checks the deal: 54 distinct cards in hands of 17 and three bottom cards.
    const std::string fault = replay(game::RoundRecord(dealt, rules_, {}, first, {}), next.round_);
    if (!fault.empty()) return fault;
    next.flagsAtDeal_ = {};
    next.firstBidder_ = first;
    // The replay has filled a new round, while the counts copied from this game still belong to
    // the old hands.
    next.countHands();
    *this = std::move(next);
    return {};
}

void ResearchGame::countHands() {
    for (int seat = 0; seat < game::kSeatCount; ++seat) handCounts_[seat] = ActionSpace::countsOf(round_.hand(seat));
}

// Adds to out without clearing it, so a caller may gather several games' ids in one list.
void ResearchGame::legalActions(std::vector<int32_t>& out) const {
    if (isOver()) return;
    const int seat = round_.seatToAct();
    switch (round_.decision()) {
        case Decision::Bid:
            out.push_back(0);
            // A bid must top the score while 0 stays open: at score 1 the ids are 0, then 2 and
            // up.
            for (int bid = round_.score() + 1; bid <= game::kHighestBid; ++bid) out.push_back(bid);
            break;
        case Decision::Call:
        case Decision::Rob:
        case Decision::Double:
        case Decision::Show:
            out.push_back(kNoId);
            out.push_back(kYesId);
            break;
        case Decision::Play:
            // The pass id lies below those of the plays, so adding it first keeps the list
            // ascending. A seat that leads is not offered it.
            if (hasTrick_) out.push_back(kPassId);
            ActionSpace::shared().legalPlays(handCounts_[seat], trick(), out);
            break;
        default: break;
    }
}

// Checks from the general to the particular and answers with the first rule broken. The range
// check has to come before describe and play, which look the id up in the action space. It changes
// nothing, so it may be asked at any time.
std::string ResearchGame::refusal(int id) const {
    const ActionSpace& space = ActionSpace::shared();
    if (isOver()) return "the game is over: reset() deals the next one";
    if (id < 0 || id >= space.size()) {
        return std::to_string(id) + " is no action id (0.." + std::to_string(space.size() - 1) + ")";
    }
    const int seat = round_.seatToAct();
    const Decision due = round_.decision();
    // Every step asks, so the words are only put together for a refusal.
    const auto who = [seat] { return "seat " + std::to_string(seat); };
    const auto named = [&] { return std::to_string(id) + " (" + space.describe(id) + ")"; };
    switch (due) {
        case Decision::Bid:
            if (id >= kBidIds) return who() + " bids now (ids 0..3), and " + named() + " is no bid";
            // At score 2 this refuses 1 and 2 and lets 0 and 3 through.
            if (id != 0 && id <= round_.score()) {
                return who() + " may not bid " + std::to_string(id) + ": the score is already " +
                       std::to_string(round_.score()) + " (0 drops out)";
            }
            return {};
        case Decision::Call:
        case Decision::Rob:
        case Decision::Double:
        case Decision::Show:
            if (id != kNoId && id != kYesId) {
                return who() + " " + doing(due) + " now: the answer is 4 (no) or 5 (yes), not " + named();
            }
            return {};
        case Decision::Play: break;
        default: return who() + " has nothing to decide";
    }
    // Ids below the pass are bids and answers, so a 5, the yes of an earlier decision, ends here
    // during play.
    if (id < kPassId) return who() + " plays now: " + named() + " is no play";
    if (id == kPassId) return hasTrick_ ? std::string() : who() + " leads: it may not pass";
    // Works on rank counts, not on card codes, so suits do not matter until stepLegal picks the
    // cards.
    if (!ActionSpace::holds(handCounts_[seat], space.play(id).cards)) {
        return who() + " does not hold " + named();
    }
    if (hasTrick_ && !game::master::beats(space.play(id), trick_)) {
        return named() + " does not beat the trick, " + space.describe(space.idOf(trick_));
    }
    return {};
}

// Used when a caller names no source, and by levelAction to label the moves of the levels other
// than the standard one.
StepSource ResearchGame::ownSource() const {
    // The human's seat plays by the button; the computer seats as the computer.
    if (round_.seatToAct() == game::kHumanSeat) return {game::PlaySource::Button, game::PassSource::Button, true};
    return {game::PlaySource::Computer, game::PassSource::Computer, true};
}

std::string ResearchGame::step(int id, const StepSource* source) {
    if (std::string why = refusal(id); !why.empty()) return why;
    return stepLegal(id, source);
}

// Relies on refusal(id) having been empty for the present state and does not ask again. The one
// thing it still checks itself is that the source may go with a play, and it does so before the
// round is touched.
std::string ResearchGame::stepLegal(int id, const StepSource* source) {
    const int seat = round_.seatToAct();
    // The stored move is used only if it was chosen for this very decision, its id is the one
    // stepped and the caller named no source. Otherwise the id is played as an ordinary step, with
    // cards taken from the hand here.
    if (source == nullptr && chosen_ && chosen_->decisionIndex == decisionIndex_ && chosen_->id == id) {
        // A copy, because apply resets chosen_ before it returns.
        const ChosenMove chosen = *chosen_;
        return apply(game::applyComputerMove(round_, seat, chosen.move), chosen.hosted);
    }
    const StepSource made = source ? *source : ownSource();
    // Only bids and yes or no answers need the flag. Plays and passes carry their source in the
    // event, so they hand apply false.
    const bool hosted = made.play == game::PlaySource::Hosting;
    switch (round_.decision()) {
        case Decision::Bid: return apply(round_.bid(seat, id), hosted);
        case Decision::Play: break;
        default: return apply(round_.decide(seat, id == kYesId), hosted);
    }
    if (id == kPassId) return apply(round_.pass(seat, made.pass), false);
    if (!made.playsToo) return "a play's source is button, computer, timeout or hosting";
    // Turns the ranks of the id into actual cards of this hand. cards_ is a buffer kept between
    // steps to spare an allocation per play.
    ActionSpace::shared().cardsOf(round_.hand(seat), id, cards_);
    return apply(round_.play(seat, cards_, made.play), false);
}

// Takes the exact cards, so it repeats the checks of refusal on codes instead of an id. Nothing
// changes until the round's play at the end.
std::string ResearchGame::stepCards(const std::vector<int>& cards, const StepSource* source) {
    // Any id would do here: refusal answers that the game is over before it looks at the id.
    if (isOver()) return refusal(kPassId);
    const int seat = round_.seatToAct();
    const std::string who = "seat " + std::to_string(seat);
    if (round_.decision() != Decision::Play) {
        return who + " " + doing(round_.decision()) + " now: cards are no answer, an action id is";
    }
    // Passing by way of step brings the leader's refusal with it, and a pass a level has just
    // chosen is made as that level's move.
    if (cards.empty()) return step(kPassId, source);
    uint64_t seen = 0;
    for (const int code : cards) {
        // Has to precede the shift below, which is undefined for a negative code or one of 64 and
        // more.
        if (code < 0 || code >= game::kDeckSize) return std::to_string(code) + " is no card code (0..53)";
        if (seen & (uint64_t{1} << code)) return "card " + std::to_string(code) + " is named twice";
        seen |= uint64_t{1} << code;
        const std::vector<int>& hand = round_.hand(seat);
        if (std::find(hand.begin(), hand.end(), code) == hand.end()) {
            return who + " does not hold card " + std::to_string(code);
        }
    }
    // Reads the combination from the cards alone. Whether it beats the trick is a separate
    // question, asked only when there is one.
    const RankMove move = game::master::rankMoveOf(cards);
    if (move.type == game::TYPE_INVALID) return cardList(cards) + " is no combination";
    const ActionSpace& space = ActionSpace::shared();
    if (hasTrick_ && !game::master::beats(move, trick_)) {
        return cardList(cards) + " (" + space.describe(space.idOf(move)) + ") does not beat the trick, " +
               space.describe(space.idOf(trick_));
    }
    const StepSource made = source ? *source : ownSource();
    if (!made.playsToo) return "a play's source is button, computer, timeout or hosting";
    return apply(round_.play(seat, cards, made.play), false);
}

// Turns the events of one verb into history. One verb may report several things, such as a last
// play and the end of the game. Throw-in and end are only noted in the loop and handled after it,
// when all the verb's steps are stored.
std::string ResearchGame::apply(const game::RoundEvents& events, bool hosted) {
    // Every step was checked first, so the round refuses nothing; if it did, the game stands as it was.
    if (events.empty()) return "the round refused the move";
    bool thrownIn = false;
    bool over = false;
    for (const RoundEvent& event : events) {
        // Plays and passes leave due at its default, Play, so only the bidding and the answers set
        // it.
        Step step;
        step.seat = static_cast<int8_t>(event.seat);
        switch (event.kind) {
            case RoundEvent::Kind::Bid:
                step.kind = RoundMove::Kind::Bid;
                step.due = Decision::Bid;
                step.bid = static_cast<int8_t>(event.bid);
                step.hosted = hosted;
                break;
            case RoundEvent::Kind::Called:
            case RoundEvent::Kind::Robbed:
            case RoundEvent::Kind::Doubled:
            case RoundEvent::Kind::Shown:
                step.kind = RoundMove::Kind::Decide;
                step.due = decisionOf(event.kind);
                step.yes = event.yes;
                step.hosted = hosted;
                break;
            case RoundEvent::Kind::Played: {
                // The event carries type and value but the cards are read from the seat's played
                // cards, which the round has already updated.
                const std::vector<int>& played = round_.person(event.seat).playedCard.pokes;
                step.kind = RoundMove::Kind::Play;
                step.cards = maskOf(played);
                step.playSource = event.playSource;
                trick_ = {ActionSpace::countsOf(played), event.type, static_cast<int>(played.size()), event.value};
                // Taking off the played ranks spares a recount of the hand on every play. The
                // counts must match the round's hands, since the legal ids and the refusals are
                // read from them.
                handCounts_[event.seat] -= trick_.cards;
                break;
            }
            case RoundEvent::Kind::Passed:
                step.kind = RoundMove::Kind::Pass;
                step.passSource = event.passSource;
                break;
            case RoundEvent::Kind::LandlordSet:
                // The landlord takes the bottom cards.
                handCounts_[event.seat] = ActionSpace::countsOf(round_.hand(event.seat));
                // Skips the push below: taking the bottom cards follows from the answers already
                // stored, and a replay brings it about again by itself.
                continue;
            case RoundEvent::Kind::ThrownIn: thrownIn = true; continue;
            case RoundEvent::Kind::Over: over = true; continue;
            default: continue;
        }
        steps_.push_back(step);
    }
    // Goes up once per verb, however many events it reported, and runs on through a redeal, unlike
    // steps_, which starts again. Decisions in different deals of one game thus get different keys
    // in levelAction.
    ++decisionIndex_;
    chosen_.reset();
    // Asks the round instead of tracking passes. Once the trick is won the flag drops, and trick_
    // keeps an old value that must not be read without it.
    hasTrick_ = round_.phase() == game::Phase::Playing && round_.trick() != nullptr;
    if (thrownIn) {
        // The deal, its flags, first bidder and steps have to be saved before dealAndOpen
        // overwrites them, or the journal would lose the thrown deal.
        thrownIn_.push_back({round_.dealt(), flagsAtDeal_, firstBidder_, steps_});
        steps_.clear();
        dealAndOpen(false);
    }
    if (over) {
        // Keeps the plays in the order they were made, passes left out, together with the cards
        // still in hand. An unshuffled deck is built from both, and they stay until another game
        // ends.
        lastPlays_.clear();
        for (const Step& step : steps_) {
            if (step.kind == RoundMove::Kind::Play) lastPlays_.push_back(cardsOfMask(step.cards));
        }
        lastHands_ = round_.hands();
        hasLastGame_ = true;
    }
    return {};
}

// Chooses without moving: the round stays as it is and the whole move is stored in chosen_ for
// stepLegal. Asking again before a step replaces the stored choice.
int ResearchGame::levelAction(game::ComputerLevel level) {
    if (isOver()) return -1;
    const int seat = round_.seatToAct();
    const game::RoundRecord history = record();
    const game::SeatTurn turn{round_, history, seat, seed_, gameNumber_};
    // The standard level draws from the random seam and its bomb step reseeds from the clock: both are
    // the decision's own here, so the choice is the same however often it is asked.
    const uint64_t key = game::expert::mixKey({seed_, gameNumber_, decisionIndex_, kLevelSalt});
    // The shifts leave 31 bits for the stream and 30 for the clock, both non-negative. The
    // decision index in the key gives each decision of a game its own draws.
    Lrand48Random stream(static_cast<long>(key >> 33));
    const FixedClock clock(static_cast<int64_t>(key >> 34));
    const ScopedRandom useStream(stream);
    const ScopedClock useClock(clock);

    ChosenMove chosen;
    chosen.decisionIndex = decisionIndex_;
    if (level == game::ComputerLevel::Standard && seat == game::kHumanSeat) {
        // The standard computer logic at the human's seat is the table's hosting.
        chosen.move = *game::HostingSeat().move(turn, true);
        chosen.hosted = true;
    } else if (level == game::ComputerLevel::Standard) {
        chosen.move = *game::StandardSeat().move(turn, true);
    } else {
        const std::unique_ptr<game::SeatPlayer> player = game::computerSeat(static_cast<int>(level));
        // The player is built anew for this one decision, so it must be told the turn before it is
        // asked to move.
        player->turnBegins(turn);
        chosen.move = *player->move(turn, true);
        // A search's move is the seat's own, as any outside player's would be.
        const StepSource own = ownSource();
        chosen.move.playSource = own.play;
        chosen.move.passSource = own.pass;
    }
    switch (chosen.move.kind) {
        // A bid that does not top the score counts as dropping out: a 2 at score 2 becomes id 0.
        // Only the id is adjusted, the stored move stays as the level made it.
        case game::ComputerMove::Kind::Bid: chosen.id = chosen.move.bid > round_.score() ? chosen.move.bid : 0; break;
        case game::ComputerMove::Kind::Decide: chosen.id = chosen.move.yes ? kYesId : kNoId; break;
        case game::ComputerMove::Kind::Pass: chosen.id = kPassId; break;
        case game::ComputerMove::Kind::Play:
            // The id names ranks only, so two choices of suits share one. The exact cards survive
            // in chosen.move.
            chosen.id = ActionSpace::shared().idOf(game::master::rankMoveOf(chosen.move.cards));
            break;
    }
    const int id = chosen.id;
    chosen_ = std::move(chosen);
    return id;
}

// Unpacks the compact steps into the moves a replay takes. The masks of bids, answers and passes
// are 0 and give empty card lists. The hosted flag has no place in a move, which is why
// appendLines fetches it from the steps again.
game::RoundRecord ResearchGame::recordOf(const game::DealtRound& dealt, const game::DriverFlags& flags, int firstBidder,
                                         const std::vector<Step>& steps) const {
    std::vector<RoundMove> moves;
    moves.reserve(steps.size());
    for (const Step& step : steps) {
        RoundMove& move = moves.emplace_back();
        move.kind = step.kind;
        move.seat = step.seat;
        move.bid = step.bid;
        move.yes = step.yes;
        move.cards = cardsOfMask(step.cards);
        move.playSource = step.playSource;
        move.passSource = step.passSource;
    }
    return game::RoundRecord(dealt, rules_, flags, firstBidder, std::move(moves));
}

// Covers the current deal alone; deals thrown in earlier in the game are kept apart in thrownIn_.
game::RoundRecord ResearchGame::record() const { return recordOf(round_.dealt(), flagsAtDeal_, firstBidder_, steps_); }

game::expert::SeatView ResearchGame::view(int seat) const { return game::expert::seatView(round_, seat, record()); }

// Works backwards from the present: it fills the hidden hands to their known sizes, puts the
// played cards back to get the hands as dealt, and replays the history on that deal. This game's
// own deal stream is not drawn from.
std::optional<ResearchGame> ResearchGame::sampleHidden(int seat, uint64_t seed) const {
    const game::expert::SeatView seen = view(seat);
    const bool landlordKnown = round_.isLandlordDecided();
    const int landlord = round_.landlord();
    const std::array<int, 3>& bottom = round_.bottomCards();
    auto isBottom = [&](int code) { return std::find(bottom.begin(), bottom.end(), code) != bottom.end(); };

    // The hands as they stand: the seat's own and any face up as they are, the others from the unseen cards.
    std::array<std::vector<int>, game::kSeatCount> hands;
    std::array<bool, game::kSeatCount> known{};
    for (int s = 0; s < game::kSeatCount; ++s) {
        // A hand face up is as certain as the seat's own, so neither takes cards from the pool.
        known[s] = s == seat || !seen.openHands[s].empty();
        if (known[s]) hands[s] = round_.hand(s);
    }
    std::vector<int> pool;
    for (const int code : game::expert::unseenCards(seen)) {
        // The bottom cards were turned up for everyone: those still unplayed are in the landlord's hand.
        if (landlordKnown && !known[landlord] && isBottom(code)) {
            // These count towards the landlord's size below: with 20 cards and all three bottom
            // cards unplayed, 17 more come from the pool.
            hands[landlord].push_back(code);
        } else {
            pool.push_back(code);
        }
    }
    // Keyed by the caller's seed alone, so the same seed asked at the same point of the game gives
    // the same copy.
    game::expert::SplitMix64 random(game::expert::mixKey({seed, kSampleSalt}));
    game::expert::shuffle(pool, random);
    // Runs on through all the hands and then the bottom cards, so no card is handed out twice.
    std::size_t next = 0;
    for (int s = 0; s < game::kSeatCount; ++s) {
        if (known[s]) continue;
        const auto wanted = static_cast<std::size_t>(seen.cardCounts[s]);
        while (hands[s].size() < wanted && next < pool.size()) hands[s].push_back(pool[next++]);
    }
    // Once the landlord is known the bottom cards are public and stay as copied here; only the
    // hands are replaced.
    game::DealtRound dealt = round_.dealt();
    if (!landlordKnown) {
        // Before the landlord takes them, the bottom cards are as hidden as any other.
        for (int& code : dealt.bottom) code = next < pool.size() ? pool[next++] : -1;
    }
    // Each hand as dealt: what it holds and what it played, less the bottom cards the landlord took.
    for (const Step& step : steps_) {
        if (step.kind == RoundMove::Kind::Play) {
            for (const int code : cardsOfMask(step.cards)) hands[step.seat].push_back(code);
        }
    }
    // Must follow the loop above, because a bottom card may have been played already. A landlord
    // with 15 cards left after playing 5 goes to 20, and less the 3 bottom cards to the 17 dealt.
    if (landlordKnown) std::erase_if(hands[landlord], isBottom);
    for (int s = 0; s < game::kSeatCount; ++s) {
        sortDescending(hands[s]);
        dealt.hands[s] = hands[s];
    }

    ResearchGame copy = *this;
    // The stored move was chosen in the original game and may name cards that the seat does not
    // hold in the copy.
    copy.chosen_.reset();
    copy.round_ = game::Round();
    // The same moves replayed on the new deal: a copy the rules produced, with the same history.
    if (!replay(recordOf(dealt, flagsAtDeal_, firstBidder_, steps_), copy.round_).empty()) return std::nullopt;
    // The copied counts belong to the original hands. The trick needs no such care, as the same
    // plays were replayed.
    copy.countHands();
    return copy;
}

// Replays the deal into a round of its own and writes lines from the events of each verb, so this
// game's round is not touched.
void ResearchGame::appendLines(std::vector<std::string>& out, int number, const game::DealtRound& dealt,
                               const game::DriverFlags& flags, int firstBidder, const std::vector<Step>& steps) const {
    // The verbs of a replay: the deal, the opening of the bidding, then one per step.
    std::size_t verb = 0;
    game::Round replayed;
    replay(recordOf(dealt, flags, firstBidder, steps), replayed,
           [&](const game::Round& round, const game::RoundEvents& events) {
               // Verbs 0 and 1 are the deal and the opening, so verb 2 belongs to steps[0] and
               // verb 5 to steps[3]. The test for 2 also keeps the subtraction from wrapping below
               // zero.
               const bool hosted = verb >= 2 && steps[verb - 2].hosted;
               // Marks where this verb's lines begin. Without it the lines already in out would
               // lose another character on every verb.
               const std::size_t first = out.size();
               game::journal::appendEventLines(out, number, round, events, hosted);
               // As Python reads a file's lines: without their ends.
               for (std::size_t line = first; line < out.size(); ++line) out[line].pop_back();
               ++verb;
           });
}

// Rebuilt in full on each call, thrown deals first in the order they happened. All of them carry
// the same number, since they belong to one game.
std::vector<std::string> ResearchGame::journal(int number) const {
    std::vector<std::string> lines;
    for (const ThrownDeal& thrown : thrownIn_) {
        appendLines(lines, number, thrown.dealt, thrown.flagsAtDeal, thrown.firstBidder, thrown.steps);
    }
    appendLines(lines, number, round_.dealt(), flagsAtDeal_, firstBidder_, steps_);
    return lines;
}

}  // namespace tolvane::research

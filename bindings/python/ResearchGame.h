#pragma once
// One game for research: the round model itself, driven by action ids (or
// card lists), with the history a seat's view is read from, the levels'
// choices and copies of the game with the hidden cards dealt again.
//
// Design. The game is the table's Round and nothing else decides: a step is
// checked against the action space (so a refusal says why) and then made by
// the round's own verbs, so the rules, the multiple, the settlement and the
// journal are the game's. The history of the deal is kept as compact steps
// (a play is a bit per card code) so a step allocates nothing once warm; the
// RoundRecord a seat's view, a level, a journal or a redealt copy needs is
// built from it on demand.
//
// Randomness. Each game draws its deal, its first bidder and any deal dealt
// again after a throw-in from a stream of its own, keyed by the game's seed
// and its number (the resets so far); the levels are keyed as the duel keys
// them: the seed, the game number and the decision index, with a fixed
// clock, so a game and every choice in it are the same on every machine.
//
// Sources. A step names who made it, as the journal does: the human's seat
// (0) steps by the button and the computer seats by the computer unless told
// otherwise. The standard level's move at a seat is its whole move: when the
// id a level just chose is stepped, the level's own move is made (its cards,
// and an overruled play passes as the driver's rule), so a game of standard
// seats goes as the table's.
//
// Rejected: a copy of the round's fields for the module's own bookkeeping (a
// second set of rules to drift); a RoundRecord kept step by step (an
// allocation per play in the batch's inner loop).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ActionSpace.h"
#include "ComputerDriver.h"
#include "ComputerLevel.h"
#include "Round.h"
#include "RoundRecord.h"
#include "SeatView.h"
#include "base/Random.h"

namespace tolvane::research {

// Who made a step, as the journal names it ("button", "computer", "timeout", "hosting", and for a pass
// "hint" or "override").
struct StepSource {
    game::PlaySource play = game::PlaySource::Button;
    game::PassSource pass = game::PassSource::Button;
    bool playsToo = true;  // false for the names that only a pass carries
};
// The source of a journal name, if it is one.
std::optional<StepSource> sourceNamed(std::string_view name);

// A deal chosen by the caller instead of drawn: three hands of 17 and the three bottom cards, the first
// bidder (-1: drawn as a deal draws it), and whether the deck was shuffled (the journal's deal line says
// when it was not).
struct ChosenDeal {
    std::array<std::vector<int>, game::kSeatCount> hands;
    std::array<int, 3> bottom{};
    int firstBidder = -1;
    bool shuffled = true;
};

class ResearchGame {
public:
    ResearchGame(uint64_t seed, const game::RoundRules& rules);

    // Deals the next game (its number goes up by one). With no shuffle, a game after a finished one is
    // dealt from that game's cards as they were played, as the table deals its next round.
    void reset();
    // The same with the cards given; answers why they are no deal (nothing changes then), or empty.
    std::string reset(const ChosenDeal& deal);

    // ---- the state ----
    const game::Round& round() const { return round_; }
    bool isOver() const { return round_.isOver(); }
    // The seat to decide now, -1 once the game is over.
    int seatToAct() const { return isOver() ? -1 : round_.seatToAct(); }
    uint64_t seed() const { return seed_; }
    // Resets so far (1 for the first game).
    uint64_t gameNumber() const { return gameNumber_; }
    // Steps taken in this game.
    uint64_t decisionIndex() const { return decisionIndex_; }
    const game::RoundRules& rules() const { return rules_; }
    // The combination to beat, or null for a free lead (and outside play).
    const RankMove* trick() const { return hasTrick_ ? &trick_ : nullptr; }

    // ---- actions ----
    // Appends the ids legal now, ascending (none once over).
    void legalActions(std::vector<int32_t>& out) const;
    // Why id may not be stepped now, or empty when it may.
    std::string refusal(int id) const;
    // Makes the step of id (source null: the seat's own); answers the refusal when it is not legal, and
    // then nothing changes.
    std::string step(int id, const StepSource* source = nullptr);
    // The same for an id whose refusal() is empty (a batch checks every game's id before it steps any).
    std::string stepLegal(int id, const StepSource* source = nullptr);
    // The same with the cards of a play (empty: a pass), which need not be the lowest of their ranks.
    std::string stepCards(const std::vector<int>& cards, const StepSource* source = nullptr);
    // The id of the move a level makes now at the seat to act (-1 once over); stepping it makes that move.
    int levelAction(game::ComputerLevel level);

    // ---- what happened ----
    // The decision the n-th move of the current deal answered (a bid, a call, ..., a play or a pass).
    game::Decision decided(std::size_t move) const { return steps_[move].due; }
    // The current deal as the rules record it: what was dealt, the first bidder and every move.
    game::RoundRecord record() const;
    // What seat sees now.
    game::expert::SeatView view(int seat) const;
    // A copy of this game with every card seat has not seen dealt again at random (seeded by seed),
    // consistent with what it saw: the same history, the counts, the plays, the bottom cards in the
    // landlord's hand once shown, a hand face up as it is. Nothing only if the replay were refused, which a
    // deal consistent with the moves never is.
    std::optional<ResearchGame> sampleHidden(int seat, uint64_t seed) const;
    // The game's journal lines (without their newlines), numbered `number`: every deal of this game (a deal
    // thrown in, its redeal line, then the next) and its moves so far.
    std::vector<std::string> journal(int number) const;

private:
    // One step of the current deal, compactly: no allocation per step.
    struct Step {
        game::RoundMove::Kind kind = game::RoundMove::Kind::Pass;
        game::Decision due = game::Decision::Play;
        int8_t seat = 0;
        int8_t bid = 0;       // Bid: as recorded
        bool yes = false;     // Decide
        bool hosted = false;  // a bid or yes or no that hosting made for the human's seat
        game::PlaySource playSource = game::PlaySource::Computer;
        game::PassSource passSource = game::PassSource::Computer;
        uint64_t cards = 0;  // Play: a bit per card code
    };
    // A deal thrown in (all three said no to calling), kept for the journal.
    struct ThrownDeal {
        game::DealtRound dealt;
        game::DriverFlags flagsAtDeal;
        int firstBidder = 0;
        std::vector<Step> steps;
    };
    // A level's move for one decision, made whole when its id is stepped.
    struct ChosenMove {
        uint64_t decisionIndex = 0;
        int id = -1;
        game::ComputerMove move;
        bool hosted = false;
    };

    // Deals (shuffled, or unshuffled from the last game when the rules say so) and opens the bidding.
    void dealAndOpen(bool unshuffled);
    // Counts every hand's ranks again (after a deal or a replay); a play only takes its own counts off.
    void countHands();
    void beginDeal();
    std::string apply(const game::RoundEvents& events, bool hosted);
    StepSource ownSource() const;
    game::RoundRecord recordOf(const game::DealtRound& dealt, const game::DriverFlags& flags, int firstBidder,
                               const std::vector<Step>& steps) const;
    void appendLines(std::vector<std::string>& out, int number, const game::DealtRound& dealt,
                     const game::DriverFlags& flags, int firstBidder, const std::vector<Step>& steps) const;

    uint64_t seed_;
    game::RoundRules rules_;
    uint64_t gameNumber_ = 0;
    uint64_t decisionIndex_ = 0;
    Lrand48Random dealStream_;
    game::Round round_;
    game::DriverFlags flagsAtDeal_;
    int firstBidder_ = 0;
    std::vector<Step> steps_;
    std::vector<ThrownDeal> thrownIn_;
    RankMove trick_;
    bool hasTrick_ = false;
    // Each seat's hand by rank, kept with the round's hands: every step's legal ids and check read them.
    std::array<RankCounts, game::kSeatCount> handCounts_{};
    std::optional<ChosenMove> chosen_;
    // The last finished game's plays and hands left, for a deck dealt without shuffling.
    std::vector<std::vector<int>> lastPlays_;
    std::array<std::vector<int>, game::kSeatCount> lastHands_;
    bool hasLastGame_ = false;
    mutable std::vector<int> cards_;  // the cards of the play being stepped
};

}  // namespace tolvane::research

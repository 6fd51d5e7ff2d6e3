#pragma once
// The research module's fixed action space: every decision a seat can take,
// numbered once, so a learner sees the same id for the same choice in every
// game.
//
//   0..3   a bid of 0 (no bid), 1, 2 or 3 points (bidding by score)
//   4, 5   no and yes (calling, robbing, doubling, showing the hand)
//   6      a pass
//   7..    the plays, one id per rank pattern
//
// No rule reads a suit, so a play is its count of cards at each rank: every
// combination the classifier accepts in a hand of at most 20 cards, with every
// choice of attachments, is one id. The patterns come from the master's
// enumeration of every play of a hand (RankMoves, held to the classifier by
// its tests) over a hand holding the whole deck, sorted by type code, then
// the number of cards, then the ranking value, then the rank counts read as a
// number (the three's count the lowest digit). A play id names ranks; the
// cards played are the hand's lowest codes of each rank.
//
// Finding the legal plays must not walk the whole table (about 12 700 plays,
// most of them airplanes with their choices of attachments). The plays of one
// type and length that share their core (the single, pair, triple or four, or
// the run, that ranks the play) are consecutive, so the search asks for each
// type and length which cores the hand holds above the trick's value, by bit
// masks over the ranks, and only then checks the attachments of those cores.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "RankMoves.h"

namespace tolvane::research {

using game::master::RankCounts;
using game::master::RankMove;

// The ids of the decisions that are not plays.
constexpr int kBidIds = 4;  // ids 0..3 are the bids 0..3
constexpr int kNoId = 4;
constexpr int kYesId = 5;
constexpr int kPassId = 6;
constexpr int kFirstPlayId = 7;

class ActionSpace {
public:
    // The one table (built on first use; safe to share between threads once built).
    static const ActionSpace& shared();

    // Every id is below this.
    int size() const { return kFirstPlayId + static_cast<int>(plays_.size()); }
    bool isPlay(int id) const { return id >= kFirstPlayId && id < size(); }
    // The play of a play id (isPlay(id) must hold).
    const RankMove& play(int id) const { return plays_[static_cast<std::size_t>(id - kFirstPlayId)]; }

    // True when hand holds at least cards at every rank.
    static bool holds(RankCounts hand, RankCounts cards);
    // The rank counts of card codes (the master's rankCountsOf without its call per card: every step asks).
    static RankCounts countsOf(const std::vector<int>& cards);

    // Appends the ids of the plays hand holds that beat the trick (every play of hand when trick is null),
    // in ascending order. Allocates nothing once out has grown.
    void legalPlays(RankCounts hand, const RankMove* trick, std::vector<int32_t>& out) const;
    // True when hand holds the play of id and it beats the trick (any play on a free lead).
    bool isLegalPlay(RankCounts hand, const RankMove* trick, int id) const;

    // The id of the play these ranks make, or -1 when they make no combination.
    int idOf(const RankMove& move) const;
    // The cards of id a hand in descending order plays: its lowest codes of each rank, descending.
    void cardsOf(const std::vector<int>& hand, int id, std::vector<int>& out) const;

    // A reading of id for people: "bid 2", "yes", "pass", "pair 7 7", "triple with one 8 8 8 4".
    std::string describe(int id) const;

private:
    ActionSpace();

    // The plays of one type and card count, by the rank slot of their value.
    struct Group {
        int type = 0;
        int length = 0;
        int width = 0;  // cards of each rank in the core
        int ranks = 0;  // ranks in the core (a run's length; 1 otherwise)
        bool attached = false;
        // For each slot, the ids [first, end) whose value is that slot's rank, or first == end.
        std::array<int32_t, 15> first{};
        std::array<int32_t, 15> end{};
    };
    // One type and length's legal ids above minSlot (-1: all) into out.
    void groupPlays(const Group& group, const std::array<uint32_t, 5>& held, RankCounts hand, int minSlot,
                    std::vector<int32_t>& out) const;
    const Group* groupOf(int type, int length) const;

    std::vector<RankMove> plays_;
    std::vector<Group> groups_;
    // groups_ index by type code (0..14) and card count (0..20), -1 for none.
    std::array<std::array<int16_t, 21>, 15> groupIndex_{};
};

}  // namespace tolvane::research

#pragma once
// The exact endgame: with the hands known (one sampled deal), which side wins
// when both play perfectly from here. A minimax over the rank moves of the
// three hands, the landlord against the two farmers as one side, the first
// winning move cutting the rest, with a transposition table over the hands,
// the seat to act and the trick.
//
// Only winning counts, not points: the bombs still to come double the stake
// for both sides alike, and in the few cards an endgame holds whether the
// landlord gets out first is what matters. The solver spends at most a fixed
// number of nodes, so its cost is bounded and the same on every machine; a
// position it cannot finish within them is answered as unknown.
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "RankMoves.h"

namespace tolvane::game::master {

struct EndgamePosition {
    std::array<RankCounts, 3> hands{};
    int seatToAct = 0;
    int landlord = 0;
    int trickOwner = -1;  // -1: the seat to act leads freely
    RankMove trick;       // valid when trickOwner >= 0
};

class EndgameSolver {
public:
    // nodeBudget: positions the solver may expand over its life (each call spends from it).
    explicit EndgameSolver(int64_t nodeBudget) : nodesLeft_(nodeBudget) {}
    // True when the landlord's side wins with best play; empty when the budget ran out first.
    std::optional<bool> landlordWins(const EndgamePosition& position);
    // The position after the seat to act plays move (a pass when move.length is 0).
    static EndgamePosition after(const EndgamePosition& position, const RankMove& move);
    int64_t nodesLeft() const { return nodesLeft_; }

private:
    struct Key {
        std::array<RankCounts, 3> hands;
        uint32_t rest;  // seat to act, trick owner and the trick's type, length and value
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    // True when the side of the seat to act wins; throws nothing, stops expanding once out of nodes.
    bool sideToActWins(const EndgamePosition& position, int depth);

    int64_t nodesLeft_;
    bool outOfNodes_ = false;
    std::unordered_map<Key, bool, KeyHash> known_;
    std::vector<std::vector<RankMove>> movesAt_;  // one move list per depth, reused
};

}  // namespace tolvane::game::master

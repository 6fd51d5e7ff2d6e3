/*
 * Searches the rest of a round depth first for the side that wins. sideToActWins() answers for the
 * seat to act, builds each child with after() and reads the child's answer back from its own side;
 * landlordWins() turns the result into the landlord's. Solved positions and the node budget both
 * outlast a call, so later calls on one solver reuse earlier answers but have fewer nodes to
 * spend.
 */
#include "EndgameSolver.h"

#include <algorithm>

#include "Card.h"
#include "ExpertRandom.h"

namespace tolvane::game::master {

namespace {

constexpr int kSeats = 3;

int nextSeat(int seat) { return (seat + 1) % kSeats; }

bool sameSide(int a, int b, int landlord) { return (a == landlord) == (b == landlord); }

}  // namespace

std::size_t EndgameSolver::KeyHash::operator()(const Key& key) const {
    return static_cast<std::size_t>(expert::mixKey({key.hands[0], key.hands[1], key.hands[2], key.rest}));
}

EndgamePosition EndgameSolver::after(const EndgamePosition& position, const RankMove& move) {
    EndgamePosition next = position;
    const int seat = position.seatToAct;
    next.seatToAct = nextSeat(seat);
    // If seat 0 owns the trick and seats 1 and 2 pass, the second pass brings the turn back to
    // seat 0 with trickOwner -1.
    if (move.length == 0) {
        // Both others passed: the trick's owner leads freely.
        if (next.seatToAct == position.trickOwner) next.trickOwner = -1;
        return next;
    }
    next.hands[seat] -= move.cards;
    next.trickOwner = seat;
    next.trick = move;
    return next;
}

std::optional<bool> EndgameSolver::landlordWins(const EndgamePosition& position) {
    outOfNodes_ = false;
    const bool moverWins = sideToActWins(position, 0);
    if (outOfNodes_) return std::nullopt;
    return moverWins == (position.seatToAct == position.landlord);
}

bool EndgameSolver::sideToActWins(const EndgamePosition& position, int depth) {
    const int seat = position.seatToAct;
    const bool leads = position.trickOwner < 0;
    // The fields share one integer, so type must stay below 16, and length and value below 32, or
    // they overlap. Adding 1 to the owner stores a free lead as 0.
    Key key{position.hands, static_cast<uint32_t>(seat) | static_cast<uint32_t>(position.trickOwner + 1) << 2 |
                                static_cast<uint32_t>(position.landlord) << 18};
    // after() leaves the old trick in place on a free lead, so it is kept out of the key and equal
    // positions still match.
    if (!leads) {
        key.rest |= static_cast<uint32_t>(position.trick.type) << 4 |
                    static_cast<uint32_t>(position.trick.length) << 8 |
                    static_cast<uint32_t>(position.trick.value) << 13;
    }
    // Looking up first means a solved position costs no node.
    if (const auto found = known_.find(key); found != known_.end()) return found->second;
    if (outOfNodes_ || --nodesLeft_ < 0) {
        outOfNodes_ = true;
        return false;
    }

    if (movesAt_.size() <= static_cast<std::size_t>(depth)) movesAt_.resize(static_cast<std::size_t>(depth) + 1);
    std::vector<RankMove>& moves = movesAt_[static_cast<std::size_t>(depth)];
    moves.clear();
    rankMoves(position.hands[seat], leads ? nullptr : &position.trick, moves);
    bool wins = false;
    for (const RankMove& move : moves) {
        if (move.cards == position.hands[seat]) {
            wins = true;  // going out ends the round for this seat's side
            break;
        }
    }
    if (!wins) {
        // Longer plays first: shedding many cards is what usually wins, so the cut comes early.
        std::stable_sort(moves.begin(), moves.end(),
                         [](const RankMove& a, const RankMove& b) { return a.length > b.length; });
        const std::size_t count = moves.size();
        for (std::size_t i = 0; i < count && !wins && !outOfNodes_; ++i) {
            // The list is indexed afresh and the move copied because a deeper call may resize
            // movesAt_, which would leave the reference above dangling.
            const RankMove move = movesAt_[static_cast<std::size_t>(depth)][i];
            const EndgamePosition next = after(position, move);
            const bool nextWins = sideToActWins(next, depth + 1);
            // If the landlord moves and a farmer is next, the sides differ, so the move wins
            // exactly when the farmer's side loses.
            wins = sameSide(next.seatToAct, seat, position.landlord) == nextWins;
        }
        if (!leads && !wins && !outOfNodes_) {
            const EndgamePosition next = after(position, RankMove{});
            const bool nextWins = sideToActWins(next, depth + 1);
            wins = sameSide(next.seatToAct, seat, position.landlord) == nextWins;
        }
    }
    // Once nodes run out the result is only a placeholder, and storing it would mislead later
    // lookups.
    if (!outOfNodes_) known_.emplace(key, wins);
    return wins;
}

}  // namespace tolvane::game::master

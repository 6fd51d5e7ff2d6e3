#include "CandidatePlays.h"

#include <algorithm>
#include <array>
#include <functional>

#include "AIUtil.h"

namespace tolvane::game::expert {

namespace {

constexpr int kLowestRank = 3;
constexpr int kAce = 14;  // the highest rank a straight or a run may reach
constexpr int kTwo = 15;
constexpr int kBigJokerRank = 17;
constexpr int kShortestStraight = 5;
constexpr int kShortestPairRun = 3;
constexpr int kShortestTripleRun = 2;

// The hand's codes by rank value (3..17).
using ByRank = std::array<std::vector<int>, kBigJokerRank + 1>;

ByRank byRank(const std::vector<int>& hand) {
    ByRank ranks;
    for (const int code : hand) ranks[AIUtil::getPokeValue(code)].push_back(code);
    return ranks;
}

int countOf(const ByRank& ranks, int rank) { return static_cast<int>(ranks[rank].size()); }

// The first n codes of each rank in [low, low + length).
std::vector<int> run(const ByRank& ranks, int low, int length, int n) {
    std::vector<int> cards;
    for (int rank = low; rank < low + length; ++rank) {
        cards.insert(cards.end(), ranks[rank].begin(), ranks[rank].begin() + n);
    }
    return cards;
}

// The lowest `wanted` ranks outside [low, high] holding at least `width` cards, taking ranks that
// hold exactly `width` first (loose cards before breaking a pair or a triple); `width` codes of each.
std::vector<int> attachments(const ByRank& ranks, int low, int high, int width, int wanted) {
    std::vector<int> cards;
    int taken = 0;
    for (int extra = 0; extra < 4 && taken < wanted; ++extra) {
        for (int rank = kLowestRank; rank <= kBigJokerRank && taken < wanted; ++rank) {
            if (rank >= low && rank <= high) continue;
            if (countOf(ranks, rank) != width + extra) continue;
            if (width == 2 && rank > kTwo) continue;
            cards.insert(cards.end(), ranks[rank].begin(), ranks[rank].begin() + width);
            ++taken;
        }
    }
    if (taken < wanted) cards.clear();
    return cards;
}

class Collector {
public:
    void add(std::vector<int> cards) {
        if (cards.empty()) return;
        std::sort(cards.begin(), cards.end(), std::greater<>());
        if (std::find(plays_.begin(), plays_.end(), cards) == plays_.end()) plays_.push_back(std::move(cards));
    }
    // The core with an attachment; nothing when the attachment could not be found.
    void add(const std::vector<int>& core, const std::vector<int>& attached) {
        if (attached.empty()) return;
        std::vector<int> cards = core;
        cards.insert(cards.end(), attached.begin(), attached.end());
        add(std::move(cards));
    }
    std::vector<std::vector<int>> take() { return std::move(plays_); }

private:
    std::vector<std::vector<int>> plays_;
};

void addSameRank(const ByRank& ranks, Collector& plays) {
    for (int rank = kLowestRank; rank <= kBigJokerRank; ++rank) {
        const int count = countOf(ranks, rank);
        for (int n = 1; n <= count; ++n) plays.add(run(ranks, rank, 1, n));
        if (count >= 3) {
            const std::vector<int> three = run(ranks, rank, 1, 3);
            plays.add(three, attachments(ranks, rank, rank, 1, 1));
            plays.add(three, attachments(ranks, rank, rank, 2, 1));
        }
        if (count == 4) plays.add(ranks[rank], attachments(ranks, rank, rank, 1, 2));
    }
    if (countOf(ranks, 16) == 1 && countOf(ranks, kBigJokerRank) == 1) {
        plays.add({ranks[kBigJokerRank][0], ranks[16][0]});
    }
}

// Every window of consecutive ranks up to the ace holding `width` cards each, `shortest` long or more.
void addRuns(const ByRank& ranks, int width, int shortest, Collector& plays) {
    for (int low = kLowestRank; low <= kAce; ++low) {
        for (int high = low; high <= kAce && countOf(ranks, high) >= width; ++high) {
            const int length = high - low + 1;
            if (length < shortest) continue;
            const std::vector<int> cards = run(ranks, low, length, width);
            plays.add(cards);
            if (width == 3) {
                plays.add(cards, attachments(ranks, low, high, 1, length));
                plays.add(cards, attachments(ranks, low, high, 2, length));
            }
        }
    }
}

}  // namespace

std::vector<std::vector<int>> candidatePlays(const std::vector<int>& hand) {
    const ByRank ranks = byRank(hand);
    Collector plays;
    addSameRank(ranks, plays);
    addRuns(ranks, 1, kShortestStraight, plays);
    addRuns(ranks, 2, kShortestPairRun, plays);
    addRuns(ranks, 3, kShortestTripleRun, plays);
    return plays.take();
}

std::vector<std::vector<int>> candidateMoves(const SeatView& view, const game::Round& legalIn) {
    std::vector<std::vector<int>> moves;
    for (std::vector<int>& cards : candidatePlays(view.hand)) {
        if (legalIn.isLegalPlay(view.seat, cards)) moves.push_back(std::move(cards));
    }
    if (view.trickOwner >= 0) moves.emplace_back();
    return moves;
}

game::ComputerMove asMove(const std::vector<int>& cards) {
    game::ComputerMove move;
    move.kind = cards.empty() ? game::ComputerMove::Kind::Pass : game::ComputerMove::Kind::Play;
    move.cards = cards;
    return move;
}

}  // namespace tolvane::game::expert

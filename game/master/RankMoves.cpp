#include "RankMoves.h"

#include <algorithm>
#include <array>
#include <functional>

#include "AIUtil.h"
#include "Card.h"

namespace tolvane::game::master {

namespace {

constexpr int kAceSlot = 11;  // no straight or run goes above the ace
constexpr int kRankOfSlotZero = 3;

int slotOf(int code) { return AIUtil::getPokeValue(code) - kRankOfSlotZero; }
int rankOf(int slot) { return slot + kRankOfSlotZero; }

RankCounts times(int slot, int n) { return RankCounts(n) << (4 * slot); }

// The plays of a hand, by shape.
class MoveList {
public:
    MoveList(RankCounts hand, const RankMove* target, std::vector<RankMove>& out)
        : hand_(hand), target_(target), out_(out) {
        for (int slot = 0; slot < kRankSlots; ++slot) counts_[slot] = countAt(hand, slot);
    }

    void all() {
        if (wants(TYPE_SINGLE)) same(1, TYPE_SINGLE);
        if (wants(TYPE_DOUBLE)) same(2, TYPE_DOUBLE);
        if (wants(TYPE_THREE)) same(3, TYPE_THREE);
        if (wants(TYPE_THREE_1)) withAttachments(3, 1, 1, TYPE_THREE_1);
        if (wants(TYPE_THREE_2)) withAttachments(3, 2, 1, TYPE_THREE_2);
        if (wants(TYPE_FOUR_2)) withAttachments(4, 1, 2, TYPE_FOUR_2);
        if (wants(TYPE_SHUNZI)) runs(1, 5, 0, TYPE_SHUNZI);
        if (wants(TYPE_DOUBLELINE)) runs(2, 3, 0, TYPE_DOUBLELINE);
        if (wants(TYPE_THREELINE)) runs(3, 2, 0, TYPE_THREELINE);
        if (wants(TYPE_PLANE)) runs(3, 2, 1, TYPE_PLANE);
        if (wants(TYPE_PLANE_2)) runs(3, 2, 2, TYPE_PLANE_2);
        same(4, TYPE_BOMB);  // bombs answer anything but a higher bomb or the rocket
        if (counts_[kSmallJokerSlot] == 1 && counts_[kBigJokerSlot] == 1) {
            add({oneAt(kSmallJokerSlot) | oneAt(kBigJokerSlot), TYPE_ROCKET, 2, 0});
        }
    }

private:
    // A type worth generating: any on a free lead, else the target's own (bombs and the rocket always are).
    bool wants(int type) const { return target_ == nullptr || target_->type == type; }

    void add(const RankMove& move) {
        if (target_ == nullptr || beats(move, *target_)) out_.push_back(move);
    }

    // n cards of one rank: singles, pairs (never the jokers), triples, bombs (a rank's four).
    void same(int n, int type) {
        const int last = n == 1 ? kBigJokerSlot : kTwoSlot;
        for (int slot = 0; slot <= last; ++slot) {
            if (counts_[slot] >= n) add({times(slot, n), type, n, rankOf(slot)});
        }
    }

    // A core of `coreWidth` cards of one rank with `wanted` attachments of `width` cards each, from
    // distinct other ranks (a pair never of jokers).
    void withAttachments(int coreWidth, int width, int wanted, int type) {
        for (int slot = 0; slot <= kTwoSlot; ++slot) {
            if (counts_[slot] < coreWidth) continue;
            const RankMove core{times(slot, coreWidth), type, coreWidth + width * wanted, rankOf(slot)};
            attach(core, slot, slot, width, wanted, 0);
        }
    }

    // Every way of adding `wanted` attachments of `width` cards from distinct ranks outside
    // [low, high], from slot `from` up.
    void attach(RankMove move, int low, int high, int width, int wanted, int from) {
        if (wanted == 0) {
            add(move);
            return;
        }
        const int last = width == 2 ? kTwoSlot : kBigJokerSlot;
        for (int slot = from; slot <= last; ++slot) {
            if (slot >= low && slot <= high) continue;
            if (counts_[slot] < width) continue;
            RankMove next = move;
            next.cards += times(slot, width);
            attach(next, low, high, width, wanted - 1, slot + 1);
        }
    }

    // Runs of consecutive ranks up to the ace, `width` cards each, at least `shortest` long; for planes
    // each triple takes one attachment of `attachedWidth` cards.
    void runs(int width, int shortest, int attachedWidth, int type) {
        for (int low = 0; low <= kAceSlot; ++low) {
            RankCounts cards = 0;
            for (int high = low; high <= kAceSlot && counts_[high] >= width; ++high) {
                cards += times(high, width);
                const int length = high - low + 1;
                if (length < shortest) continue;
                const int total = length * (width + attachedWidth);
                if (total > kMaxPlayCards) break;
                const RankMove run{cards, type, total, rankOf(high)};
                if (attachedWidth == 0) {
                    add(run);
                } else {
                    attach(run, low, high, attachedWidth, length, 0);
                }
            }
        }
    }

    static constexpr int kMaxPlayCards = 20;  // a hand holds at most 20 cards

    RankCounts hand_;
    const RankMove* target_;
    std::vector<RankMove>& out_;
    std::array<int, kRankSlots> counts_{};
};

}  // namespace

RankCounts rankCountsOf(const std::vector<int>& codes) {
    RankCounts cards = 0;
    for (const int code : codes) cards += oneAt(slotOf(code));
    return cards;
}

int cardCount(RankCounts cards) {
    int n = 0;
    for (int slot = 0; slot < kRankSlots; ++slot) n += countAt(cards, slot);
    return n;
}

bool beats(const RankMove& move, const RankMove& target) {
    if (move.type != target.type) {
        if (move.type == TYPE_ROCKET) return true;
        if (target.type == TYPE_ROCKET) return false;
        return move.type == TYPE_BOMB;
    }
    return move.length == target.length && move.value > target.value;
}

void rankMoves(RankCounts hand, const RankMove* target, std::vector<RankMove>& out) {
    MoveList(hand, target, out).all();
}

RankMove rankMoveOf(const std::vector<int>& codes) {
    std::vector<int> sorted = codes;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    const int type = AIUtil::getPokeType(sorted.begin(), sorted.end());
    return {rankCountsOf(sorted), type, static_cast<int>(sorted.size()), AIUtil::getPokeTypeValue(sorted, type)};
}

std::vector<int> codesFor(const std::vector<int>& hand, RankCounts cards) {
    std::vector<int> codes;
    std::array<int, kRankSlots> left{};
    for (int slot = 0; slot < kRankSlots; ++slot) left[slot] = countAt(cards, slot);
    for (const int code : hand) {
        int& wanted = left[slotOf(code)];
        if (wanted > 0) {
            codes.push_back(code);
            --wanted;
        }
    }
    return codes;
}

}  // namespace tolvane::game::master

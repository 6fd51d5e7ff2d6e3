#include "ActionSpace.h"

#include <algorithm>
#include <bit>
#include <tuple>

#include "Card.h"

namespace tolvane::research {

namespace {

using game::master::countAt;
using game::master::kBigJokerSlot;
using game::master::kRankSlots;
using game::master::kSmallJokerSlot;

constexpr int kLowestRank = 3;  // the rank value of slot 0
constexpr int kMaxPlayCards = 20;

// The high bit of each of the 15 four-bit counts.
constexpr RankCounts kCountHighBits = 0x888888888888888ULL;

int slotOfCode(int code) { return code < game::SMALL_JOKER ? code / 4 : kSmallJokerSlot + (code - game::SMALL_JOKER); }

// The slot a play is filed under in its group: its value's (the rocket, valued 0, under the big joker).
int slotOfPlay(const RankMove& play) {
    return play.type == game::TYPE_ROCKET ? kBigJokerSlot : play.value - kLowestRank;
}

// The core's shape of a type: cards of each rank, ranks in the run, whether attachments follow.
struct Shape {
    int width = 1;
    int ranks = 1;
    bool attached = false;
};

Shape shapeOf(int type, int length) {
    switch (type) {
        case game::TYPE_SINGLE: return {1, 1, false};
        case game::TYPE_DOUBLE: return {2, 1, false};
        case game::TYPE_THREE: return {3, 1, false};
        case game::TYPE_THREE_1:
        case game::TYPE_THREE_2: return {3, 1, true};
        case game::TYPE_SHUNZI: return {1, length, false};
        case game::TYPE_DOUBLELINE: return {2, length / 2, false};
        case game::TYPE_THREELINE: return {3, length / 3, false};
        case game::TYPE_PLANE: return {3, length / 4, true};
        case game::TYPE_PLANE_2: return {3, length / 5, true};
        case game::TYPE_FOUR_2: return {4, 1, true};
        case game::TYPE_BOMB: return {4, 1, false};
        case game::TYPE_ROCKET: return {1, 2, false};  // the two joker slots as a run of two
        default: return {};
    }
}

const char* typeName(int type) {
    switch (type) {
        case game::TYPE_SINGLE: return "single";
        case game::TYPE_DOUBLE: return "pair";
        case game::TYPE_THREE: return "triple";
        case game::TYPE_THREE_1: return "triple with one";
        case game::TYPE_SHUNZI: return "straight";
        case game::TYPE_DOUBLELINE: return "chain of pairs";
        case game::TYPE_THREELINE: return "chain of triples";
        case game::TYPE_PLANE: return "airplane with singles";
        case game::TYPE_FOUR_2: return "four with two";
        case game::TYPE_BOMB: return "bomb";
        case game::TYPE_ROCKET: return "rocket";
        case game::TYPE_THREE_2: return "triple with a pair";
        case game::TYPE_PLANE_2: return "airplane with pairs";
        default: return "no combination";
    }
}

const char* slotName(int slot) {
    static constexpr const char* kNames[kRankSlots] = {"3", "4", "5", "6", "7", "8",  "9", "10",
                                                       "J", "Q", "K", "A", "2", "SJ", "BJ"};
    return kNames[slot];
}

}  // namespace

bool ActionSpace::holds(RankCounts hand, RankCounts cards) {
    // A count is at most 4, so with its high bit set the subtraction never borrows from the next count,
    // and the bit survives exactly where hand has enough.
    return (((hand | kCountHighBits) - cards) & kCountHighBits) == kCountHighBits;
}

RankCounts ActionSpace::countsOf(const std::vector<int>& cards) {
    RankCounts counts = 0;
    for (const int code : cards) counts += RankCounts{1} << (4 * slotOfCode(code));
    return counts;
}

const ActionSpace& ActionSpace::shared() {
    static const ActionSpace space;
    return space;
}

ActionSpace::ActionSpace() {
    RankCounts deck = 0;
    for (int slot = 0; slot < kRankSlots; ++slot) deck += RankCounts(slot < kSmallJokerSlot ? 4 : 1) << (4 * slot);
    game::master::rankMoves(deck, nullptr, plays_);
    std::erase_if(plays_, [](const RankMove& play) { return play.length > kMaxPlayCards; });
    std::sort(plays_.begin(), plays_.end(), [](const RankMove& a, const RankMove& b) {
        return std::tie(a.type, a.length, a.value, a.cards) < std::tie(b.type, b.length, b.value, b.cards);
    });

    for (auto& row : groupIndex_) row.fill(-1);
    for (std::size_t i = 0; i < plays_.size(); ++i) {
        const RankMove& play = plays_[i];
        const auto id = static_cast<int32_t>(kFirstPlayId + i);
        if (groups_.empty() || groups_.back().type != play.type || groups_.back().length != play.length) {
            const Shape shape = shapeOf(play.type, play.length);
            Group group;
            group.type = play.type;
            group.length = play.length;
            group.width = shape.width;
            group.ranks = shape.ranks;
            group.attached = shape.attached;
            groupIndex_[play.type][play.length] = static_cast<int16_t>(groups_.size());
            groups_.push_back(group);
        }
        Group& group = groups_.back();
        const int slot = slotOfPlay(play);
        if (group.first[slot] == group.end[slot]) group.first[slot] = id;
        group.end[slot] = id + 1;
    }
}

const ActionSpace::Group* ActionSpace::groupOf(int type, int length) const {
    if (type < 0 || type >= static_cast<int>(groupIndex_.size()) || length < 0 || length > kMaxPlayCards)
        return nullptr;
    const int index = groupIndex_[type][length];
    return index < 0 ? nullptr : &groups_[static_cast<std::size_t>(index)];
}

void ActionSpace::groupPlays(const Group& group, const std::array<uint32_t, 5>& held, RankCounts hand, int minSlot,
                             std::vector<int32_t>& out) const {
    // A bit for every slot where a core of the group ends (its highest rank) that the hand holds.
    uint32_t ends = held[group.width];
    for (int i = 1; i < group.ranks; ++i) ends &= held[group.width] << i;
    if (minSlot >= 0) ends &= ~((2u << minSlot) - 1);
    while (ends != 0) {
        const int slot = std::countr_zero(ends);
        ends &= ends - 1;
        if (!group.attached) {
            // A core without attachments is one play (first == end when no such run exists, as above the ace).
            if (group.first[slot] != group.end[slot]) out.push_back(group.first[slot]);
            continue;
        }
        for (int32_t id = group.first[slot]; id < group.end[slot]; ++id) {
            if (holds(hand, play(id).cards)) out.push_back(id);
        }
    }
}

void ActionSpace::legalPlays(RankCounts hand, const RankMove* trick, std::vector<int32_t>& out) const {
    // held[n]: a bit for each slot where the hand has n cards or more.
    std::array<uint32_t, 5> held{};
    for (int slot = 0; slot < kRankSlots; ++slot) {
        const int count = countAt(hand, slot);
        for (int n = 1; n <= 4; ++n) held[n] |= static_cast<uint32_t>(count >= n) << slot;
    }
    if (trick == nullptr) {
        for (const Group& group : groups_) groupPlays(group, held, hand, -1, out);
        return;
    }
    if (trick->type == game::TYPE_ROCKET) return;
    const Group* same = trick->type == game::TYPE_BOMB ? nullptr : groupOf(trick->type, trick->length);
    const Group* bombs = groupOf(game::TYPE_BOMB, 4);
    const Group* rocket = groupOf(game::TYPE_ROCKET, 2);
    const int bombFloor = trick->type == game::TYPE_BOMB ? trick->value - kLowestRank : -1;
    // In ascending ids: the trick's own group sits before the bombs unless its type code is above theirs.
    const bool sameFirst = trick->type < game::TYPE_BOMB;
    if (same && sameFirst) groupPlays(*same, held, hand, trick->value - kLowestRank, out);
    groupPlays(*bombs, held, hand, bombFloor, out);
    groupPlays(*rocket, held, hand, -1, out);
    if (same && !sameFirst) groupPlays(*same, held, hand, trick->value - kLowestRank, out);
}

bool ActionSpace::isLegalPlay(RankCounts hand, const RankMove* trick, int id) const {
    if (!isPlay(id)) return false;
    const RankMove& candidate = play(id);
    return holds(hand, candidate.cards) && (trick == nullptr || game::master::beats(candidate, *trick));
}

int ActionSpace::idOf(const RankMove& move) const {
    const Group* group = groupOf(move.type, move.length);
    if (group == nullptr) return -1;
    const int slot = slotOfPlay(move);
    if (slot < 0 || slot >= kRankSlots) return -1;
    for (int32_t id = group->first[slot]; id < group->end[slot]; ++id) {
        if (play(id).cards == move.cards) return id;
    }
    return -1;
}

void ActionSpace::cardsOf(const std::vector<int>& hand, int id, std::vector<int>& out) const {
    out.clear();
    std::array<int, kRankSlots> wanted{};
    for (int slot = 0; slot < kRankSlots; ++slot) wanted[slot] = countAt(play(id).cards, slot);
    // The hand is descending, so its lowest codes of a rank are the last ones.
    for (auto code = hand.rbegin(); code != hand.rend(); ++code) {
        int& left = wanted[slotOfCode(*code)];
        if (left > 0) {
            out.push_back(*code);
            --left;
        }
    }
    std::reverse(out.begin(), out.end());
}

std::string ActionSpace::describe(int id) const {
    if (id >= 0 && id < kBidIds) return "bid " + std::to_string(id);
    if (id == kNoId) return "no";
    if (id == kYesId) return "yes";
    if (id == kPassId) return "pass";
    if (!isPlay(id)) return "no action";
    const RankMove& shown = play(id);
    std::string text = typeName(shown.type);
    for (int slot = kRankSlots - 1; slot >= 0; --slot) {
        for (int n = 0; n < countAt(shown.cards, slot); ++n) text += std::string(" ") + slotName(slot);
    }
    return text;
}

}  // namespace tolvane::research

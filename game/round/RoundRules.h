#pragma once
// The rules a round is played by. Each choice defaults to the table's own
// game (bids of 1 to 3 points, no doubling, no shown hand, a shuffled deck),
// so a player who changes nothing plays exactly that game:
//   - bidding by score (叫分) or by calling and robbing the landlord (叫地主 / 抢地主);
//   - doubling (加倍): each seat may double its stake once the landlord is known;
//   - show cards (明牌): the landlord may play with its hand face up, for a doubled multiple;
//   - no shuffle (不洗牌): the next deck is the last round's cards as they were played.
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::game {

struct RoundRules {
    enum class Bidding { Score, Rob };
    Bidding bidding = Bidding::Score;
    bool doubling = false;
    bool showCards = false;
    bool noShuffle = false;

    bool isDefault() const { return *this == RoundRules{}; }
    bool operator==(const RoundRules&) const = default;
};

// The rules named by a comma-separated list of "rob", "double", "show" and "noshuffle" (the command
// line's names; an empty list is the default game), or nothing with the first unknown name in *bad.
std::optional<RoundRules> rulesFromList(std::string_view list, std::string* bad = nullptr);
// The list that names rules ("" for the default game).
std::string rulesList(const RoundRules& rules);

}  // namespace tolvane::game

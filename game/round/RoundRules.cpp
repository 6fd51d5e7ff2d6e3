/*
 * Translates between RoundRules and its comma-separated names, one function for each direction, so
 * that a list written by rulesList() reads back as equal rules.
 */
#include "RoundRules.h"

namespace tolvane::game {

std::optional<RoundRules> rulesFromList(std::string_view list, std::string* bad) {
    RoundRules rules;
    // The loop ends on an empty rest, so "rob," is accepted, while "rob,,show" fails on the empty
    // name.
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name == "rob") {
            rules.bidding = RoundRules::Bidding::Rob;
        } else if (name == "double") {
            rules.doubling = true;
        } else if (name == "show") {
            rules.showCards = true;
        } else if (name == "noshuffle") {
            rules.noShuffle = true;
        } else {
            if (bad) *bad = std::string(name);
            return std::nullopt;
        }
        // Without this stop npos + 1 would wrap to 0, nothing would be removed and the loop would
        // not end.
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return rules;
}

// The order is fixed: "show,rob" read and written again comes out as "rob,show".
std::string rulesList(const RoundRules& rules) {
    std::string list;
    auto add = [&list](const char* name) { list += (list.empty() ? "" : ",") + std::string(name); };
    if (rules.bidding == RoundRules::Bidding::Rob) add("rob");
    if (rules.doubling) add("double");
    if (rules.showCards) add("show");
    if (rules.noShuffle) add("noshuffle");
    return list;
}

}  // namespace tolvane::game

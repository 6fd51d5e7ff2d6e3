#pragma once
// Three seats linked as at the deal, each on its own hand, for tests of the
// seat decisions. Only what a decision reads is set: positions, hands, links
// and the played cards.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Card.h"
#include "Person.h"
#include "RulesTestCards.h"

using namespace tolvane::game;

namespace rulestest {

inline std::vector<int> descending(std::vector<int> codes) {
    std::sort(codes.begin(), codes.end(), std::greater<>());
    return codes;
}

struct Table {
    std::array<std::vector<int>, 3> hands;
    std::array<Person, 3> persons;

    Table(const std::string& hand0, const std::string& hand1, const std::string& hand2)
        : hands{cards(hand0), cards(hand1), cards(hand2)} {
        for (int seat = 0; seat < 3; ++seat) {
            persons[seat].position = seat;
            persons[seat].pokers = &hands[seat];
            persons[seat].playedCard.owner = seat;
            persons[seat].downPerson = &persons[(seat + 1) % 3];
            persons[seat].upPerson = &persons[(seat + 2) % 3];
        }
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Puts `ranks` on the table as `owner`'s play; null for "-" (a free lead).
    const Card* play(int owner, const std::string& played) {
        if (played == "-") return nullptr;
        persons[owner].playedCard.pokes = cards(played);
        return &persons[owner].playedCard;
    }

    // The decision of `seat`, written as ranks ("-" for a pass); its group count goes to lastGroups.
    std::string decide(int seat, const Card* lastCard, int landlord) {
        const ComputerDecision decision = persons[seat].chupaiAI(lastCard, landlord, persons.data());
        lastGroups = decision.groups;
        return decision.play ? ranks(descending(decision.play->pokes)) : "-";
    }
    int lastGroups = -1;  // the group count the latest decide() reported
};

}  // namespace rulestest

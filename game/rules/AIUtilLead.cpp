// The computer's lead and follow over the hand analysis. The public functions
// sort a copy of the hand only when it is out of order and return vectors;
// Person::chupaiAI calls the SmallCards forms of ComputerPlay.h directly.
#include "AIUtil.h"
#include "AnalysisReads.h"
#include "BeatingSearch.h"
#include "ComputerPlay.h"
#include "FlatAnalysis.h"
#include "Person.h"

namespace tolvane::game {

namespace rules {

namespace {

SmallCards whole(const GroupSlice& group) { return SmallCards(group.begin(), group.end()); }

// The cards of `group` followed by the first card of each of the first `count` groups of `extras`.
SmallCards withFirstCards(const GroupSlice& group, const SliceList& extras, std::size_t count) {
    SmallCards cards = whole(group);
    for (std::size_t i = 0; i < count; ++i) cards.push_back(extras[i].front());
    return cards;
}

// A triple with the lowest pair, else the lowest single, else alone.
SmallCards tripleWithLowestAttachment(const FlatAnalysis& analysis, const GroupSlice& three) {
    SmallCards cards = whole(three);
    if (!analysis.doubles.empty()) {
        cards.append(analysis.doubles.front().begin(), analysis.doubles.front().end());
    } else if (!analysis.singles.empty()) {
        cards.push_back(analysis.singles.front().front());
    }
    return cards;
}

// The cards of the chosen lead group with the attachments it takes, not yet in order.
SmallCards leadCards(const FlatAnalysis& analysis, const LeadChoice& choice, const SortedHand& hand) {
    const auto index = static_cast<std::size_t>(choice.index);
    switch (choice.type) {
        case TYPE_THREELINE: {
            const GroupSlice& run = analysis.threeLines[index];
            const std::size_t triples = run.size() / 3;
            // A computer lead only ever makes a plane with singles, never with pairs.
            return analysis.singles.size() > triples ? withFirstCards(run, analysis.singles, triples) : whole(run);
        }
        case TYPE_DOUBLELINE: return whole(analysis.doubleLines[index]);
        case TYPE_SHUNZI: return whole(analysis.shunzis[index]);
        case TYPE_THREE: return tripleWithLowestAttachment(analysis, analysis.threes[index]);
        case TYPE_DOUBLE: return whole(analysis.doubles[index]);
        case TYPE_SINGLE: return whole(analysis.singles[index]);
        default:
            // Nothing but bombs (or a watched opponent and no single): the lowest bomb, else the top card.
            if (!analysis.bombs.empty()) return whole(analysis.bombs.front());
            return SmallCards(hand.begin(), hand.begin() + 1);
    }
}

int cardsHeld(const Person& person) { return person.pokers ? static_cast<int>(person.pokers->size()) : 0; }

}  // namespace

SmallCards computerLead(const SortedHand& hand, const Person* up, const Person* down, int dzPerson) {
    if (hand.cards().empty()) return {};
    FlatAnalysis analysis;
    analysis.decompose(hand.begin(), hand.end(), FlatAnalysis::allSequences());
    SmallCards cards = leadCards(analysis, chooseLead(analysis, up, down, dzPerson), hand);
    sortDescending(cards.begin(), cards.end());
    return cards;
}

ComputerChoice computerFollow(const Card* lastCard, const SortedHand& hand, const Person* up, const Person* down,
                              int dzPerson, const Person* persons) {
    FlatAnalysis analysis;
    analysis.decompose(hand.begin(), hand.end(), FlatAnalysis::allSequences());
    const int groups = analysis.remainCount();

    const Target target = Target::of(*lastCard);
    const int self = down->upPerson->position;
    const int owner = lastCard->owner;
    const int ownerCards = cardsHeld(persons[owner]);
    // A seat answering its own play (never reached at the table, where the trick
    // resets first) gets no willingness to bomb.
    int willingness = 0;
    if (groups == 1) {
        willingness = 100;
    } else if (self == dzPerson || owner == dzPerson) {
        // The more cards the opponent still holds, the readier the seat is to bomb.
        willingness = ownerCards >= 3 ? ownerCards * 100 / 17 : 100;
    } else if (owner == down->position) {
        // The partner's play survived the landlord: only a hand close to going out answers it.
        if (groups > 3) return {{}, groups};
        willingness = 100;
    } else if (owner == up->position) {
        // The landlord acts next: top a partner's low card, but not a queen or higher.
        if (target.value >= RANK_QUEEN) return {{}, groups};
        willingness = ownerCards >= 5 ? 100 - ownerCards * 100 / 17 : 0;
        const std::vector<int>& landlordCards = *persons[dzPerson].pokers;
        const SortedHand landlordHand(landlordCards.begin(), landlordCards.end());
        FlatAnalysis landlord;
        landlord.decompose(landlordHand.begin(), landlordHand.end(), FlatAnalysis::allSequences());
        if (landlord.remainCount() == 1) {
            if (!landlord.lastCardTypeEq(target.type)) return {{}, groups};
            willingness = 100;
        }
    }
    // The weighted search analyses the hand in full, exactly as above: it reads this analysis.
    return {weightedFollow(target, analysis, willingness), groups};
}

ComputerChoice computerChoice(const Person& self, const Card* lastCard, int dzPerson, const Person* persons) {
    const std::vector<int>& cards = *self.pokers;
    const SortedHand sorted(cards.begin(), cards.end());
    if (lastCard != nullptr) return computerFollow(lastCard, sorted, self.upPerson, self.downPerson, dzPerson, persons);
    return {computerLead(sorted, self.upPerson, self.downPerson, dzPerson), 0};
}

}  // namespace rules

std::vector<int> AIUtil::outCardByItsself(Iter first, Iter last, const Person* up, const Person* down, int dzPerson) {
    const rules::SortedHand hand(first, last);
    return rules::computerLead(hand, up, down, dzPerson).toVector();
}

std::vector<int> AIUtil::findTheRightCard(const Card* lastCard, Iter first, Iter last, const Person* up,
                                          const Person* down, int dzPerson, const Person* persons) {
    const rules::SortedHand hand(first, last);
    return rules::computerFollow(lastCard, hand, up, down, dzPerson, persons).cards.toVector();
}

}  // namespace tolvane::game

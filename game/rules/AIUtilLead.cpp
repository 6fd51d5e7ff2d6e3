#include "AIUtil.h"
#include "Person.h"

namespace {

// The cards of `group` followed by the first card of each of the first `count` groups of `extras`.
std::vector<int> withFirstCards(const AnalyzePoke::Group& group, const AnalyzePoke::GroupList& extras,
                                std::size_t count) {
    std::vector<int> cards = group;
    for (std::size_t i = 0; i < count; ++i) cards.push_back(extras[i].front());
    return cards;
}

// A triple with the lowest pair, else the lowest single, else alone.
std::vector<int> tripleWithLowestAttachment(const AnalyzePoke& analysis, const AnalyzePoke::Group& three) {
    std::vector<int> cards = three;
    if (!analysis.doubles.empty()) {
        cards.insert(cards.end(), analysis.doubles.front().begin(), analysis.doubles.front().end());
    } else if (!analysis.singles.empty()) {
        cards.push_back(analysis.singles.front().front());
    }
    return cards;
}

int cardsHeld(const Person& person) { return person.pokers ? static_cast<int>(person.pokers->size()) : 0; }

}  // namespace

std::vector<int> AIUtil::outCardByItsself(Iter first, Iter last, const Person* up, const Person* down,
                                          int dzPerson) {
    std::vector<int> hand(first, last);
    if (hand.empty()) return {};
    AnalyzePoke analysis;
    analysis.setPokes(&hand);
    const std::vector<int> choice = analysis.getMinType(up, down, dzPerson);
    const auto index = static_cast<std::size_t>(choice[1]);

    std::vector<int> cards;
    switch (choice[0]) {
        case TYPE_THREELINE: {
            const AnalyzePoke::Group& run = analysis.threeLines[index];
            const std::size_t triples = run.size() / 3;
            // A computer lead only ever makes a plane with singles, never with pairs.
            cards = analysis.singles.size() > triples ? withFirstCards(run, analysis.singles, triples) : run;
            break;
        }
        case TYPE_DOUBLELINE: cards = analysis.doubleLines[index]; break;
        case TYPE_SHUNZI: cards = analysis.shunzis[index]; break;
        case TYPE_THREE: cards = tripleWithLowestAttachment(analysis, analysis.threes[index]); break;
        case TYPE_DOUBLE: cards = analysis.doubles[index]; break;
        case TYPE_SINGLE: cards = analysis.singles[index]; break;
        default:
            // Nothing but bombs (or a watched opponent and no single): the lowest bomb, else the top card.
            cards = analysis.bombs.empty() ? std::vector<int>{hand.front()} : analysis.bombs.front();
            break;
    }
    sort(cards.begin(), cards.end());
    return cards;
}

std::vector<int> AIUtil::findTheRightCard(const Card* lastCard, Iter first, Iter last, const Person* up,
                                          const Person* down, int dzPerson, const Person* persons) {
    std::vector<int> hand(first, last);
    AnalyzePoke analysis;
    analysis.setPokes(&hand);
    const int groups = analysis.remainCount();
    m_an = groups;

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
        if (groups > 3) return {};
        willingness = 100;
    } else if (owner == up->position) {
        // The landlord acts next: top a partner's low card, but not a queen or higher.
        if (lastCard->getValue() > 11) return {};
        willingness = ownerCards >= 5 ? 100 - ownerCards * 100 / 17 : 0;
        std::vector<int> landlordHand = *persons[dzPerson].pokers;
        AnalyzePoke landlord;
        landlord.setPokes(&landlordHand);
        if (landlord.remainCount() == 1) {
            if (!landlord.lastCardTypeEq(lastCard->getPokeType())) return {};
            willingness = 100;
        }
    }
    return findBigThanCardSimple2(lastCard, first, last, willingness);
}

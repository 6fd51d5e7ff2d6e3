#include "AnalyzePoke.h"
#include "Card.h"
#include "Person.h"

namespace {

constexpr int kAboveEveryCode = 55;

struct LeadChoice {
    int type = -1;
    int index = 0;
    int bound = kAboveEveryCode;  // first card code of the chosen group
    bool chosen() const { return type >= 0; }
};

// Takes every group of `groups` whose top card is strictly below the bound (an earlier group keeps a tie).
void takeLower(LeadChoice& choice, const AnalyzePoke::GroupList& groups, int type) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].front() < choice.bound) choice = {type, static_cast<int>(i), groups[i].front()};
    }
}

// Takes the group of `groups` with the highest top card (a later group wins a tie).
void takeHighest(LeadChoice& choice, const AnalyzePoke::GroupList& groups, int type) {
    int best = -1;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].front() >= best) {
            best = groups[i].front();
            choice = {type, static_cast<int>(i), best};
        }
    }
}

}  // namespace

std::vector<int> AnalyzePoke::getMinType(const Person* up, const Person* down, int dzPerson) const {
    // The next seat is an opponent unless the landlord acts just before this seat
    // (then the next seat is the partner). A watched opponent is one about to go out.
    const bool nextIsOpponent = up->position != dzPerson;
    const int nextCards = down->pokers ? static_cast<int>(down->pokers->size()) : 0;
    const int watched = nextIsOpponent && nextCards <= 2 ? nextCards : -1;

    LeadChoice choice;
    takeLower(choice, threeLines, TYPE_THREELINE);
    takeLower(choice, doubleLines, TYPE_DOUBLELINE);
    takeLower(choice, shunzis, TYPE_SHUNZI);
    takeLower(choice, threes, TYPE_THREE);
    if (watched == 2) {
        if (choice.chosen()) return {choice.type, choice.index};
        // Against two cards left: the highest pair, unless a single below its top card exists.
        takeHighest(choice, doubles, TYPE_DOUBLE);
    } else {
        takeLower(choice, doubles, TYPE_DOUBLE);
        if (watched == 1) {
            // Against one card left: anything but a single, else the highest single.
            if (!choice.chosen()) takeHighest(choice, singles, TYPE_SINGLE);
            return {choice.type, choice.index};
        }
    }
    takeLower(choice, singles, TYPE_SINGLE);
    return {choice.type, choice.index};
}

// rules_replay_record: writes the console replay fixture to standard output.
// Every line is a console command, a tab and the answer of the build this
// program was linked against. ConsoleReplayTest replays the file and expects
// every answer again, so speed work on the rules cannot move one decision.
//
// Re-record only on purpose, from a build whose answers are known good:
//   rules_replay_record > tests/rules/ConsoleReplay.txt
// The cases come from one std::mt19937 seed: decisions at seeded self-play
// tables (the bench's deal and bidding, every seat on Person::chupaiAI),
// decisions at odd tables (unsorted hands, empty hands, invalid and foreign
// targets), hand analyses, and a few of every other command.
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "AIUtil.h"
#include "CardList.h"
#include "Deal.h"
#include "Person.h"
#include "Protocol.h"
#include "base/Random.h"

using namespace tolvane::game;

namespace {

using Cards = std::vector<int>;

std::mt19937 rng(20260109);

int below(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
bool chance(int percent) { return below(100) < percent; }

std::string list(const Cards& cards) { return tolvane::console::formatInOrder(cards); }

std::string emit(const std::string& line) {
    const std::string reply = tolvane::console::answer(line);
    std::printf("%s\t%s\n", line.c_str(), reply.c_str());
    return reply;
}

Cards descending(Cards cards) {
    std::sort(cards.begin(), cards.end(), std::greater<>());
    return cards;
}

Cards shuffled(Cards cards) {
    std::shuffle(cards.begin(), cards.end(), rng);
    return cards;
}

Cards deck() {
    Cards all(54);
    for (int i = 0; i < 54; ++i) all[static_cast<std::size_t>(i)] = i;
    return shuffled(all);
}

// A hand drawn by rank: each rank of a window gets 0..4 cards, so runs, pairs
// and triples are far more common than in a plain deal. At most `limit` cards.
Cards rankProfileHand(std::size_t limit) {
    static const int kCounts[] = {0, 1, 1, 2, 2, 2, 3, 3, 4};
    Cards hand;
    const int low = below(13);
    const int high = low + below(13 - low);
    for (int r = low; r <= high; ++r) {
        const int n = kCounts[below(9)];
        for (int k = 0; k < n; ++k) hand.push_back(4 * r + k);
    }
    if (chance(30)) hand.push_back(52);
    if (chance(30)) hand.push_back(53);
    hand = shuffled(hand);
    if (hand.size() > limit) hand.resize(limit);
    return descending(hand);
}

// Any hand of up to 20 cards (rarely more), usually in descending order.
Cards anyHand() {
    Cards hand;
    if (chance(50)) {
        hand = rankProfileHand(20);
    } else {
        hand = deck();
        hand.resize(static_cast<std::size_t>(chance(5) ? 21 + below(34) : 1 + below(20)));
        hand = descending(hand);
    }
    return chance(15) ? shuffled(hand) : hand;
}

// A play to beat: mostly a legal combination (the lead hint of some hand), else any few cards.
Cards anyTarget() {
    if (chance(75)) {
        const Cards source = rankProfileHand(1 + static_cast<std::size_t>(below(20)));
        const Cards play = AIUtil::outCardByItsself(source.begin(), source.end());
        if (!play.empty()) return descending(play);
    }
    Cards cards = deck();
    cards.resize(static_cast<std::size_t>(1 + below(8)));
    return chance(70) ? descending(cards) : cards;
}

// A draw for the bomb step: small draws often, so that a low willingness sometimes bombs.
int anyDraw() { return chance(50) ? below(20) : below(100); }

std::string decideLine(int seat, int landlord, int owner, int draw, const std::array<Cards, 3>& hands,
                       const Cards& last) {
    return "decide " + std::to_string(seat) + " " + std::to_string(landlord) + " " + std::to_string(owner) + " " +
           std::to_string(draw) + " | " + list(hands[0]) + " | " + list(hands[1]) + " | " + list(hands[2]) + " | " +
           list(last);
}

// Seeded self-play rounds: every decision of every seat as a decide line, the
// table then moving on with that decision.
int recordSelfPlay(int rounds) {
    int lines = 0;
    for (int round = 0; round < rounds; ++round) {
        tolvane::random::seed(1 + below(1000000));
        Deal deal = dealRound();
        const int landlord = bidForLandlord().landlord;
        giveBottomCards(deal, landlord);
        std::array<Person, 3> persons;
        linkSeats(persons, deal.hands);
        Card* lastCard = nullptr;
        int seat = landlord;
        for (int turn = 0; turn < 200; ++turn) {
            const int draw = anyDraw();
            const std::string reply = emit(decideLine(seat, landlord, lastCard ? lastCard->owner : 0, draw, deal.hands,
                                                      lastCard ? lastCard->pokes : Cards{}));
            ++lines;
            tolvane::ScriptedRandom scripted{draw};
            tolvane::ScopedRandom useDraw(scripted);
            const ComputerDecision decision = persons[seat].chupaiAI(lastCard, landlord, persons.data());
            Card* played = decision.play;
            // The console rebuilds the table from the line; it must see what the round sees.
            const std::string seen = tolvane::console::formatDescending(played ? played->pokes : Cards{}) + " ; " +
                                     std::to_string(decision.groups);
            if (seen != reply)
                std::fprintf(stderr, "round %d turn %d: console %s, table %s\n", round, turn, reply.c_str(),
                             seen.c_str());
            if (played) lastCard = played;
            if (deal.hands[seat].empty()) break;
            seat = (seat + 1) % 3;
            if (lastCard && lastCard->owner == seat) {
                lastCard = nullptr;
                persons[seat].playedCard.pokes.clear();
            }
        }
    }
    return lines;
}

// Tables no round reaches: hands of any size and order, a seat answering its
// own play, targets that are no combination or that no hand ever held.
void recordOddDecisions(int count) {
    for (int i = 0; i < count; ++i) {
        Cards cards = deck();
        std::array<Cards, 3> hands;
        std::size_t at = 0;
        for (Cards& hand : hands) {
            const std::size_t size = std::min<std::size_t>(cards.size() - at, static_cast<std::size_t>(below(21)));
            hand.assign(cards.begin() + static_cast<long>(at), cards.begin() + static_cast<long>(at + size));
            hand = chance(80) ? descending(hand) : hand;
            at += size;
        }
        const Cards last = chance(25) ? Cards{} : anyTarget();
        emit(decideLine(below(3), below(3), below(3), anyDraw(), hands, last));
    }
}

void recordAnalyses(int count) {
    for (int i = 0; i < count; ++i) emit("analyze " + list(anyHand()));
}

void recordRestrictedAnalyses(int count) {
    static const int kTypes[] = {
        TYPE_SINGLE, TYPE_DOUBLE, TYPE_THREE, TYPE_SHUNZI, TYPE_DOUBLELINE, TYPE_THREELINE, TYPE_BOMB, TYPE_PLANE,
        0,           12,          -1,         99};
    for (int i = 0; i < count; ++i) {
        emit("analyzefor " + std::to_string(kTypes[below(12)]) + " " + list(anyHand()));
    }
}

void recordOtherCommands(int count) {
    for (int i = 0; i < count; ++i) {
        const Cards hand = anyHand();
        emit("type " + list(chance(60) ? anyTarget() : hand));
        emit("beat " + list(anyTarget()) + " | " + list(hand));
        emit("beatw " + std::to_string(below(101)) + " " + std::to_string(anyDraw()) + " " + list(anyTarget()) + " | " +
             list(hand));
        if (i % 2 == 0) emit("compare " + list(anyTarget()) + " | " + list(anyTarget()));
        if (i % 3 == 0) {
            emit("hint " + std::to_string(1 + below(5)) + " " + list(chance(20) ? Cards{} : anyTarget()) + " | " +
                 list(hand));
        }
        if (i % 4 == 0 && !hand.empty()) {
            const Cards target = chance(20) ? Cards{} : anyTarget();
            emit("tishi " + list(target) + " | " + list(hand) + " | " +
                 std::to_string(hand[static_cast<std::size_t>(below(static_cast<int>(hand.size())))]));
            if (hand.size() >= 2) {
                const Cards two = shuffled(hand);
                emit("danshun " + list(target) + " | " + list(hand) + " | " + std::to_string(two[0]) + " " +
                     std::to_string(two[1]));
            }
        }
    }
}

}  // namespace

int main() {
    std::printf("# The console's answers, recorded by rules_replay_record: command TAB answer.\n");
    const int selfPlay = recordSelfPlay(24);
    std::fprintf(stderr, "self-play decisions: %d\n", selfPlay);
    recordOddDecisions(400);
    recordAnalyses(1200);
    recordRestrictedAnalyses(300);
    recordOtherCommands(300);
    return 0;
}

// Cost of one computer decision (Person::chupaiAI) on dealt hands, against
// the plain baseline of resetting the table it runs on (copying the hands).
// The prepared tables come from seeded deals, so every run measures the same
// decisions.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "Deal.h"
#include "Person.h"
#include "base/Clock.h"
#include "base/Random.h"

using namespace tolvane::game;

namespace {

using Hands = std::array<std::vector<int>, 3>;

struct DealtTable {
    Hands hands;
    int landlord = 0;
    std::vector<int> lead;  // the landlord's opening play
};

// Deals `count` rounds from one seed and records each landlord's lead.
std::vector<DealtTable> dealTables(int count) {
    tolvane::random::seed(7);
    std::vector<DealtTable> tables;
    for (int i = 0; i < count; ++i) {
        Deal deal = dealRound();
        const int landlord = bidForLandlord().landlord;
        giveBottomCards(deal, landlord);
        DealtTable table{deal.hands, landlord, {}};
        Hands scratch = table.hands;
        std::array<Person, 3> persons;
        linkSeats(persons, scratch);
        table.lead = persons[landlord].chupaiAI(nullptr, landlord, persons.data()).play->pokes;
        tables.push_back(std::move(table));
    }
    return tables;
}

const std::vector<DealtTable>& tables() {
    static const std::vector<DealtTable> dealt = dealTables(64);
    return dealt;
}

void BM_ResetTableBaseline(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        Hands hands = tables()[i++ % tables().size()].hands;
        benchmark::DoNotOptimize(hands);
    }
}
BENCHMARK(BM_ResetTableBaseline);

void BM_ChupaiAILead(benchmark::State& state) {
    std::size_t i = 0;
    std::array<Person, 3> persons;
    for (auto _ : state) {
        const DealtTable& table = tables()[i++ % tables().size()];
        Hands hands = table.hands;
        linkSeats(persons, hands);
        benchmark::DoNotOptimize(persons[table.landlord].chupaiAI(nullptr, table.landlord, persons.data()));
    }
}
BENCHMARK(BM_ChupaiAILead);

void BM_ChupaiAIFollow(benchmark::State& state) {
    tolvane::FixedClock clock(1);  // the bomb step reseeds from the clock
    tolvane::ScopedClock useClock(clock);
    std::size_t i = 0;
    std::array<Person, 3> persons;
    for (auto _ : state) {
        const DealtTable& table = tables()[i++ % tables().size()];
        Hands hands = table.hands;
        linkSeats(persons, hands);
        Person& landlord = persons[table.landlord];
        landlord.playedCard.pokes = table.lead;
        const int follower = landlord.downPerson->position;
        benchmark::DoNotOptimize(persons[follower].chupaiAI(&landlord.playedCard, table.landlord, persons.data()));
    }
}
BENCHMARK(BM_ChupaiAIFollow);

}  // namespace

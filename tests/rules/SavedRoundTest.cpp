// The saved round is a round the rules produced, or it is refused: a text
// made from a real round's record reads back as that record, and every
// edit that makes it something the rules could not have produced is refused
// with its reason, at once (the replay stops at the first move it refuses,
// so nothing spins and nothing is settled from a made-up position).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "ComputerDriver.h"
#include "Deal.h"
#include "RoundSave.h"
#include "base/Clock.h"
#include "base/Random.h"

using namespace tolvane::game;
using nlohmann::json;

namespace {

// A round of the standard seats played for `moves` moves, as its saved text.
SavedRound playedFor(int moves) {
    tolvane::FixedClock clock(1'799'056'800);
    tolvane::ScopedClock useClock(clock);
    tolvane::random::seed(3);
    Round round;
    SavedRound saved;
    saved.runSeed = 3;
    saved.roundNumber = 4;
    saved.record.record(round, round.deal({"我", "张三", "李四"}));
    saved.record.record(round, round.openBidding());
    for (int i = 0; i < moves && !round.isOver(); ++i) {
        clock.advanceSeconds(3);
        saved.record.record(round, applyComputerMove(round, round.seatToAct(), standardMove(round, round.seatToAct())));
    }
    return saved;
}

TEST(SavedRound, ReadsBackTheRecordItWasMadeFrom) {
    const SavedRound saved = playedFor(12);
    const SavedRoundRead read = readSavedRound(saveRound(saved));
    ASSERT_TRUE(read.saved) << read.refusal;
    EXPECT_EQ(read.saved->record, saved.record);
    EXPECT_EQ(read.saved->runSeed, 3u);
    EXPECT_EQ(read.saved->roundNumber, 4);
    EXPECT_TRUE(readSavedRound("").refusal.empty()) << "no saved round is no refusal";
    EXPECT_FALSE(readSavedRound("").saved);
}

struct Refusal {
    const char* what;
    std::function<void(json&)> edit;
    const char* reason;  // a phrase of the refusal
};

void moveCard(json& j, int from, int to) {
    json& hands = j["dealt"]["hands"];
    hands[to].push_back(hands[from].back());
    hands[from].erase(hands[from].size() - 1);
}

TEST(SavedRound, RefusesWhatTheRulesCouldNotHaveProduced) {
    const std::string text = saveRound(playedFor(12));
    const Refusal rows[] = {
        {"not JSON", [](json& j) { j = "{"; }, "not a saved round"},
        {"positions without moves, as an older version saved them",
         [](json& j) {
             j = {{"version", 1}};
         },
         "older version"},
        {"a version to come", [](json& j) { j["version"] = 99; }, "unknown version"},
        {"a field missing", [](json& j) { j.erase("moves"); }, "not a saved round"},
        {"a farmer dealt 18 cards", [](json& j) { moveCard(j, 1, 2); }, "hands not 17/17/17 + 3"},
        {"a hand of 16 while bidding", [](json& j) { j["dealt"]["hands"][0].erase(0); }, "hands not 17/17/17 + 3"},
        {"a card twice", [](json& j) { j["dealt"]["bottom"][0] = j["dealt"]["hands"][0][0]; }, "not 54 distinct cards"},
        {"six cards missing",
         [](json& j) {
             for (int k = 0; k < 3; ++k) j["dealt"]["hands"][k][0] = 60 + k;
             j["dealt"]["bottom"] = {63, 64, 65};
         },
         "not 54 distinct cards"},
        {"a seat that dropped out given the bid",
         [](json& j) {
             json& moves = j["moves"];
             moves.insert(moves.begin() + 1, moves[0]);
         },
         "is refused"},
        {"a trick that is no combination",
         [](json& j) {
             for (json& move : j["moves"]) {
                 if (move.contains("play")) {
                     move["play"] = {36, 3};
                     break;
                 }
             }
         },
         "is refused"},
        {"a move of the wrong seat",
         [](json& j) { j["moves"].back()["seat"] = (j["moves"].back()["seat"].get<int>() + 1) % 3; }, "is refused"},
        {"a pass by a source no seat has",
         [](json& j) {
             j["moves"].push_back({{"seat", 0}, {"pass", "cheat"}});
         },
         "unknown source"},
        {"a first bidder out of range", [](json& j) { j["firstBidder"] = 3; }, "first bidder"},
        {"avatars no deal draws", [](json& j) { j["dealt"]["avatars"][1] = "king"; }, "avatars"},
    };
    for (const Refusal& c : rows) {
        json j = json::parse(text);
        c.edit(j);
        const SavedRoundRead read = readSavedRound(j.is_string() ? j.get<std::string>() : j.dump());
        EXPECT_FALSE(read.saved) << c.what;
        EXPECT_NE(read.refusal.find(c.reason), std::string::npos) << c.what << ": " << read.refusal;
    }
}

TEST(SavedRound, ARoundThatEndedIsNotInProgress) {
    SavedRound saved = playedFor(1000);
    const SavedRoundRead read = readSavedRound(saveRound(saved));
    EXPECT_FALSE(read.saved);
    EXPECT_NE(read.refusal.find("already over"), std::string::npos) << read.refusal;
}

}  // namespace

// A journal read back into rounds: a session's own journal reads as the
// rounds it played, with the level of each table line; the first line the
// format or the rules refuse is named; a last line cut short is left out; a
// resumed round is told apart; hosting's bids keep their source; and a kept
// round renumbered reads as that round of an export.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "JournalRead.h"
#include "RoundRecord.h"
#include "SessionDriver.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

using nlohmann::json;

// A journal of rounds played by the clock and by hosting, at a standard table (four rounds) then an expert
// one (one).
std::vector<std::string> journalOfRounds() {
    SessionDriver driver({}, 1000, 3);
    RoundSession& session = driver.session();
    driver.log().line(journal::coinsLine(0, 1000, "start"));
    session.enterTable(nullptr);
    session.startRound(kNames, 0);
    EXPECT_TRUE(driver.playRound());
    session.setHosting(true);
    for (int round = 0; round < 3; ++round) {
        session.startRound(kNames, 0);
        EXPECT_TRUE(driver.playRound());
    }
    session.enterTable("expert");
    session.startRound(kNames, 1);
    EXPECT_TRUE(driver.playRound());
    return driver.log().lines();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
}

// The index of the first line of event at seat (any seat for -1) after from.
std::size_t find(const std::vector<std::string>& lines, const char* event, int seat = -1, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        const json j = json::parse(lines[i]);
        if (j["event"] == event && (seat < 0 || j.value("seat", -1) == seat)) return i;
    }
    ADD_FAILURE() << "no " << event << " line";
    return 0;
}

// The round as the lines before at leave it (they must read).
Round roundBefore(const std::vector<std::string>& lines, std::size_t at) {
    const JournalReading reading = readJournal(joined({lines.begin(), lines.begin() + static_cast<long>(at)}));
    Round round;
    EXPECT_EQ(replay(reading.rounds.back().deals.back(), round), "");
    return round;
}

std::string edited(const std::string& line, const std::function<void(json&)>& edit) {
    json j = json::parse(line);
    edit(j);
    return j.dump() + "\n";
}

TEST(JournalRead, ASessionsJournalReadsAsTheRoundsItPlayed) {
    const std::vector<std::string> lines = journalOfRounds();
    const JournalReading reading = readJournal(joined(lines));
    ASSERT_EQ(reading.fault, "");
    ASSERT_EQ(reading.rounds.size(), 5u);
    for (int r = 0; r < 5; ++r) {
        const JournalRound& round = reading.rounds[r];
        EXPECT_EQ(round.number, r + 1);
        EXPECT_EQ(round.level, r == 4 ? "expert" : "");
        ASSERT_TRUE(round.settlement.has_value());
        EXPECT_FALSE(round.resumed);
        EXPECT_EQ(lines[round.firstLine - 1].substr(0, 16), "{\"event\":\"deal\",");
        EXPECT_EQ(round.lines.front().substr(0, 17), "{\"event\":\"table\",") << "its table line leads it";
    }
    // Hosting's bids say so, and read back as hosting's; no other move does.
    int hostedLines = 0, hostedMoves = 0;
    for (const std::string& line : lines) {
        const json j = json::parse(line);
        hostedLines += j["event"] == "bid" && j.value("source", "") == "hosting" ? 1 : 0;
    }
    for (const JournalRound& round : reading.rounds) {
        for (const RoundMove& move : round.deals.back().moves()) hostedMoves += move.byHosting ? 1 : 0;
    }
    EXPECT_GT(hostedLines, 0);
    EXPECT_EQ(hostedMoves, hostedLines);
}

TEST(JournalRead, TheFirstLineTheFormatOrTheRulesRefuseIsNamed) {
    const std::vector<std::string> lines = journalOfRounds();
    struct Case {
        const char* what;
        std::function<std::size_t(std::vector<std::string>&)> spoil;  // answers the index of the spoilt line
        const char* says;
    };
    const Case rows[] = {
        {"a line that is no JSON",
         [](std::vector<std::string>& l) {
             l[4] = "this is not a journal\n";
             return std::size_t{4};
         },
         "not a journal line"},
        {"a play of a card in another hand",
         [](std::vector<std::string>& l) {
             const std::size_t at = find(l, "play");
             const int seat = json::parse(l[at])["seat"];
             const int other = roundBefore(l, at).hand(nextSeat(seat)).front();
             l[at] = edited(l[at], [other](json& j) { j["cards"] = json::array({other}); });
             return at;
         },
         "which it does not hold"},
        {"a play that does not beat",
         [](std::vector<std::string>& l) {
             // A seat that passed on a trick plays the lowest card it holds, which beats nothing there.
             for (std::size_t at = find(l, "pass");; at = find(l, "pass", -1, at + 1)) {
                 const int seat = json::parse(l[at])["seat"];
                 const Round before = roundBefore(l, at);
                 const int lowest = before.hand(seat).back();
                 if (before.isLegalPlay(seat, {lowest})) continue;
                 l[at] = edited(l[at], [lowest](json& j) {
                     j["event"] = "play";
                     j["cards"] = json::array({lowest});
                     j["type"] = 1;
                     j["value"] = 3;
                     j["multiple"] = 1;
                     j["source"] = "computer";
                 });
                 return at;
             }
         },
         "which is no combination that may be played now"},
        {"a bid that leaves another score",
         [](std::vector<std::string>& l) {
             const std::size_t at = find(l, "bid");
             l[at] = edited(l[at], [](json& j) { j["score"] = j["score"].get<int>() + 7; });
             return at;
         },
         "the bid leaves the score"},
        {"a field of the wrong kind",
         [](std::vector<std::string>& l) {
             const std::size_t at = find(l, "deal");
             l[at] = edited(l[at], [](json& j) { j["hands"] = "none"; });
             return at;
         },
         "a deal of other than three hands"},
        {"a deal of a card twice",
         [](std::vector<std::string>& l) {
             const std::size_t at = find(l, "deal", -1, 10);
             l[at] = edited(l[at], [](json& j) { j["bottom"][0] = j["hands"][0][0]; });
             return at + 1;  // the deal is dealt at the line after it, its seats being known
         },
         "a deal of not 54 distinct cards"},
    };
    for (const Case& c : rows) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> spoilt = lines;
        const std::size_t at = c.spoil(spoilt);
        const JournalReading reading = readJournal(joined(spoilt));
        EXPECT_TRUE(reading.rounds.empty());
        EXPECT_EQ(reading.fault.rfind("line " + std::to_string(at + 1) + ": ", 0), 0u) << reading.fault;
        EXPECT_NE(reading.fault.find(c.says), std::string::npos) << reading.fault;
    }
}

TEST(JournalRead, ACutLastLineIsLeftOutAndAResumedRoundIsToldApart) {
    std::vector<std::string> lines = journalOfRounds();
    std::string cut = joined(lines);
    cut.resize(cut.size() - 25);  // the last line (the last round's coins) cut short, as a kill leaves it
    JournalReading reading = readJournal(cut);
    ASSERT_EQ(reading.fault, "");
    ASSERT_EQ(reading.rounds.size(), 5u);
    EXPECT_TRUE(reading.rounds.back().settlement.has_value()) << "its over line came before the cut";

    const std::string resumed =
        "{\"event\":\"coins\",\"round\":0,\"balance\":200,\"source\":\"start\"}\n"
        "{\"event\":\"table\",\"round\":0}\n"
        "{\"event\":\"resume\",\"round\":1,\"hands\":[[1],[2],[3]],\"bottom\":[4,5,6]}\n"
        "{\"event\":\"pass\",\"round\":1,\"seat\":1,\"source\":\"computer\"}\n";
    reading = readJournal(resumed + joined({lines.begin() + 1, lines.end()}));
    ASSERT_EQ(reading.fault, "");
    ASSERT_EQ(reading.rounds.size(), 6u);
    EXPECT_TRUE(reading.rounds.front().resumed);
    EXPECT_TRUE(reading.rounds.front().deals.empty());
    EXPECT_FALSE(reading.rounds[1].resumed);
}

TEST(JournalRead, ARenumberedRoundReadsAsThatRoundOfAnExport) {
    const JournalReading reading = readJournal(joined(journalOfRounds()));
    ASSERT_EQ(reading.rounds.size(), 5u);
    const std::string exported =
        renumberedLines(reading.rounds[4].lines, 1) + renumberedLines(reading.rounds[0].lines, 2);
    const JournalReading back = readJournal(exported);
    ASSERT_EQ(back.fault, "");
    ASSERT_EQ(back.rounds.size(), 2u);
    EXPECT_EQ(back.rounds[0].number, 1);
    EXPECT_EQ(back.rounds[1].number, 2);
    EXPECT_EQ(back.rounds[0].level, "expert");
    EXPECT_EQ(back.rounds[1].level, "");
    EXPECT_EQ(back.rounds[0].deals.back(), reading.rounds[4].deals.back());
    EXPECT_EQ(back.rounds[0].lines.front(), "{\"event\":\"table\",\"round\":0,\"difficulty\":\"expert\"}\n");
}

}  // namespace
}  // namespace tolvane::testing

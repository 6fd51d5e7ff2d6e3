// The match's figures come back from its journal alone, and no thread count changes them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Match.h"
#include "RoundRules.h"
#include "TempJournal.h"

namespace {

using tolvane::console::MatchDef;
using tolvane::console::MatchResult;
using tolvane::game::ComputerLevel;

// Five deals with a fixed seed and very small playout and deal budgets, so a repeated run meets
// the same games and stays quick. The rules text is parsed and dereferenced at once, so it must be
// a list that rulesFromList accepts.
MatchDef smallMatch(int threads, const char* rules = "") {
    MatchDef def;
    def.rules = *tolvane::game::rulesFromList(rules);
    // Each deal is played three times, with side A at seat 0, 1 and 2, so 5 deals make the 15
    // games the tests expect.
    def.deals = 5;
    def.seed = 3;
    def.threads = threads;
    def.a = ComputerLevel::Master;
    def.b = ComputerLevel::Expert;
    def.budgets.expert.playouts = 24;
    def.budgets.expert.firstDeals = 2;
    def.budgets.master.race = {24, 2};
    def.budgets.master.inference.pool = 16;
    def.budgets.master.endgameDeals = 4;
    def.budgets.master.bidDeals = 4;
    return def;
}

journaltest::Journaled<MatchResult> runJournaled(const MatchDef& def) {
    return journaltest::runJournaled("match", def, [](const MatchDef& d) { return tolvane::console::runMatch(d); });
}

// The figures as a reader of the journal computes them: side A's seat from each game's mark, its
// points, role and result from the game's end.
MatchResult figuresFrom(const std::string& journal) {
    // The tally is the same MatchTally type from the console code, so the test shows that the
    // journal holds enough to feed it; it does not check the tally's arithmetic a second way.
    tolvane::console::MatchTally tally;
    std::istringstream lines(journal);
    std::string line;
    int aSeat = 0;
    int deal = 0;
    int dealPoints = 0;
    int dealGames = 0;
    int bids = 0;
    while (std::getline(lines, line)) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["event"] == "match") {
            // A deal is closed when the mark of a different deal arrives. The dealGames check
            // keeps the very first mark from closing a deal with no games in it.
            if (event["deal"].get<int>() != deal && dealGames > 0) {
                tally.closeDeal(dealPoints, dealGames);
                dealPoints = dealGames = 0;
            }
            deal = event["deal"].get<int>();
            aSeat = event["a"].get<int>();
            // dealGames counts the games already finished in this deal, so it is 0, 1 and 2 at the
            // three marks. This holds only because the reset above comes first.
            EXPECT_EQ(aSeat, dealGames) << "side A sits at seat 0, 1 and 2 in turn";
        } else if (event["event"] == "bid" || event["event"] == "call") {
            ++bids;
        } else if (event["event"] == "over") {
            const auto points = event["points"].get<std::array<int, 3>>();
            const bool landlord = event["landlord"].get<int>() == aSeat;
            const bool landlordWon = event["winner"].get<int>() == event["landlord"].get<int>();
            // Side A won when its role and the outcome agree: as a farmer (false) with the
            // landlord beaten (false), the comparison gives true.
            tally.addGame(points[static_cast<std::size_t>(aSeat)], landlord, landlordWon == landlord);
            dealPoints += points[static_cast<std::size_t>(aSeat)];
            ++dealGames;
        }
    }
    // No mark follows the last deal, so it has to be closed here or its points would never reach
    // closeDeal.
    if (dealGames > 0) tally.closeDeal(dealPoints, dealGames);
    EXPECT_GE(bids, 15) << "every game is bid for";
    MatchResult result;
    tally.fill(result);
    return result;
}

// The table's own game, and calling and robbing with doubling and a shown hand.
constexpr const char* kRuleLists[] = {"", "rob,double,show"};

TEST(Match, ItsFiguresAreRecomputedFromItsJournal) {
    for (const char* rules : kRuleLists) {
        const auto run = runJournaled(smallMatch(1, rules));
        // An assertion rather than an expectation, because figures from a match that stopped on a
        // fault would only add misleading failures.
        ASSERT_EQ(run.result.fault, "") << rules;
        const MatchResult recomputed = figuresFrom(run.journal);
        EXPECT_EQ(recomputed.games, 15) << rules;
        EXPECT_EQ(recomputed.games, run.result.games) << rules;
        EXPECT_DOUBLE_EQ(recomputed.meanPoints, run.result.meanPoints) << rules;
        EXPECT_DOUBLE_EQ(recomputed.interval, run.result.interval) << rules;
        EXPECT_DOUBLE_EQ(recomputed.landlordShare, run.result.landlordShare) << rules;
        EXPECT_DOUBLE_EQ(recomputed.winAsLandlord, run.result.winAsLandlord) << rules;
        EXPECT_DOUBLE_EQ(recomputed.winAsFarmer, run.result.winAsFarmer) << rules;
    }
}

TEST(Match, TheThreadCountChangesNeitherTheJournalNorTheSignature) {
    for (const char* rules : kRuleLists) {
        const auto one = runJournaled(smallMatch(1, rules));
        const auto three = runJournaled(smallMatch(3, rules));
        // The journals are compared as whole text, so the order of the lines must be independent
        // of the threads too, not just their content. Five deals cannot be shared evenly by three
        // threads, which makes the comparison a real one.
        EXPECT_EQ(one.journal, three.journal) << rules;
        EXPECT_EQ(one.result.signature, three.result.signature) << rules;
    }
}

TEST(Match, UnderTheVariantsEverySeatDecidesAndTheJournalSaysSo) {
    const auto run = runJournaled(smallMatch(1, "rob,double,show"));
    ASSERT_EQ(run.result.fault, "");
    // The searched text starts right at the opening brace, so it also expects bidding to be the
    // first key written under rules.
    EXPECT_NE(run.journal.find(R"("rules":{"bidding":"rob")"), std::string::npos) << "the deal line names the rules";
    for (const char* event : {R"("event":"call")", R"("event":"double")"}) {
        EXPECT_NE(run.journal.find(event), std::string::npos) << event;
    }
    EXPECT_EQ(run.journal.find(R"("event":"bid")"), std::string::npos) << "no bidding by score";
}

}  // namespace

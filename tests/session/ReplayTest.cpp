// A kept round replayed through a round session of its own: every round a
// session pays is kept as lines that read back into the round it was, and a
// replay of them draws the same events, so it journals the same lines, over
// hundreds of seeded rounds of each human mode, both levels and every rule of
// play; a seek stands where the replay stood after as many moves; a round
// resumed after a kill is kept whole, its moves before the kill rebuilt.
#include <gtest/gtest.h>

#include "JournalRead.h"
#include "RoundSave.h"
#include "SeatPlayers.h"
#include "SessionDriver.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

constexpr double kReplayFrameSec = 0.25;  // coarse frames: the waits are whole seconds

enum class Human { Clock, Hosting, Buttons };

// A wallet no replay may touch.
class RefusingWallet final : public Wallet {
public:
    int balance() const override { return 0; }
    void payRound(int64_t, const std::string&) override { ADD_FAILURE() << "a replay paid a round"; }
};

// The human's answer at each turn, as the autoplay's buttons give it: the computer logic's play, a bid of
// 2, and yes and no to the decisions by turns.
void pressButtons(RoundSession& s) {
    const Decision due = s.round().decision();
    if (due == Decision::Bid) return s.humanBids(2);
    if (due != Decision::Play) return s.humanDecides(s.round().multiple() % 2 == 1);
    const std::vector<int> choice = s.round().timeoutChoice();
    choice.empty() ? s.humanPasses(PassSource::Button) : s.humanPlays(choice);
}

// The rounds a session paid, as it kept them.
std::vector<std::string> keptRounds(int rounds, Human human, int level, const RoundRules& rules, uint64_t seed) {
    SessionDriver driver({}, 100000, seed);
    RoundSession& session = driver.session();
    session.enterTable(tableLevelName(level));
    if (human == Human::Hosting) session.setHosting(true);
    if (human == Human::Buttons) driver.onHumanTurn = pressButtons;
    for (int r = 0; r < rounds; ++r) {
        session.startRound(kNames, level, rules);
        EXPECT_TRUE(driver.playRound()) << "round " << r + 1 << " never ended";
        session.clearCarriedFlags();
    }
    return driver.wallet().kept();
}

struct Replayed {
    std::vector<std::string> journal;  // the lines the replay handed to its log
    std::vector<std::string> kept;     // the round as the replay kept it
    int position = 0;
};

// Plays a replay of round to its end (or for at most limitSec of its time).
Replayed replayed(const JournalRound& round, double limitSec = 3600) {
    MemoryLog log;
    RefusingWallet wallet;
    RoundSession session({}, wallet, log);
    session.startReplay(round);
    for (double t = 0; t < limitSec && !session.round().isOver(); t += kReplayFrameSec)
        session.timeline().advance(kReplayFrameSec);
    return {log.lines(), session.roundLines(), session.replayPosition()};
}

std::string joined(const std::vector<std::string>& lines, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    std::string text;
    for (std::size_t i = from; i < std::min(to, lines.size()); ++i) text += lines[i];
    return text;
}

bool isEvent(const std::string& line, const char* event) {
    return line.rfind(std::string("{\"event\":\"") + event + "\"", 0) == 0;
}

TEST(Replay, EveryKeptRoundReadsBackAndReplaysTheLinesItWasKeptAs) {
    RoundRules rob, doubling, show, noShuffle, all;
    rob.bidding = RoundRules::Bidding::Rob;
    doubling.doubling = true;
    show.showCards = true;
    noShuffle.noShuffle = true;
    all = {RoundRules::Bidding::Rob, true, true, true};
    struct Case {
        const char* what;
        Human human;
        int level;
        RoundRules rules;
        int rounds;
    };
    const Case rows[] = {
        {"the clock plays the human", Human::Clock, 0, {}, 120},
        {"hosting plays the human", Human::Hosting, 0, {}, 120},
        {"the human's buttons", Human::Buttons, 0, {}, 120},
        {"against the expert", Human::Buttons, 1, {}, 6},
        {"calling and robbing", Human::Buttons, 0, rob, 40},
        {"calling and robbing by hosting", Human::Hosting, 0, rob, 20},
        {"doubling", Human::Buttons, 0, doubling, 30},
        {"a shown hand", Human::Buttons, 0, show, 30},
        {"no shuffle", Human::Clock, 0, noShuffle, 30},
        {"every rule at once", Human::Buttons, 0, all, 40},
    };
    int redeals = 0;
    for (const Case& c : rows) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> kept = keptRounds(c.rounds, c.human, c.level, c.rules, 11);
        ASSERT_EQ(kept.size(), static_cast<std::size_t>(c.rounds));
        for (std::size_t r = 0; r < kept.size(); ++r) {
            SCOPED_TRACE("round " + std::to_string(r + 1));
            const JournalReading reading = readJournal(kept[r]);
            ASSERT_EQ(reading.fault, "") << kept[r];
            ASSERT_EQ(reading.rounds.size(), 1u);
            const JournalRound& round = reading.rounds.front();
            ASSERT_TRUE(round.settlement.has_value());
            EXPECT_EQ(joined(round.lines), kept[r]) << "every line of it is the round's";
            redeals += static_cast<int>(round.deals.size()) - 1;

            const Replayed replay = replayed(round);
            // The payment's coins line is the wallet's, which a replay has none of.
            const std::size_t coins = isEvent(round.lines.back(), "coins") ? 1 : 0;
            EXPECT_EQ(joined(replay.kept), joined(round.lines, 0, round.lines.size() - coins));
            std::vector<std::string> journalled;
            for (const std::string& line : replay.kept) {
                if (!isEvent(line, "table") && !isEvent(line, "seats")) journalled.push_back(line);
            }
            EXPECT_EQ(replay.journal, journalled) << "the journal's lines are the kept ones but the table's and seats'";
            EXPECT_EQ(replay.position, round.moveCount());
        }
    }
    EXPECT_GT(redeals, 0) << "no deal was thrown in: the redeal went untried";
}

// After a seek to move n, the replay stands where playing it stood after n moves: the same record, hands,
// trick and multiple; and it plays on from there to the same end.
TEST(Replay, ASeekStandsWhereThePlayStoodAfterAsManyMoves) {
    RoundRules rob;
    rob.bidding = RoundRules::Bidding::Rob;
    const std::vector<std::string> kept = keptRounds(8, Human::Buttons, 0, rob, 5);
    for (const std::string& text : kept) {
        const JournalRound round = readJournal(text).rounds.front();
        MemoryLog log;
        RefusingWallet wallet;
        RoundSession played({}, wallet, log), seeking({}, wallet, log);
        played.startReplay(round);
        seeking.startReplay(round);
        for (int n = 0; n <= round.moveCount(); ++n) {
            while (played.replayPosition() < n) played.timeline().advance(kReplayFrameSec);
            seeking.seekReplay(n);
            ASSERT_EQ(seeking.replayPosition(), n);
            EXPECT_EQ(seeking.record(), played.record()) << "move " << n;
            EXPECT_EQ(seeking.round().hands(), played.round().hands()) << "move " << n;
            EXPECT_EQ(seeking.round().multiple(), played.round().multiple()) << "move " << n;
            EXPECT_EQ(seeking.round().seatToAct(), played.round().seatToAct()) << "move " << n;
            EXPECT_EQ(seeking.roundLines(), played.roundLines()) << "move " << n;
        }
        seeking.seekReplay(0);
        seeking.seekReplay(round.moveCount() + 5);
        EXPECT_TRUE(seeking.round().isOver()) << "beyond the end is the end";
    }
}

// A round saved mid-way and resumed by another session (a kill between them) is kept whole: the moves
// before the resume are rebuilt from its record, so it reads back and replays like any other.
TEST(Replay, AResumedRoundIsKeptWholeAndReplaysFromItsDeal) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SessionDriver first({}, 1000, seed);
        first.session().enterTable(nullptr);
        first.session().startRound(kNames, 0);
        first.advance(40);
        ASSERT_FALSE(first.session().round().isOver());
        const SavedRoundRead saved = readSavedRound(first.log().saved());
        ASSERT_TRUE(saved.saved.has_value()) << saved.refusal;

        SessionDriver second({}, 1000, seed);
        second.session().enterTable(nullptr);
        ASSERT_TRUE(second.session().resume(*saved.saved, 0));
        ASSERT_TRUE(second.playRound());
        ASSERT_EQ(second.wallet().kept().size(), 1u);
        const JournalReading reading = readJournal(second.wallet().kept().front());
        ASSERT_EQ(reading.fault, "");
        const JournalRound& round = reading.rounds.front();
        EXPECT_FALSE(round.resumed);
        EXPECT_EQ(round.deals.back().dealt().hands, saved.saved->record.dealt().hands);
        EXPECT_EQ(round.moveCount(), static_cast<int>(second.session().record().moves().size()));
        const Replayed replay = replayed(round);
        const std::size_t coins = isEvent(round.lines.back(), "coins") ? 1 : 0;
        EXPECT_EQ(joined(replay.kept), joined(round.lines, 0, round.lines.size() - coins));
    }
}

}  // namespace
}  // namespace tolvane::testing

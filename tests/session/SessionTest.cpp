// Whole rounds through a round session with memory behind its ports and no
// scene: what the journal shows is a game the rules allow, the store is
// never behind the journal, every saved round replays to the round it was,
// hosting takes and gives back the human's seat, two timeouts hand it over
// when asked, and a resumed expert seat searches exactly as it would have.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "JournalCheck.h"
#include "RoundSave.h"
#include "SessionDriver.h"

using namespace tolvane::game;

namespace tolvane::testing {
namespace {

nlohmann::json parsed(const std::string& line) { return nlohmann::json::parse(line); }

// The human's way of playing in a run.
enum class Human { Clock, Hosting, Buttons };

struct PlayedRun {
    std::vector<std::string> lines;
    int balance = 0;
};

PlayedRun playRounds(int rounds, Human human, int level, uint64_t seed) {
    SessionDriver driver({}, 1000, seed);
    RoundSession& session = driver.session();
    driver.log().line(journal::coinsLine(0, 1000, "start"));
    session.enterTable(level == 1 ? "expert" : nullptr);
    if (human == Human::Hosting) session.setHosting(true);
    if (human == Human::Buttons) {
        // What the autoplay's buttons do: the computer logic's choice, through the play the button makes.
        driver.onHumanTurn = [](RoundSession& s) {
            if (s.round().phase() == Phase::Bidding) {
                s.humanBids(2);
                return;
            }
            const std::vector<int> choice = s.round().timeoutChoice();
            choice.empty() ? s.humanPasses(PassSource::Button) : s.humanPlays(choice);
        };
    }
    for (int r = 0; r < rounds; ++r) {
        session.startRound(kNames, level);
        EXPECT_TRUE(driver.playRound()) << "round " << r + 1 << " never ended";
        session.clearCarriedFlags();
    }
    return {driver.log().lines(), driver.wallet().balance()};
}

JournalReport check(const std::vector<std::string>& lines) {
    JournalCheck checker;
    for (const std::string& line : lines) checker.read(std::string_view(line).substr(0, line.size() - 1));
    return checker.finish();
}

TEST(RoundSession, PlaysWholeRoundsThatTheRulesAllowAndPaysEach) {
    struct Case {
        const char* what;
        Human human;
        int level;
        int rounds;
    };
    const Case rows[] = {
        {"the human's clock runs out every turn", Human::Clock, 0, 6},
        {"hosting plays the human's seat", Human::Hosting, 0, 20},
        {"the human plays by the buttons", Human::Buttons, 0, 20},
        {"against the expert", Human::Hosting, 1, 2},
    };
    for (const Case& c : rows) {
        const PlayedRun run = playRounds(c.rounds, c.human, c.level, 7);
        const JournalReport report = check(run.lines);
        EXPECT_TRUE(report.ok()) << c.what << "\n" << report.faultText();
        EXPECT_EQ(report.rounds, c.rounds) << c.what;
        EXPECT_EQ(parsed(run.lines.back())["balance"], run.balance) << c.what << ": the last line is the round's pay";
        EXPECT_EQ(playRounds(c.rounds, c.human, c.level, 7).lines, run.lines)
            << c.what << ": the same seed, the same game";
    }
}

// The number of moves a saved round holds, or -1 for none.
int savedMoves(const std::string& text) {
    if (text.empty()) return -1;
    return static_cast<int>(parsed(text)["moves"].size());
}

TEST(RoundSession, TheStoreIsNeverBehindTheJournal) {
    SessionDriver driver;
    driver.session().setHosting(true);
    for (int r = 0; r < 5; ++r) {
        driver.session().startRound(kNames, 0);
        ASSERT_TRUE(driver.playRound());
    }
    // Walk the writes in order: every move line that goes out is already in the saved round, or the round is paid.
    int stored = -1;
    int journalled = 0;
    bool paid = false;
    for (const MemoryLog::Write& write : driver.log().writes()) {
        if (write.kind == "save") {
            stored = savedMoves(write.text);
            continue;
        }
        if (write.kind == "pay") {
            paid = true;
            continue;
        }
        const std::string event = parsed(write.text)["event"];
        if (event == "deal") {
            EXPECT_EQ(stored, 0) << "the deal is saved before its line";
            journalled = 0;
            paid = false;
        } else if (event == "bid" || event == "play" || event == "pass") {
            ++journalled;
            EXPECT_TRUE(paid || journalled <= stored) << write.text << " is not in the store yet";
        } else if (event == "over" || event == "coins") {
            EXPECT_TRUE(paid) << write.text << " before the payment";
        }
    }
}

TEST(RoundSession, EverySavedRoundReplaysToTheRoundItWas) {
    SessionDriver driver;
    RoundSession& session = driver.session();
    session.setHosting(true);
    session.setTableExtras("{\"counter\":true}");
    int checked = 0;
    for (int r = 0; r < 3; ++r) {
        session.startRound(kNames, 0);
        std::string last;
        while (!session.round().isOver()) {
            driver.frame();
            const std::string& text = driver.log().saved();
            if (text == last || text.empty()) continue;
            last = text;
            const SavedRoundRead read = readSavedRound(text);
            ASSERT_TRUE(read.saved) << read.refusal;
            EXPECT_EQ(read.saved->record, session.record());
            EXPECT_EQ(read.saved->extraJson, "{\"counter\":true}");
            Round replayed;
            ASSERT_EQ(replay(read.saved->record, replayed), "");
            EXPECT_EQ(replayed.state().hands, session.round().state().hands);
            EXPECT_EQ(replayed.state().played, session.round().state().played);
            EXPECT_EQ(replayed.seatToAct(), session.round().seatToAct());
            EXPECT_EQ(replayed.multiple(), session.round().multiple());
            EXPECT_EQ(replayed.flags(), session.round().flags());
            ++checked;
        }
        EXPECT_TRUE(driver.log().saved().empty()) << "the payment ends the saved round";
    }
    EXPECT_GT(checked, 60);
}

// Runs frames until the human is to act by input (at most limitSec); true when it is.
bool untilHumansTurn(SessionDriver& driver, double limitSec = 120) {
    for (double t = 0; t < limitSec; t += kFrameSec) {
        if (driver.session().awaitsHuman()) return true;
        driver.frame();
    }
    return false;
}

std::vector<std::string> linesOf(SessionDriver& driver, const std::string& event) {
    std::vector<std::string> out;
    for (const std::string& line : driver.log().lines()) {
        if (parsed(line)["event"] == event) out.push_back(line);
    }
    return out;
}

TEST(RoundSession, HostingTakesTheHumansTurnAtAComputersMomentAndGivesItBack) {
    SessionDriver driver;
    RoundSession& session = driver.session();
    session.startRound(kNames, 0);
    ASSERT_TRUE(untilHumansTurn(driver));
    const std::size_t before = session.record().moves().size();
    driver.advance(1.0);
    session.setHosting(true);
    EXPECT_FALSE(session.awaitsHuman());
    ASSERT_EQ(linesOf(driver, "hosting").size(), 1u);
    EXPECT_EQ(parsed(linesOf(driver, "hosting")[0])["on"], true);
    EXPECT_EQ(parsed(linesOf(driver, "hosting")[0])["cause"], "button");
    driver.advance(1.9);
    EXPECT_EQ(session.record().moves().size(), before) << "not before 3 s into the turn";
    driver.advance(0.2);
    ASSERT_GT(session.record().moves().size(), before) << "hosting moved 3 s into the turn";
    const RoundMove& hosted = session.record().moves()[before];
    EXPECT_EQ(hosted.seat, 0);

    // Handed back while hosting waits: the human keeps the turn, and hosting makes no move.
    driver.onHumanTurn = nullptr;
    for (double t = 0; t < 120 && !(session.round().seatToAct() == 0 && !session.round().isOver()); t += kFrameSec)
        driver.frame();
    ASSERT_EQ(session.round().seatToAct(), 0);
    const std::size_t moves = session.record().moves().size();
    driver.advance(1.0);
    session.setHosting(false);
    EXPECT_TRUE(session.awaitsHuman());
    driver.advance(5);
    EXPECT_EQ(session.record().moves().size(), moves) << "the human's own turn again";
    EXPECT_EQ(parsed(linesOf(driver, "hosting").back())["on"], false);

    // Pressed once the 3 s are up, hosting moves at once.
    driver.advance(1);
    session.setHosting(true);
    EXPECT_EQ(session.record().moves().size(), moves + 1);
    EXPECT_EQ(session.record().moves().back().seat, 0);
}

TEST(RoundSession, HostingsMovesAreJournalledAsHostings) {
    SessionDriver driver;
    driver.session().setHosting(true);
    driver.session().startRound(kNames, 0);
    ASSERT_TRUE(driver.playRound());
    int humanLines = 0;
    for (const std::string& text : driver.log().lines()) {
        const nlohmann::json line = parsed(text);
        if (line.value("seat", -1) != 0) continue;
        if (line["event"] == "bid" || line["event"] == "play" || line["event"] == "pass") {
            EXPECT_EQ(line["source"], "hosting") << text;
            ++humanLines;
        }
    }
    EXPECT_GT(humanLines, 0);
}

TEST(RoundSession, TwoTimeoutsInARowTurnHostingOnOnlyWhenTheSettingAsks) {
    for (const bool asked : {false, true}) {
        SessionDef def;
        def.hostOnTimeouts = asked;
        SessionDriver driver(def);
        driver.session().startRound(kNames, 0);
        ASSERT_TRUE(driver.playRound());
        const std::vector<std::string> hosting = linesOf(driver, "hosting");
        int humanMovesBefore = 0;  // the human's decisions before hosting took the seat (all timed out)
        int hosted = 0;
        bool on = false;
        for (const std::string& text : driver.log().lines()) {
            const nlohmann::json line = parsed(text);
            if (line["event"] == "hosting") on = true;
            const bool move = line["event"] == "bid" || line["event"] == "play" || line["event"] == "pass";
            if (!move || line["seat"] != 0) continue;
            if (on) {
                EXPECT_EQ(line["source"], "hosting") << text;
                ++hosted;
            } else {
                ++humanMovesBefore;
            }
        }
        if (!asked) {
            EXPECT_TRUE(hosting.empty());
            EXPECT_EQ(hosted, 0);
            continue;
        }
        ASSERT_EQ(hosting.size(), 1u);
        EXPECT_EQ(parsed(hosting[0])["cause"], "timeouts");
        EXPECT_EQ(humanMovesBefore, 2) << "hosting plays from the third of the human's turns on";
        EXPECT_GT(hosted, 0);
        EXPECT_TRUE(driver.session().isHosting()) << "until the player presses the button";
    }
}

// The human's clock gives a turn its seconds (20 or 40, one more for the 0 it shows last) and with no
// clock the human may think for ever; the computer seats act at their moment either way.
TEST(RoundSession, TheHumansTurnClockRunsForItsSecondsOrNotAtAll) {
    for (const int seconds : {20, 40, 0}) {
        SCOPED_TRACE(seconds);
        SessionDriver driver;
        driver.session().startRound(kNames, 0, {}, seconds);
        for (int frame = 0; frame < 60 * 30 && driver.session().round().seatToAct() != kHumanSeat; ++frame) {
            driver.frame();
        }
        ASSERT_EQ(driver.session().round().seatToAct(), kHumanSeat) << "the computers moved at their moment";
        const std::size_t before = driver.session().record().moves().size();
        driver.advance(seconds == 0 ? 600 : seconds);
        EXPECT_EQ(driver.session().record().moves().size(), before) << "the human still has time";
        driver.advance(2);
        EXPECT_EQ(driver.session().record().moves().size() > before, seconds != 0);
    }
}

// The expert seat's next move from the session as it stands.
RoundMove nextMove(SessionDriver& driver, int seat) {
    const std::size_t before = driver.session().record().moves().size();
    while (driver.session().record().moves().size() == before) driver.frame();
    const RoundMove move = driver.session().record().moves()[before];
    EXPECT_EQ(move.seat, seat);
    return move;
}

TEST(RoundSession, AResumedExpertSeatDecidesAsItWouldHaveWithoutTheRestart) {
    SessionDef def;
    def.runSeed = 31;
    SessionDriver played(def, 1000, 5);
    played.session().setHosting(true);
    played.session().startRound(kNames, 1);
    int compared = 0;
    for (int guard = 0; guard < 200000 && !played.session().round().isOver() && compared < 6; ++guard) {
        played.frame();
        const Round& round = played.session().round();
        const int seat = round.seatToAct();
        if (round.phase() != Phase::Playing || seat == 0 || played.session().record().moves().empty()) continue;
        if (played.session().record().moves().back().seat == seat) continue;
        const SavedRoundRead read = readSavedRound(played.log().saved());
        ASSERT_TRUE(read.saved) << read.refusal;
        // A new run with another seed: the saved round keeps the seed it was dealt in.
        SessionDef other;
        other.runSeed = 999;
        SessionDriver resumed(other, 1000, 77);
        ASSERT_TRUE(resumed.session().resume(*read.saved, 1));
        resumed.session().setHosting(true);
        EXPECT_EQ(nextMove(resumed, seat), nextMove(played, seat))
            << "after " << read.saved->record.moves().size() << " moves";
        ++compared;
    }
    EXPECT_EQ(compared, 6);
}

}  // namespace
}  // namespace tolvane::testing

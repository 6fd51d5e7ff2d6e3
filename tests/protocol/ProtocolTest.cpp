// The seat protocol's messages and one program's conversation over a scripted channel: what a seat is told (and
// never more), the requests read back as the same view, the answers read, and every fault a program can make.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "JournalLines.h"
#include "ProtocolMessages.h"
#include "ProtocolPlayer.h"
#include "Round.h"
#include "RoundRecord.h"
#include "base/Random.h"

using namespace tolvane::game;
using namespace tolvane::game::protocol;
using nlohmann::json;

namespace {

// A round dealt from a fixed stream with its record, seat 1 to bid first.
struct Table {
    // The round and its record must move together, since seatView and ask take both. Each step's
    // result therefore goes straight into record, whose call runs only after the step has changed
    // the round.
    Round round;
    RoundRecord record;

    Table() {
        // The seed fixes which cards each seat holds, and a later case relies on that: seat 1
        // playing 53 and 52 has to count as a card not held. Another seed may deal differently and
        // break it.
        tolvane::Lrand48Random stream(5);
        const tolvane::ScopedRandom useStream(stream);
        record.record(round, round.deal({"0", "1", "2"}));
        record.record(round, round.openBidding(1));
    }
    // Seat 1 bids 3 and leads its lowest card; seat 2 is then to follow.
    void playOn() {
        // A bid of 3 closes the bidding at once, so seat 1 can lead on the next line without the
        // other seats being asked.
        record.record(round, round.bid(1, 3));
        record.record(round, round.play(1, {round.hand(1).back()}, PlaySource::Computer));
    }
};

// Collects every integer at any depth. Iterating an object visits its values and not its keys,
// while strings and booleans add nothing: {"hand":[41,40],"open":true} gives {40, 41}. It cannot
// tell a card code from any other number, so callers first remove the fields that hold counts or
// ids.
std::set<int> codesIn(const json& j) {
    std::set<int> codes;
    if (j.is_number_integer()) codes.insert(j.get<int>());
    if (j.is_array() || j.is_object()) {
        for (const json& part : j) {
            const std::set<int> inner = codesIn(part);
            codes.insert(inner.begin(), inner.end());
        }
    }
    return codes;
}

TEST(ProtocolMessages, ASeatIsToldItsOwnHandAndThePublicEventsWithoutTheirSources) {
    Table table;
    const DealtRound& dealt = table.round.dealt();
    // Carries state between calls. The deal line fills it in, and the landlord line, which is
    // built without the bottom cards, has them added from here. The deal must therefore be read
    // before the landlord event.
    std::array<int, 3> bottom{};
    const auto deal = eventFor(2, journal::dealLine(1, dealt.hands, dealt.bottom), bottom);
    ASSERT_TRUE(deal);
    // Comparing whole objects makes an extra key fail as well as a missing one, so another seat's
    // hand or the bottom cards could not slip into the event unnoticed.
    EXPECT_EQ(json::parse(*deal), json::parse(R"({"type":"event","event":"deal","round":1,"seat":2,"hand":)" +
                                              json(dealt.hands[2]).dump() + "}"));

    std::array<int, 3> bottomAsJournalled = dealt.bottom;
    // Events list cards from the highest code down, while the dealt bottom is in no promised
    // order, so the expected copy is sorted the same way.
    std::sort(bottomAsJournalled.begin(), bottomAsJournalled.end(), std::greater<>());
    // Only the presence of the hand is tested below, so its codes can all be zero.
    const std::vector<int> landlordHand(20, 0);
    // Seat 1 is the landlord in this line. It gets its enlarged hand, whereas seat 2 gets the same
    // event without one; both see the bottom cards.
    for (const auto& [seat, toldTheHand] : {std::pair{1, true}, std::pair{2, false}}) {
        const json landlord = json::parse(*eventFor(seat, journal::landlordLine(1, 1, 3, landlordHand), bottom));
        EXPECT_EQ(landlord.contains("hand"), toldTheHand) << seat;
        EXPECT_EQ((landlord.at("bottom").get<std::array<int, 3>>()), bottomAsJournalled);
    }
    // The cards go in as 40, 41 and are expected back as 41, 40. The "computer" source is absent
    // from the expected object, so passing it on would fail the comparison.
    const json play = json::parse(*eventFor(2, journal::playLine(1, 1, {40, 41}, 2, 10, 1, "computer"), bottom));
    EXPECT_EQ(play, json::parse(R"({"type":"event","event":"play","round":1,"seat":1,"cards":[41,40],)"
                                R"("playType":2,"value":10,"multiple":1})"));
    EXPECT_FALSE(json::parse(*eventFor(2, journal::passLine(1, 0, "override"), bottom)).contains("source"));
    // Journal lines about the table, coins, hosting or who runs a seat are not part of play, and
    // eventFor answers them with an empty result instead of a message.
    for (const std::string& notAnEvent :
         {journal::tableLine(0, nullptr), journal::coinsLine(0, 200, "start"), journal::hostingLine(1, true, "button"),
          journal::standardSeatLine(1, 1, "timeout")})
        EXPECT_FALSE(eventFor(2, notAnEvent, bottom)) << notAnEvent;
}

TEST(ProtocolMessages, ARequestCarriesTheSeatsViewAloneAndReadsBackAsTheSameView) {
    Table table;
    table.playOn();
    ActRequest request;
    request.id = 7;
    request.due = table.round.decision();
    request.round = 3;
    request.view = expert::seatView(table.round, 2, table.record);
    // One choice is a single card and the other, an empty list, is a pass, so the round trip
    // covers both shapes.
    request.choices = {{52}, {}};
    const std::string text = actMessage(request);
    const auto read = readAct(text, nullptr);
    ASSERT_TRUE(read);
    // Writing the read request again and comparing the text checks every field that is sent,
    // without needing an equality operator on the view.
    EXPECT_EQ(actMessage(*read), text);
    // Every card code in it is the seat's own, played, or the bottom's once it is turned up.
    std::set<int> seen(table.round.hand(2).begin(), table.round.hand(2).end());
    seen.insert(table.round.bottomCards().begin(), table.round.bottomCards().end());
    for (const RoundMove& move : table.record.moves()) seen.insert(move.cards.begin(), move.cards.end());
    // Card 52 was put into the choices by hand and need not be in seat 2's hand, so it is admitted
    // separately.
    seen.insert(52);
    json cards = json::parse(text);
    // These keys are removed with everything under them because their plain numbers would pass for
    // card codes, such as the id 7 or the round 3. A new numeric field in the message has to be
    // added here too.
    for (const char* notCards : {"id", "round", "seat", "landlord", "score", "multiple", "counts", "trick", "passes",
                                 "turns", "factors", "moves"})
        cards.erase(notCards);
    for (const int code : codesIn(cards)) EXPECT_TRUE(seen.contains(code)) << code;
}

TEST(ProtocolMessages, AnswersAreReadForThePendingRequestOnly) {
    struct Row {
        const char* what;
        const char* line;
        Decision due;
        AnswerRead::Kind kind;
    };
    using K = AnswerRead::Kind;
    // The pending id is 4 throughout. A wrong id or an unknown type is ignored, so the wait can go
    // on, while a line that cannot be read as an answer to the due decision is malformed. Codes
    // end at 53, which makes 54 malformed rather than merely illegal.
    const Row rows[] = {
        {"a bid", R"({"type":"act","id":4,"bid":2})", Decision::Bid, K::Move},
        {"a play", R"({"type":"act","id":4,"play":[3,50]})", Decision::Play, K::Move},
        {"a pass", R"({"type":"act","id":4,"play":[]})", Decision::Play, K::Move},
        {"a yes", R"({"type":"act","id":4,"rob":true})", Decision::Rob, K::Move},
        {"a stale id", R"({"type":"act","id":3,"bid":2})", Decision::Bid, K::Ignored},
        {"a kind the host does not know", R"({"type":"chat","id":4})", Decision::Bid, K::Ignored},
        {"not JSON", "bid 2", Decision::Bid, K::Malformed},
        {"no type", R"({"id":4,"bid":2})", Decision::Bid, K::Malformed},
        {"a bid that is no number", R"({"type":"act","id":4,"bid":"2"})", Decision::Bid, K::Malformed},
        {"the wrong phase's answer", R"({"type":"act","id":4,"call":true})", Decision::Double, K::Malformed},
        {"a card code out of the deck", R"({"type":"act","id":4,"play":[54]})", Decision::Play, K::Malformed},
        {"a card twice", R"({"type":"act","id":4,"play":[7,7]})", Decision::Play, K::Malformed},
        {"a yes that is no boolean", R"({"type":"act","id":4,"show":1})", Decision::Show, K::Malformed},
    };
    for (const Row& row : rows) EXPECT_EQ(readAnswer(row.line, 4, row.due).kind, row.kind) << row.what;
    const AnswerRead play = readAnswer(R"({"type":"act","id":4,"play":[3,50]})", 4, Decision::Play);
    // The answer's order is not kept: 3, 50 is read as 50, 3, highest first.
    EXPECT_EQ(play.move.cards, (std::vector<int>{50, 3}));
}

// A program scripted line by line: each receive answers the next step; sent lines are kept.
class ScriptedChannel final : public tolvane::LineChannel {
public:
    using Step = std::pair<Received, std::string>;
    // The channel owns its copy of the script but only refers to the sent list, which must outlive
    // it. The tests declare that list before the player holding the channel.
    ScriptedChannel(std::deque<Step> steps, std::vector<std::string>& sent) : steps_(std::move(steps)), sent_(sent) {}
    bool send(std::string_view text) override {
        sent_.emplace_back(text);
        return true;
    }
    Received receive(std::string& line, double) override {
        // An exhausted script reports silence at once and disregards the waiting time, so the late
        // case ends in a timeout without a real delay.
        if (steps_.empty()) return Received::Nothing;
        const Step step = steps_.front();
        steps_.pop_front();
        line = step.second;
        return step.first;
    }

private:
    std::deque<Step> steps_;
    std::vector<std::string>& sent_;
};

using R = tolvane::LineChannel::Received;
const ScriptedChannel::Step kHello{R::Line, R"({"type":"hello","protocol":1,"name":"scripted"})"};

TEST(ProtocolPlayer, EveryFaultEndsTheProgramAndNamesItsCause) {
    struct Row {
        const char* what;
        bool inPlay;
        std::deque<ScriptedChannel::Step> after;  // the program's lines after its hello
        std::optional<ProgramFault> fault;        // nothing: its move is taken
    };
    const Row rows[] = {
        {"a good bid", false, {{R::Line, R"({"type":"act","id":1,"bid":3})"}}, std::nullopt},
        {"a stale answer and a kind it does not know are skipped",
         false,
         {{R::Line, R"({"type":"act","id":9,"bid":3})"},
          {R::Line, R"({"type":"note"})"},
          {R::Line, R"({"type":"act","id":1,"bid":0})"}},
         std::nullopt},
        {"late", false, {}, ProgramFault::Timeout},
        {"not JSON", false, {{R::Line, "3"}}, ProgramFault::Malformed},
        {"a line over 64 KiB", false, {{R::TooLong, ""}}, ProgramFault::Malformed},
        {"a bid not allowed", false, {{R::Line, R"({"type":"act","id":1,"bid":4})"}}, ProgramFault::Illegal},
        {"a play of a card not held",
         true,
         {{R::Line, R"({"type":"act","id":1,"play":[53,52]})"}},
         ProgramFault::Illegal},
        {"a pass on a free lead", true, {{R::Line, R"({"type":"act","id":1,"play":[]})"}}, ProgramFault::Illegal},
        {"exited", false, {{R::Closed, ""}}, ProgramFault::Exited},
    };
    for (const Row& row : rows) {
        Table table;
        // This bid makes seat 1 the landlord with a free lead, the position in which passing is
        // illegal. Without it the request would be for a bid.
        if (row.inPlay) table.record.record(table.round, table.round.bid(1, 3));
        std::vector<std::string> sent;
        // The greeting comes first because start reads it; the row's own lines are left for reply.
        std::deque<ScriptedChannel::Step> steps{kHello};
        steps.insert(steps.end(), row.after.begin(), row.after.end());
        ProgramDef def;
        def.arguments = {"scripted"};
        def.seat = 1;
        // The launcher stands in for starting a real process. It copies the script into the
        // channel and shares the sent list, so the test can read what the host wrote.
        ProtocolPlayer player(def, [&](const std::vector<std::string>&, std::string*) {
            return std::make_unique<ScriptedChannel>(steps, sent);
        });
        // An empty fault means the program started, and nothing after this makes sense otherwise,
        // hence the assert.
        ASSERT_FALSE(player.start(RoundRules{})) << row.what;
        EXPECT_EQ(player.name(), "scripted");
        player.ask(1, table.round, table.record);
        const ProtocolPlayer::Reply reply = player.reply(table.round, true);
        EXPECT_EQ(reply.fault, row.fault) << row.what;
        EXPECT_EQ(reply.move.has_value(), !row.fault) << row.what;
        // A fault of any kind in the table stops the program, while skipped lines leave it
        // running.
        EXPECT_EQ(player.isRunning(), !row.fault) << row.what;
        // The host sends its own greeting first and the request second. If either was never sent,
        // at throws and the test fails instead of reading past the end.
        EXPECT_EQ(json::parse(sent.at(0)).at("type"), "hello");
        EXPECT_EQ(json::parse(sent.at(1)).at("phase"), row.inPlay ? "play" : "bid") << row.what;
    }
}

TEST(ProtocolPlayer, AProgramThatFaultsThreeTimesIsNotStartedAgain) {
    ProgramDef def;
    def.arguments = {"scripted"};
    std::vector<std::string> sent;
    ProtocolPlayer player(def, [&](const std::vector<std::string>&, std::string*) {
        // Each start gets a fresh channel with the same unreadable greeting, so every attempt
        // fails alike.
        return std::make_unique<ScriptedChannel>(std::deque<ScriptedChannel::Step>{{R::Line, "no hello"}}, sent);
    });
    for (int attempt = 0; attempt < ProgramDef::kFaultsPerRun; ++attempt) {
        // Checked before each attempt, so the program must still be startable after one fault
        // fewer than the limit and refused only once the limit is reached.
        EXPECT_TRUE(player.mayStart());
        EXPECT_EQ(player.start(RoundRules{}), ProgramFault::Malformed);
    }
    EXPECT_FALSE(player.mayStart());
}

}  // namespace

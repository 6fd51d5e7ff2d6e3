#pragma once
// Putting the live table into an exact round for a screen test: the hands
// written by rank ("3 3 4 SJ BJ", suits handed out across all three hands so
// no code repeats), the landlord, the seat to act and the combination to
// beat, then that seat's turn started as the turn cycle starts it. The
// computer seats are held (their scheduled turns dropped) unless the test
// lets them play. The human's cards are tapped and dragged at their hit area,
// as a mouse would, through the table's own geometry. Also: reading the bar
// and the labels, capturing the round journal, closing the outside
// services' presentations, and naming test rows after their sentence.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Deal.h"
#include "GameHarness.h"
#include "RulesTestCards.h"
#include "TempDir.h"
#include "dialogs/DialogSucceed.h"
#include "journal/RoundJournal.h"
#include "profile/ProfileKeys.h"
#include "profile/ProfilePorts.h"
#include "store/SharedStore.h"
#include "ui/ShownScreens.h"
#include "ui/TableLayout.h"
#include "ui/TableNodes.h"
#include "widgets/Label.h"
#include "widgets/TextAtlas.h"

#include <nlohmann/json.hpp>

using namespace tolvane::game;

namespace tolvane::testing {

// The table first, no daily login due, idle stretches skipped (tests that watch frames turn that off).
inline GameDef tableGame(int frameWidth = 1138, int frameHeight = 640) {
    GameDef def;
    def.firstScene = TolvaneAppDef::FirstScene::Table;
    def.skipIdleFrames = true;
    def.frameWidth = frameWidth;
    def.frameHeight = frameHeight;
    return def;
}

// Launches the game straight into the table with today's login already offered; the table or null.
inline GameMain* enterTable(GameHarness& game) {
    game.store.setDouble(keys::loginStamp, static_cast<double>(kSomeMorning));
    if (!game.launch()) return nullptr;
    game.runner.step();
    return game.table();
}

// The human's turns are noticed as the autoplay notices them, on the frame after they start.
class HumanTurns {
public:
    HumanTurns() {
        GameMain::setHumanTurnObserver([this](GameMain&) { due_ = true; });
    }
    ~HumanTurns() { GameMain::setHumanTurnObserver(nullptr); }
    // Runs until the human's turn or the result dialog; true for a turn.
    bool waitForTurn(GameHarness& game) {
        due_ = false;
        game.runner.runWhile([this] { return !due_ && !shownScreen<DialogSucceed>(); }, 60);
        return due_ && !shownScreen<DialogSucceed>();
    }

private:
    bool due_ = false;
};

// The world rectangle a node covers.
inline Rect worldBox(const Node& node) {
    const Size size = node.contentSize();
    const Vec2 a = node.convertToWorldSpace({0, 0}), b = node.convertToWorldSpace({size.width, size.height});
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Drops the computer seats' scheduled turns, so nothing moves unless the test moves it.
inline void holdComputers(GameMain& table) {
    if (table.round().seatToAct() != 0) table.session().holdSeatToAct();
}

// Card codes for sets of cards written by rank, no code used twice across them (each set descending).
inline std::vector<std::vector<int>> codesOf(const std::vector<std::string>& sets) {
    std::map<int, int> used;
    std::vector<std::vector<int>> codes(sets.size());
    for (std::size_t k = 0; k < sets.size(); ++k) {
        std::istringstream in(sets[k]);
        for (std::string token; in >> token;) {
            const int value = rulestest::rankValueOf(token);
            const int n = used[value]++;
            if (n >= (value >= 16 ? 1 : 4)) ADD_FAILURE() << "more cards of rank " << token << " than a deck holds";
            codes[k].push_back(value >= 16 ? (value == 16 ? SMALL_JOKER : BIG_JOKER) : (value - 3) * 4 + n);
        }
        std::sort(codes[k].begin(), codes[k].end(), std::greater<>());
    }
    return codes;
}

struct RoundDef {
    // A free lead of toAct.
    static RoundDef lead(std::array<std::string, 3> hands, int landlord, int toAct = 0) {
        RoundDef def;
        def.hands = std::move(hands);
        def.landlord = landlord;
        def.toAct = toAct;
        return def;
    }
    // toAct follows lastSeat's combination.
    static RoundDef follow(std::array<std::string, 3> hands, int landlord, int lastSeat, std::string lastCards,
                           int toAct = 0) {
        RoundDef def = lead(std::move(hands), landlord, toAct);
        def.lastSeat = lastSeat;
        def.lastCards = std::move(lastCards);
        return def;
    }

    std::array<std::string, 3> hands;  // by seat, written by rank
    int landlord = 0;
    int toAct = 0;
    int lastSeat = -1;      // the owner of the combination to beat; -1 for a free lead
    std::string lastCards;  // that combination, by rank (its codes differ from the hands')
    int score = 1;
    int multiple = 1;
    int landlordPlays = 0;  // dzPlayCount so far
};

// The round the table shows, as plain state to change and seat again.
inline game::Round::State stateOf(const GameMain& table) { return table.round().state(); }

// Puts the table into def's round in play and starts the turn of def.toAct (bars shown for the
// human); the computers stay held until the test lets them move.
inline void seatRound(GameMain& table, const RoundDef& def) {
    holdComputers(table);
    table.unschedule("humanTurn");
    table.unschedule("updatePoker");
    // A new trick: the hint starts its stepping afresh, as after a computer turn.
    sharedStore().setBool(keys::hintStarted, false);
    sharedStore().setInt(keys::hintTarget, 0);
    const auto codes = codesOf({def.hands[0], def.hands[1], def.hands[2], def.lastCards});
    game::Round::State s = stateOf(table);
    for (int seat = 0; seat < 3; ++seat) {
        s.hands[seat] = codes[seat];
        s.played[seat].clear();
    }
    s.phase = game::Phase::Playing;
    s.landlordDecided = true;
    s.landlord = def.landlord;
    s.score = def.score;
    s.multiple = def.multiple;
    s.landlordPlays = def.landlordPlays;
    s.trickOwner = -1;
    s.turnCount = 0;
    s.passes = 0;
    if (def.lastSeat >= 0) {
        s.played[def.lastSeat] = codes[3];
        s.trickOwner = def.lastSeat;
        s.turnCount = 1;
    }
    s.seatToAct = def.toAct;
    table.handTouchable = true;
    table.seatRound(game::Round::fromState(s));
    holdComputers(table);
}

// Bidding afresh with the table's hands: every seat still in, `score` the highest bid, toAct to bid.
inline void seatBidding(GameMain& table, int score, int toAct = 0) {
    holdComputers(table);
    game::Round::State s = stateOf(table);
    s.phase = game::Phase::Bidding;
    s.landlordDecided = false;
    s.canBid = {true, true, true};
    s.score = score;
    s.seatToAct = toAct;
    s.trickOwner = -1;
    for (auto& played : s.played) played.clear();
    table.seatRound(game::Round::fromState(s));
    holdComputers(table);
}

// The round over: the table as it stands behind a result dialog (no turn, no clock).
inline void seatOver(GameMain& table) {
    holdComputers(table);
    game::Round::State s = stateOf(table);
    s.phase = game::Phase::Over;
    table.seatRound(game::Round::fromState(s));
}

// The end of a round as the session makes it: the human's coins paid through the profile's wallet, then the
// table draws the end and opens the result dialog (a test's settlement, with no round played to it).
inline void endRound(GameMain& table, const game::Settlement& settlement) {
    game::ProfileWallet wallet;
    wallet.payRound(settlement.coinsOf(0), {});
    table.gameOver(settlement);
}

// Where a player taps hand index i of the human's hand (inside the part of the card that answers).
inline Vec2 handPoint(int index, int handSize) {
    return table_layout::handCardTapPoint(table_layout::currentView(), index, handSize);
}

// A click on hand index `index` of the human's hand.
inline void tapCard(GameHarness& game, int index) {
    const Vec2 at = handPoint(index, static_cast<int>(game.table()->round().hand(0).size()));
    game.runner.tap(at.x, at.y);
}

// A drag with the mouse from hand index `from` to `to`, one move per card on the way.
inline void dragCards(GameHarness& game, int from, int to) {
    const int n = static_cast<int>(game.table()->round().hand(0).size());
    const Vec2 start = handPoint(from, n);
    game.runner.touchDown(start.x, start.y);
    for (int i = from; i != to;) {
        i += to > from ? 1 : -1;
        const Vec2 at = handPoint(i, n);
        game.runner.touchMove(at.x, at.y);
    }
    const Vec2 end = handPoint(to, n);
    game.runner.touchUp(end.x, end.y);
}

// The ranks of the human's raised cards, in hand order.
inline std::string raisedRanks(const GameMain& table) {
    std::vector<int> raised;
    for (std::size_t i = 0; i < table.round().hand(0).size(); ++i) {
        if (table.selected[i]) raised.push_back(table.round().hand(0)[i]);
    }
    return rulestest::ranks(raised);
}

// Taps the human's cards until exactly `codes` are raised (tap completion may raise more; those are
// tapped down again).
inline void selectByTaps(GameHarness& game, const std::vector<int>& codes) {
    GameMain& table = *game.table();
    auto wanted = [&](int code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); };
    const std::vector<int>& hand = table.round().hand(0);
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (wanted(hand[i]) && !table.selected[i]) tapCard(game, static_cast<int>(i));
    }
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (!wanted(hand[i]) && table.selected[i]) tapCard(game, static_cast<int>(i));
    }
}

// A button of the human's bar (tag from table_nodes), or null when the bar does not show it.
inline Button* barButton(const GameMain& table, int tag) {
    Node* panel = table.getChildByTag(table_nodes::kButtonPanel);
    return panel ? dynamic_cast<Button*>(panel->getChildByTag(tag)) : nullptr;
}

// True when the bar shows the button and it takes taps.
inline bool isEnabled(const GameMain& table, int tag) {
    const Button* button = barButton(table, tag);
    return button && button->isEnabled();
}

// The text of a label or digit label found by name under node, or "<none>".
inline std::string textOf(const Node* node, const char* name) {
    Node* found = node ? node->findDescendantByName(name) : nullptr;
    if (auto* label = dynamic_cast<Label*>(found)) return label->string();
    if (auto* digits = dynamic_cast<TextAtlas*>(found)) return digits->string();
    return "<none>";
}

// True when two rectangles share more than an edge.
inline bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Closes whatever the outside services show (the review prompt "later"), as a player would.
inline void dismissPresentations() {
    for (int i = 0; i < 5 && currentPresentation().kind != Presentation::Kind::None; ++i) closeTopmostPresentation();
}

// A test row's name from its `what` sentence: its words run together, each capitalised.
template <class Row>
std::string rowName(const ::testing::TestParamInfo<Row>& row) {
    std::string name;
    bool capital = true;
    for (const char ch : std::string(row.param.what)) {
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            name += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
            capital = false;
        } else {
            capital = true;
        }
    }
    return name;
}

// The round journal written to a temporary file while the object lives; lines() stops the writing.
class JournalCapture {
public:
    JournalCapture() : file_(std::fopen((dir_ / "journal.jsonl").c_str(), "w")) { RoundJournal::open(file_); }
    ~JournalCapture() { close(); }
    JournalCapture(const JournalCapture&) = delete;
    JournalCapture& operator=(const JournalCapture&) = delete;

    // Every line written so far, parsed; the journal is closed from now on.
    std::vector<nlohmann::json> lines() {
        close();
        std::vector<nlohmann::json> parsed;
        std::ifstream in(dir_ / "journal.jsonl");
        for (std::string line; std::getline(in, line);) parsed.push_back(nlohmann::json::parse(line));
        return parsed;
    }

private:
    void close() {
        if (!file_) return;
        RoundJournal::open(nullptr);
        std::fclose(file_);
        file_ = nullptr;
    }
    TempDir dir_{"table-journal"};
    std::FILE* file_;
};

}  // namespace tolvane::testing

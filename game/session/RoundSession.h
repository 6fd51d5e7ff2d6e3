#pragma once
// One table's round life, below the screens: the round (Round), what
// happened in it (RoundRecord, from which every seat's view is read), who
// plays each seat (SeatPlayer), the turn clock and the computer seats' waits,
// the journal's lines, the saved round and the payment of a settlement. The
// table only draws what the session tells it and forwards the human's taps
// and keys; a test or a tool drives whole rounds with memory behind the
// ports and gets the journal a table would write.
//
// Time: the session keeps time on a Timeline of its own, which the table
// hands to its scheduler, so a paused table stops the clock and the waits
// exactly as it stops its own callbacks, and a headless run skips the
// frames in which nothing is due. The clock ticks every second of a round
// under way; a computer seat (and hosting) makes its move 3 seconds into its
// turn, or on the first frame after that on which its search has finished
// (in virtual time it is waited for, so a journal never depends on how fast
// a search ran).
//
// Each verb, whatever made it (the human's input, the clock, a seat's
// player), goes through one path: the round's events are recorded, the
// journal lines are handed over, the store is written (the saved round, or
// the payment that ends it), the lines go out, then the table is told, then
// the next turn begins.
//
// The round as kept: the session keeps the lines of the round under way
// (its table line with the round's own level, then deal to over, with a
// seats line after each deal for the faces and voices the journal leaves
// out; a resumed round's lines before the resume rebuilt from its record)
// and hands them to the wallet with the payment, which keeps them in the
// same store write as the coins.
//
// A replay: the same session driven by a kept round instead of the table's
// seats. Its deal is dealt again and every seat, the human's too, is played
// by a ReplaySeat that makes the kept move at the seat's moment; the rate of
// the session's time is the replay's speed (0 while paused); nothing is paid
// or saved, and a seek replays the record up to a move at once. The table
// draws it as it draws a live round.
//
// Program seats: a computer seat may be an outside program's (ProgramSeat),
// kept across rounds whatever the level. It is started when the table is
// entered (its seat line follows the table line) and, after a fault, afresh at
// the next deal (its seat line before the deal's), until its third fault; it
// hears every journal line of the round as its seat may see it.
//
// Hosting: the human may hand the seat to hosting (the button, or two
// timeouts in a row when the setting asks for it); it plays from the next
// decision of the human's seat, taking the turn under way 3 seconds into it
// (at once if that has passed), until it is handed back. It stays on across
// rounds; a resumed round starts without it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "JournalRead.h"
#include "ProgramSeat.h"
#include "Round.h"
#include "RoundRecord.h"
#include "RoundSave.h"
#include "SeatPlayer.h"
#include "SessionPorts.h"
#include "TableCues.h"
#include "base/LineChannel.h"
#include "base/Timeline.h"

namespace tolvane::game {

// What one verb did, for the table to draw.
struct SessionUpdate {
    std::vector<TableEvent> events;
    int turnSeat = -1;        // the seat whose turn begins with this update, -1 for none
    bool playBegins = false;  // that turn is the landlord's opening lead
    bool byComputer = false;  // a player other than the human's own hand made the move
    bool hosted = false;      // the turn that begins is hosting's (the human has no bar)
};

// What the table hears from its session.
class SessionListener {
public:
    virtual ~SessionListener() = default;
    // A verb was applied and stored; draw it (and the turn that begins).
    virtual void sessionUpdated(const SessionUpdate& update) = 0;
    // The turn clock's second, before it counts down: seconds is what the clock shows.
    virtual void clockTicks(int seconds) = 0;
    // Hosting took the human's seat or gave it back; turnSeat is the turn to redraw, -1 for none.
    virtual void hostingChanged(bool on, int turnSeat) = 0;
    // The master's hint asked in this turn of the human's is ready: its play, or a pass.
    virtual void hintFound(const ComputerMove& move) { (void)move; }
};

struct SessionDef {
    uint64_t runSeed = 1;          // the run's one seed: searches are keyed by it and the round's number
    bool waitForThinking = false;  // virtual time: a seat still thinking at its moment is waited for
    bool hostOnTimeouts = false;   // two timeouts of the human in a row turn hosting on
    // Outside programs at the computer seats (docs/bot-protocol.md): a seat's argument list (empty: the level's
    // computer plays it), how a program is started, and a decision's time limit in real seconds.
    std::array<std::vector<std::string>, kSeatCount> programs;
    LineChannelStarter startProgram;
    double programDecisionSec = 3;
};

class RoundSession {
public:
    RoundSession(SessionDef def, Wallet& wallet, RoundLog& log);
    ~RoundSession();
    RoundSession(const RoundSession&) = delete;
    RoundSession& operator=(const RoundSession&) = delete;

    // Who hears the session (the table); null for none.
    void setListener(SessionListener* listener) { listener_ = listener; }
    // The session's time: whoever drives the session advances it (the table's scheduler).
    tolvane::Timeline& timeline() { return timeline_; }

    // ---- the table's life ----
    // A new table: the journal's table line, with the computer level's name (null for the standard one), then
    // the program seats started under rules, each named by a seat line.
    void enterTable(const char* difficulty, const RoundRules& rules = {});
    // Deals a new round with these names for the computer seats of level (keys' aiLevel), by rules, and
    // opens the bidding: the clock (of turnSeconds a turn; none at 0) starts and the first bidder's turn
    // begins. A round by no shuffle is dealt from the last round's cards as they were played, when this
    // table has played one.
    void startRound(const std::array<std::string, kSeatCount>& names, int level, const RoundRules& rules = {},
                    int turnSeconds = kTurnSeconds);
    // The next round from the result dialog starts without two of the cooperation flags.
    void clearCarriedFlags() { round_.clearCarriedFlags(); }
    // Resumes a saved round where it stood (its record replayed), at level, the turn under way with a
    // fresh clock of turnSeconds; false when it does not replay.
    bool resume(const SavedRound& saved, int level, int turnSeconds = kTurnSeconds);
    // Puts round at the table as it stands (a test's or a tool's scenario) with a fresh clock. It has no
    // record, so it is never saved, and a search sees no moves before it.
    void seatRound(const Round& round, int level);
    // The table leaves: every wait and search stops.
    void leave();

    // ---- a replay ----
    // Replays kept (a round read back that begins with its deal) at the seats' moments, from its deal; the
    // lines go to the log as a live round's would, and nothing is paid or saved.
    void startReplay(const JournalRound& kept);
    bool isReplay() const { return replay_.has_value(); }
    // The moves of the replay made so far, of all its deals, and how many it holds.
    int replayPosition() const;
    int replayLength() const { return replay_ ? replay_->moveCount() : 0; }
    // The replay as it stood after its first position moves (0: its first deal, bidding open), with the next
    // move at its moment; a position beyond either end is taken as that end.
    void seekReplay(int position);
    // How fast the replay's time runs: its speed (1, 2, 4), or 0 while paused.
    void setReplayRate(double rate) { timeline_.setRate(rate); }
    // The round under way as it is kept so far: its table line, then deal to the latest move (with a seats
    // line after each deal), each line with its newline.
    const std::vector<std::string>& roundLines() const { return roundLines_; }

    // ---- the human's input ----
    // True when seat 0 may play these cards now: the play button's state and the play ask this.
    bool mayPlay(const std::vector<int>& cards) const;
    // True while the human is to act by input (the human's turn, not hosted).
    bool awaitsHuman() const;
    void humanBids(int bid);
    // The human's yes or no to the decision due (calling, robbing, doubling, showing).
    void humanDecides(bool yes);
    void humanPlays(const std::vector<int>& cards);
    // The pass button (Button) or the hint that found nothing (Hint).
    void humanPasses(PassSource source);
    // Asks the master level's choice for the human's play now, from what seat 0 sees, searched on a
    // worker (waited for where the session waits for thinking); the listener hears hintFound. False,
    // asking nothing, outside the human's turn in play and once it was asked in this turn.
    bool askMasterHint();
    // True from the ask until the hint is found (or the turn ends).
    bool isHintThinking() const { return hint_ != nullptr; }
    // Runs the human's clock out at once (the autoplay's fallback when a button did not take).
    void runHumanClockOut();
    // The hosting button: on (it takes the human's seat) or off (the seat is the human's again).
    void setHosting(bool on);
    bool isHosting() const { return hosting_; }
    // The seat to act makes no move by itself in this turn (a test or a tool that moves the seats itself).
    void holdSeatToAct() { stopTurn(); }
    // The seat to act makes move as if its player had chosen it (a test or a tool that moves the seats).
    void makeMove(const ComputerMove& move);
    // Extra state of the table's own (a JSON object), kept with the saved round.
    void setTableExtras(std::string json);

    // ---- what the table reads ----
    const Round& round() const { return round_; }
    const RoundRecord& record() const { return record_; }
    const TableCues& cues() const { return cues_; }
    // The table's extras of a resumed round (a JSON object).
    const std::string& tableExtras() const { return tableExtras_; }

private:
    enum class Mover { Human, Seat, Clock };
    // byHosting: hosting made a seat's move for the human's seat (its bid or decision says so).
    void apply(const RoundEvents& events, Mover mover, bool byHosting = false);
    void journal(const RoundEvents& events, bool byHosting);
    // Deals (drawn, from the last round's cards, or the replay's next kept deal) and opens the bidding,
    // telling the table both.
    void dealAndOpen(bool unshuffled);
    // The kept table line of a round of number at level (the journal's name, null for the standard one).
    void beginRoundLines(int number, const char* level);
    // Adds record's lines to the round's kept lines (a resumed round's moves before the resume, a seek).
    void keepLinesOf(const RoundRecord& record);
    // All three said no to calling: the deal is thrown in and dealt again, shuffled, the round's number kept.
    void redeal();
    // The finished round's plays and hands, for the deck of a round by no shuffle.
    void keepForTheNextDeck();
    void storeMove();
    void beginTurn();
    void decide();
    void tickClock();
    void switchHosting(bool on, const char* cause);
    SeatPlayer& playerOf(int seat);
    SeatTurn turnOf(int seat) const;
    void dealPlayers(int level);
    // Starts each program seat that is not running and may be started, with its seat line.
    void startPrograms(const RoundRules& rules);
    void programFailed(int seat, protocol::ProgramFault fault);
    void stopTurn();
    void startClock();
    void lookForHint();

    SessionDef def_;
    Wallet& wallet_;
    RoundLog& log_;
    SessionListener* listener_ = nullptr;
    tolvane::Timeline timeline_;
    Round round_;
    RoundRecord record_;
    TableCues cues_;
    std::array<std::unique_ptr<SeatPlayer>, kSeatCount> players_;
    std::array<ProgramSeat*, kSeatCount> programSeats_{};  // the seats of players_ an outside program plays
    std::unique_ptr<SeatPlayer> hostingPlayer_;
    std::unique_ptr<SeatPlayer> hint_;  // the master's search for the human's hint while it runs
    bool hintAsked_ = false;            // in the human's turn under way
    bool hosting_ = false;
    int humanTimeouts_ = 0;   // the human's timeouts in a row this round
    double turnBeganAt_ = 0;  // the session's time when the seat to act's turn began
    uint64_t roundSeed_ = 1;  // the run's seed for this round (a resumed round keeps the one it was dealt in)
    int roundNumber_ = 0;     // this round's number in the run that dealt it
    std::string tableExtras_ = "{}";
    std::array<std::string, kSeatCount> names_;
    // The last round's plays in order and the cards left in its hands: the deck of a round by no shuffle.
    std::vector<std::vector<int>> lastPlays_;
    std::array<std::vector<int>, kSeatCount> lastHands_;
    bool hasLastRound_ = false;
    std::vector<std::string> roundLines_;  // the round under way as it is kept
    std::optional<JournalRound> replay_;   // the kept round a replay plays, or none at a live table
    int replayDeal_ = 0;                   // the index of its deal under way
};

}  // namespace tolvane::game

#pragma once
// How a round session reaches the outside: two small ports, so a session
// runs the same at the table (the profile and the journal file behind them)
// and in a test or a tool (memory behind them).
//
// Order, so a kill at any moment leaves the store never behind the journal:
// the session opens a move, hands it its journal lines, then makes the
// move's store writes (the saved round, or the payment that ends it), then
// closes the move, and only then are the lines written.
//
// A replay has neither behind it: nothing is paid, journalled or saved
// (NullRoundLog; the session never pays a replayed round).
#include <cstdint>
#include <string>

namespace tolvane::game {

// The coin balance and its one writer.
class Wallet {
public:
    virtual ~Wallet() = default;
    virtual int balance() const = 0;
    // Pays a settled round's coins (won or lost) in the same store write that ends the saved round and keeps
    // the round among the finished ones: roundLines are its lines (its table line, then deal to over, each
    // with its newline), to which the payment adds its coins line when the balance moves.
    virtual void payRound(int64_t coins, const std::string& roundLines) = 0;
};

// The journal and the saved round.
class RoundLog {
public:
    virtual ~RoundLog() = default;
    // The latest round's number in the run (0 before the first).
    virtual int roundNumber() const = 0;
    // Counts a new round of the run (a deal, or a resumed round) and answers its number.
    virtual int beginRound() = 0;
    // A move begins: journal lines are held until it ends (the coins line of a payment among them).
    virtual void beginMove() = 0;
    // One journal line (with its newline), held while a move is open.
    virtual void line(const std::string& text) = 0;
    // The move's store writes are done: the held lines go out in order.
    virtual void endMove() = 0;
    // True when a saved round outlives the process (a profile on disk), so saving it is worth the write.
    virtual bool keepsSavedRound() const = 0;
    // The round in progress as text (see RoundSave).
    virtual void saveRound(const std::string& text) = 0;
};

// A log that keeps nothing: a replay's, whose lines are the kept round's already.
class NullRoundLog final : public RoundLog {
public:
    int roundNumber() const override { return round_; }
    int beginRound() override { return ++round_; }
    void beginMove() override {}
    void line(const std::string&) override {}
    void endMove() override {}
    bool keepsSavedRound() const override { return false; }
    void saveRound(const std::string&) override {}

private:
    int round_ = 0;
};

}  // namespace tolvane::game

#pragma once
// The seat players of a table: the human, the standard and expert computer
// levels and hosting (see SeatPlayer).
#include <future>
#include <memory>

#include "SeatPlayer.h"

namespace tolvane::game {

// The human's seat: it answers by the table's input.
class HumanSeat final : public SeatPlayer {
public:
    bool answersByInput() const override { return true; }
    std::optional<ComputerMove> move(const SeatTurn&, bool) override { return std::nullopt; }
};

// The standard computer: a random bid, the lead-and-follow choice, and the driver's overrule rules.
class StandardSeat final : public SeatPlayer {
public:
    std::optional<ComputerMove> move(const SeatTurn& turn, bool wait) override;
};

// The expert: in play, a search over sampled deals from the seat's view, on a worker while the seat
// waits out its delay; it bids as the standard computer does.
class ExpertSeat final : public SeatPlayer {
public:
    ~ExpertSeat() override;
    void turnBegins(const SeatTurn& turn) override;
    std::optional<ComputerMove> move(const SeatTurn& turn, bool wait) override;
    void turnAbandoned() override;

private:
    std::future<ComputerMove> search_;
};

// Hosting plays the human's seat: in play the turn clock's own choice for it, bidding as the computer
// seats bid; its moves are the human's seat's with the source "hosting", which sets no cooperation flag.
class HostingSeat final : public SeatPlayer {
public:
    std::optional<ComputerMove> move(const SeatTurn& turn, bool wait) override;
};

// A seat of a replay: it makes the move the kept round holds at this point of its deal, at the seat's moment;
// nothing once the kept moves run out (a round cut short).
class ReplaySeat final : public SeatPlayer {
public:
    // kept: the replayed round's deals (each but the last thrown in), which outlive the seat.
    explicit ReplaySeat(const std::vector<RoundRecord>& kept) : kept_(kept) {}
    std::optional<ComputerMove> move(const SeatTurn& turn, bool wait) override;

private:
    const std::vector<RoundRecord>& kept_;
};

// The computer player of a level (keys' aiLevel: 0 standard, 1 expert).
std::unique_ptr<SeatPlayer> computerSeat(int level);
// The journal's name of a computer level (its table line's difficulty), null for the standard one.
const char* levelName(int level);

}  // namespace tolvane::game

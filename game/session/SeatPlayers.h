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

// The computer player of a level (keys' aiLevel: 0 standard, 1 expert).
std::unique_ptr<SeatPlayer> computerSeat(int level);

}  // namespace tolvane::game

#pragma once
// The seat players of a table: the human, the standard, expert and master
// computer levels and hosting (see SeatPlayer).
#include <functional>
#include <future>
#include <memory>

#include "ComputerLevel.h"
#include "SeatPlayer.h"
#include "SeatView.h"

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

// A searching level (the expert, the master): its decision is a search over sampled deals from the
// seat's view, run on a worker while the seat waits out its delay. A decision the search does not take
// (the expert's bids) is the standard computer's.
class SearchingSeat final : public SeatPlayer {
public:
    struct Search {
        uint64_t runSeed = 1;
        uint64_t roundNumber = 0;
    };
    // The search's decision for the view's seat; it runs on a worker, from its own copy of the view.
    using Decide = std::function<ComputerMove(const expert::SeatView& view, Decision due, const Search& seeds)>;
    SearchingSeat(Decide decide, bool searchesBids) : decide_(std::move(decide)), searchesBids_(searchesBids) {}
    ~SearchingSeat() override;
    void turnBegins(const SeatTurn& turn) override;
    std::optional<ComputerMove> move(const SeatTurn& turn, bool wait) override;
    void turnAbandoned() override;

private:
    Decide decide_;
    bool searchesBids_;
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

// The computer player of a level (a number no level has plays as the standard one).
std::unique_ptr<SeatPlayer> computerSeat(int level);

}  // namespace tolvane::game

#include "SeatLevels.h"

namespace tolvane::console {

std::optional<SeatLevel> levelNamed(std::string_view name) {
    if (name == "standard") return SeatLevel::Standard;
    if (name == "expert") return SeatLevel::Expert;
    if (name == "master") return SeatLevel::Master;
    return std::nullopt;
}

std::string_view levelName(SeatLevel level) {
    switch (level) {
        case SeatLevel::Standard: return "standard";
        case SeatLevel::Expert: return "expert";
        case SeatLevel::Master: return "master";
    }
    return "standard";
}

game::ComputerMove levelMove(SeatLevel level, const LevelBudgets& budgets, long seed, int gameNumber,
                             const game::Round& round, int seat, const game::RoundRecord& history) {
    const bool bidding = round.phase() == game::Phase::Bidding;
    if (level == SeatLevel::Standard || (level == SeatLevel::Expert && bidding)) return game::standardMove(round, seat);
    const game::expert::SeatView view = game::expert::seatView(round, seat, history);
    if (level == SeatLevel::Expert) {
        game::expert::ExpertDef def = budgets.expert;
        def.seed = static_cast<uint64_t>(seed);
        def.round = static_cast<uint64_t>(gameNumber);
        return game::expert::expertMove(view, def);
    }
    game::master::MasterDef def = budgets.master;
    def.seed = static_cast<uint64_t>(seed);
    def.round = static_cast<uint64_t>(gameNumber);
    return bidding ? game::master::masterBid(view, def) : game::master::masterMove(view, def);
}

}  // namespace tolvane::console

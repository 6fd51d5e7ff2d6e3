/*
 * Plays seats for another program over a line protocol: JSON messages come in on one stream and
 * answers go out on the other. A hello sets the seed and playouts kept in BotState; each act is
 * read into a request, decided at the chosen level and answered under its own id. Between lines
 * only that state and the random stream behind the standard level's bids live on. An act that
 * comes before any hello is answered too, with the defaults.
 */
#include "BotCommand.h"

#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "CardList.h"
#include "Deal.h"
#include "Expert.h"
#include "ExpertDecisions.h"
#include "ExpertRandom.h"
#include "HandStrength.h"
#include "Master.h"
#include "ProtocolMessages.h"
#include "SampledDeal.h"
#include "SeatLevels.h"
#include "base/LineChannel.h"
#include "base/Random.h"

using namespace tolvane::game;

namespace tolvane::console {

namespace {

struct BotState {
    ComputerLevel level = ComputerLevel::Expert;
    uint64_t seed = 1;
    expert::ExpertDef expert;
    master::MasterDef master;
};

// The standard level's yes or no by the strength of its hand, as at the table; the caller of a rob is the
// first seat that said yes.
bool standardYes(const expert::SeatView& view, Decision due) {
    // One strength number serves every question; only the threshold it must reach changes.
    const int strength = handStrength(view.hand);
    using T = DecisionThresholds;
    // The first yes sticks: if seat 1 says yes and then seat 2, caller stays 1, so a Rob put to
    // seat 1 is held to kRobBack and one put to seat 2 to kRob. With no yes so far it stays -1 and
    // kRob applies.
    int caller = -1;
    for (const expert::SeenMove& move : view.moves) {
        if (move.kind == expert::SeenMove::Kind::Decide && move.yes && caller < 0) caller = move.seat;
    }
    switch (due) {
        case Decision::Call: return strength >= T::kCall;
        case Decision::Rob: return strength >= (view.seat == caller ? T::kRobBack : T::kRob);
        // Until the landlord is known, the farmers' threshold applies to whoever is asked.
        case Decision::Double:
            return strength >=
                   (view.landlordKnown && view.seat == view.landlord ? T::kLandlordDoubles : T::kFarmerDoubles);
        case Decision::Show: return strength >= T::kShow;
        default: return false;
    }
}

// standardMove wants a whole Round but the request carries one seat's view, so a Round is drawn
// from that view first.
ComputerMove standardPlay(const protocol::ActRequest& request, const BotState& state) {
    // The key depends on the seed, the round and the number of moves seen, not on earlier
    // requests, so a repeated request draws from the same random stream, while a turn three moves
    // later gets another.
    expert::SplitMix64 random(expert::mixKey(
        {state.seed, static_cast<uint64_t>(request.round), static_cast<uint64_t>(request.view.moves.size())}));
    const Round sampled = expert::sampledRound(request.view, random);
    return standardMove(sampled, request.view.seat);
}

ComputerMove decide(const protocol::ActRequest& request, const BotState& state) {
    const expert::SeatView& view = request.view;
    // Copies, because seed and round belong to this request while the other settings in state must
    // stay as they are.
    expert::ExpertDef expertDef = state.expert;
    expertDef.seed = state.seed;
    expertDef.round = static_cast<uint64_t>(request.round);
    master::MasterDef masterDef = state.master;
    masterDef.seed = state.seed;
    masterDef.round = static_cast<uint64_t>(request.round);
    ComputerMove move;
    switch (request.due) {
        case Decision::Bid:
            // Only master has a bid of its own; expert shares computerBid() with standard.
            if (state.level == ComputerLevel::Master) return master::masterBid(view, masterDef);
            move.kind = ComputerMove::Kind::Bid;
            // If the bids allowed are 0, 2 and 3 and this gives 1, the answer becomes 0.
            move.bid = computerBid();
            // At the table a bid not above the score drops the seat, which the protocol says as no bid.
            if (std::find(request.bids.begin(), request.bids.end(), move.bid) == request.bids.end()) move.bid = 0;
            return move;
        case Decision::Play:
            if (state.level == ComputerLevel::Expert) return expert::expertMove(view, expertDef);
            if (state.level == ComputerLevel::Master) return master::masterMove(view, masterDef);
            return standardPlay(request, state);
        default:
            if (state.level == ComputerLevel::Master) return master::masterDecision(view, request.due, masterDef);
            if (state.level == ComputerLevel::Expert) return expert::expertDecision(view, request.due, expertDef);
            move.kind = ComputerMove::Kind::Decide;
            move.yes = standardYes(view, request.due);
            return move;
    }
}

}  // namespace

int runBot(int argc, char** argv, std::istream& in, std::ostream& out) {
    BotState state;
    // Options come in name and value pairs after the first argument; a repeated --level takes the
    // last value.
    for (int i = 2; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option != "--level") throw ProtocolError("unknown bot option '" + option + "' (try --help)");
        if (i + 1 >= argc) throw ProtocolError("bot option --level needs a value");
        const auto level = levelNamed(argv[i + 1]);
        if (!level)
            throw ProtocolError(std::string("--level must be standard, expert or master, got '") + argv[i + 1] + "'");
        state.level = *level;
    }
    const char* name = levelName(state.level);
    // Declared before useBids so that it outlives it; a hello reseeds it.
    Lrand48Random bids(1);
    const ScopedRandom useBids(bids);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() > LineChannel::kMaxLineBytes) continue;
        // With exceptions off, broken JSON gives a discarded value, which is no object, so the
        // line is skipped.
        const nlohmann::json message = nlohmann::json::parse(line, nullptr, false);
        if (!message.is_object() || !message.contains("type") || !message.at("type").is_string()) continue;
        const std::string type = message.at("type").get<std::string>();
        if (type == "hello") {
            // A negative or fractional seed is ignored and the current one stays.
            if (message.contains("seed") && message.at("seed").is_number_unsigned())
                state.seed = message.at("seed").get<uint64_t>();
            // Zero or fewer playouts count as 1.
            if (message.contains("playouts") && message.at("playouts").is_number_integer())
                state.expert.playouts = std::max(1, message.at("playouts").get<int>());
            // The standard level's bids draw from a stream of the run's own.
            bids.seed(static_cast<long>(expert::mixKey({state.seed}) >> 33));
            out << nlohmann::ordered_json{{"type", "hello"},
                                          {"protocol", protocol::kProtocolVersion},
                                          {"name", std::string("tolvane-rules ") + name}}
                       .dump()
                << std::endl;
        } else if (type == "act") {
            std::string why;
            const std::optional<protocol::ActRequest> request = protocol::readAct(line, &why);
            if (!request) {
                // The complaint goes to standard error, as out carries only protocol lines; the
                // request gets no answer.
                std::cerr << "tolvane-rules bot: a request it cannot read (" << why << ")\n";
                continue;
            }
            // The flush matters: the other side may be waiting for this line before it sends more.
            out << protocol::answerMessage(request->id, request->due, decide(*request, state)) << std::endl;
        }
        // Events and lines of kinds it does not know change nothing: each request carries the whole view.
        if (!out) return 1;
    }
    return 0;
}

}  // namespace tolvane::console

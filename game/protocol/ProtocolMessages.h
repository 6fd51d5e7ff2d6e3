#pragma once
// The seat protocol's messages (docs/bot-protocol.md), written and read in one
// place for both ends: the game's and the duel's program seats write hello,
// event and act lines and read the answers; `tolvane-rules bot` reads them
// back and answers. Everything a message carries comes from one seat's view
// (SeatView) or from the public journal lines filtered for the seat, so a
// program is never told a card its seat could not see at the table.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ComputerDriver.h"
#include "RoundRules.h"
#include "SeatView.h"

namespace tolvane::game::protocol {

inline constexpr int kProtocolVersion = 1;

// The host's greeting: the seat, the run's seed, the rules and, from the duel and the match, the playouts.
std::string helloMessage(int seat, uint64_t seed, const RoundRules& rules, std::optional<int> playouts);
// The program's greeting read: its name, or nothing (the reason in *error) for anything else.
std::optional<std::string> programHello(std::string_view line, std::string* error);

// The event seat's program is told for one journal line, or nothing for a line that is no public event
// (the table, coins, seats and hosting lines). A deal line becomes the seat's own hand; a landlord line carries
// the bottom cards (kept from the deal line in *bottom) and the 20-card hand only for the landlord's own seat;
// every line loses its source, which would tell a computer's reason (a play it turned into a pass), and a play's
// combination type is named "playType", since "type" names the message.
std::optional<std::string> eventFor(int seat, std::string_view journalLine, std::array<int, 3>& bottom);

// The bids the seat to act may make now: 0 (no bid), then every bid above the score up to 3.
std::vector<int> allowedBids(int score);

// A request for seat's decision, as a program reads it.
struct ActRequest {
    int64_t id = 0;
    Decision due = Decision::None;
    int round = 0;
    expert::SeatView view;
    std::vector<std::vector<int>> choices;  // play: legal plays by rank pattern ([] the pass when following)
    std::vector<int> bids;                  // bid: the allowed bids
};
// The request line for a decision, from the seat's view alone.
std::string actMessage(const ActRequest& request);
// A request line read back; nothing (the reason in *error) when it is not one.
std::optional<ActRequest> readAct(std::string_view line, std::string* error);

// The answer to request id: a bid, a yes or no for the phase, or a play ([] passes).
std::string answerMessage(int64_t id, Decision due, const ComputerMove& move);

// What a program's line is to the pending request (id, due).
struct AnswerRead {
    enum class Kind { Move, Ignored, Malformed };
    Kind kind = Kind::Malformed;
    ComputerMove move;  // Move: the decision, not yet checked against the rules
    std::string why;    // Ignored, Malformed: for the log
};
AnswerRead readAnswer(std::string_view line, int64_t id, Decision due);

}  // namespace tolvane::game::protocol

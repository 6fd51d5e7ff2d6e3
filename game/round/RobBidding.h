#pragma once
// Calling and robbing the landlord (叫地主 / 抢地主), as plain state the round
// keeps. The first seat to speak is the first bidder; in turn each seat calls
// or says no (不叫) until one calls; if all three say no, the deal is thrown
// in. After a call, each other seat that has not said no, in turn order, may
// rob (抢地主: the multiple doubles and the robber becomes the prospective
// landlord) or not; if anyone robbed, the caller may rob back once. The last
// seat to call or rob is the landlord.
#include <array>

namespace tolvane::game {

struct RobBidding {
    enum class Stage { Calling, Robbing, RobbingBack, Done };
    Stage stage = Stage::Calling;
    std::array<bool, 3> declined{};  // said no to calling: such a seat never robs
    int caller = -1;
    int holder = -1;               // the prospective landlord
    std::array<int, 2> robbers{};  // the seats that may rob, in turn order
    int robberCount = 0;
    int nextRobber = 0;
    bool anyRobbed = false;

    bool operator==(const RobBidding&) const = default;
};

// What one decision led to.
struct RobStep {
    bool doubles = false;   // a rob: the multiple doubles
    int next = -1;          // the seat to speak next, -1 when the bidding is over
    int landlord = -1;      // the landlord once it is known
    bool thrownIn = false;  // all three said no: the deal is thrown in
};

// Bidding that opens with first to speak.
RobBidding openRobBidding();
// seat (the one to speak) says yes (calls, robs) or no.
RobStep robDecide(RobBidding& bidding, int seat, bool yes);

}  // namespace tolvane::game

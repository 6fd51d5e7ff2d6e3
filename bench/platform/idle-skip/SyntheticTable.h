#pragma once
// A stand-in for the card table with the same kinds of timing, for idle-skip,
// driving the game's own round model (the deal, the bids and every play and
// pass are the round's, the computer seats the standard driver's, the human's
// the clock's choice): a deal of flying cards, 3 s computer turns that
// unschedule themselves, a human seat played through the 1 s turn clock's
// timeout, short one-shots
// (0.3, 0.5, 0.8, 1.0 s), card flights, effects of one to three seconds that
// remove themselves, coins that jump and call back, smoke with a per-frame
// update, and the endless looks (the sway, two pulses, the crown's glint).
// Every decision reseeds a generator from the clock seam in whole seconds, as
// the computer players do, so a callback a frame early or late changes every
// round after it (the round's bomb step reseeds from the same seam). Each
// callback folds its frame and clock reading into a signature, the bench's
// journal.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "Round.h"
#include "scene/Node.h"
#include "scene/SpriteFrame.h"

using namespace tolvane::game;

namespace tolvane::bench {

class SyntheticTable : public Node {
public:
    // A table of sprites showing frames of cardFace; frames() says which frame a callback runs in.
    SyntheticTable(SpriteFrame cardFace, std::function<uint64_t()> frames);
    // Adds the looks and deals the first round; call once the table is in the running scene.
    void start();
    int roundsPlayed() const { return rounds_; }
    // A hash of every callback's (frame, event, clock reading) so far.
    uint64_t signature() const { return signature_; }

private:
    enum Event : uint64_t {
        kDeal,
        kBid,
        kComputerTurn,
        kClockTick,
        kHumanTimeout,
        kHideTag,
        kLastCards,
        kCoin,
        kSmokeOut,
        kSettle
    };
    void note(Event event);
    std::minstd_rand& reseeded();
    void deal();
    void turn(int seat);
    void move(int seat);
    void play(int seat);
    void addLooks();
    std::shared_ptr<Node> card(float x, float y);

    SpriteFrame face_;
    std::function<uint64_t()> frames_;
    std::minstd_rand generator_;
    game::Round round_;
    std::vector<std::weak_ptr<Node>> played_;
    int clockTicks_ = 0;
    int rounds_ = 0;
    uint64_t signature_ = 1469598103934665603ull;
};

}  // namespace tolvane::bench

#pragma once
// Runs the actions of all nodes. Actions run in the order they were started;
// an action started during a step first runs in the next step. The manager
// watches targets through weak pointers (an action does not keep its node
// alive) and holds a strong one while stepping, so an action may remove its
// own node. Removal during a step only marks entries; they are dropped after.
//
// Each entry remembers at start whether its action is an idle loop and whether
// it is look-only (the answers cannot change: an action's parts are fixed when
// it is made), so asking what kind of actions run costs one pass over flags.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "actions/Action.h"

namespace tolvane {

class ActionManager {
public:
    // Starts action on target (which must be owned by a shared_ptr).
    void add(std::shared_ptr<Action> action, Node& target);
    // Stops one action, the actions with a tag, or all actions of a target.
    void remove(const Action* action);
    void removeByTag(const Node& target, int tag);
    void removeAllFrom(const Node& target);
    void removeAll();
    // The first running action of target with tag, or null.
    Action* findByTag(const Node& target, int tag) const;
    // How many actions of target are running (started and not done).
    std::size_t countFor(const Node& target) const;
    // True when action is currently running on some target.
    bool isRunning(const Action* action) const;
    // True when every action the next step would advance (target alive, not paused) is an idle loop.
    bool runsOnlyIdleLoops() const;
    // How many of the next frames of dtSec (at most maxFrames) every action the next step would
    // advance only changes looks: idle loops and look-only actions always, others while quiet.
    uint64_t quietFramesAhead(double dtSec, uint64_t maxFrames) const;
    // Advances every action whose target is alive and not paused.
    void step(double dtSec);
    // Advances frames steps of dtSec at once, no more than quietFramesAhead(): idle loops by the whole time
    // in one step, the others with stepFrames(), so they end exactly as stepped frame by frame.
    void skipFrames(double dtSec, uint64_t frames);

private:
    struct Entry {
        std::weak_ptr<Node> target;
        const Node* key = nullptr;
        std::shared_ptr<Action> action;
        bool idleLoop = false;
        bool lookOnly = false;
        bool removed = false;
    };
    // Steps each live, unpaused action with advance(action, idleLoop); marks the ones done.
    template <class Advance>
    void stepEach(Advance advance);
    void markRemoved(Entry& entry);
    void compact();

    std::vector<Entry> entries_;
    bool stepping_ = false;
    bool hasRemoved_ = false;
};

}  // namespace tolvane

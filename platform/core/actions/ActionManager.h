#pragma once
// Runs the actions of all nodes. Actions run in the order they were started;
// an action started during a step first runs in the next step. The manager
// watches targets through weak pointers (an action does not keep its node
// alive) and holds a strong one while stepping, so an action may remove its
// own node. Removal during a step only marks entries; they are dropped after.
//
// Each entry remembers at start whether its action is an idle loop (the answer
// cannot change: an action's parts are fixed when it is made), so asking
// whether only idle loops run costs one pass over flags.
#include <cstddef>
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
    // Advances every action whose target is alive and not paused.
    void step(double dtSec);

private:
    struct Entry {
        std::weak_ptr<Node> target;
        const Node* key = nullptr;
        std::shared_ptr<Action> action;
        bool idleLoop = false;
        bool removed = false;
    };
    void markRemoved(Entry& entry);
    void compact();

    std::vector<Entry> entries_;
    bool stepping_ = false;
    bool hasRemoved_ = false;
};

}  // namespace tolvane

#pragma once
// How the local services deliver their events: on the main thread, from the
// director's scheduler, never from inside the call that caused them. An
// event posted with no delay runs in a later scheduler callback (the next
// frame when posted from a touch or between frames); a delayed one when the
// frames stepped since have covered the delay, so a slow load or a clip's
// end follows the frame time and the headless backend's virtual time drives
// it. Events due on the same frame run in the order they were posted; one
// that posts another sends it to a later frame, which is how a chain such as
// will-dismiss then did-dismiss stays in order, a frame apart.
//
// The queue ticks on a node of its own that is in no scene, so pausing the
// table (the video shield does) never holds back an ad's events. A director
// reset drops its callback; the next post schedules it again.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tolvane {

class Node;

class ServiceEventQueue {
public:
    ServiceEventQueue();
    ~ServiceEventQueue();
    ServiceEventQueue(const ServiceEventQueue&) = delete;
    ServiceEventQueue& operator=(const ServiceEventQueue&) = delete;

    // Runs event on a later frame, once at least delaySec of frame time has passed (negative counts as 0).
    void post(std::function<void()> event, double delaySec = 0);
    // Drops every event not yet run.
    void clear();
    // The events not yet run.
    std::size_t pending() const { return events_.size(); }

private:
    struct Pending {
        double dueSec;
        uint64_t order;
        std::function<void()> event;
    };
    void tick(float dtSec);

    std::shared_ptr<Node> ticker_;
    std::vector<Pending> events_;
    double nowSec_ = 0;
    uint64_t nextOrder_ = 0;
};

}  // namespace tolvane

#pragma once
// Scheduled callbacks of nodes.
//
// Order: each step calls the update() of nodes that asked for it, in the
// order they asked, then the keyed callbacks in the order they were first
// scheduled (scheduling a key again keeps its place). A callback scheduled
// during a step first runs in the next step. An interval callback fires when
// its accumulated time reaches the interval, and fires again in the same
// step if the step was longer than several intervals; it receives the time
// since it last fired. A one-shot is removed after it fires.
//
// Quiet frames: framesBeforeNextCall() says how many of the coming frames
// would call nothing, and skipQuietFrames() runs such frames at once. It adds
// the frame time to each entry once per frame, exactly as step() would, so
// that every callback still fires on the same frame with the same time: a
// product (elapsed + k * dt) would round differently from k sums and could
// move a firing by a frame over a long run. Keeping time in whole frames
// instead was rejected: intervals that are not whole frames (0.3 s at 60 per
// second) would need their own rounding rule, and the sums are cheap (one
// addition per entry per frame, against a whole frame's work saved).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tolvane {

class Node;
class Timeline;

class Scheduler {
public:
    using Callback = std::function<void(float dtSec)>;

    // Schedules callback on target under key; repeats every intervalSec (each step when 0)
    // unless once, in which case it fires a single time after intervalSec.
    void schedule(Node& target, const std::string& key, Callback callback, double intervalSec, bool once);
    void scheduleUpdate(Node& target);
    void unschedule(const Node& target, const std::string& key);
    void unscheduleUpdate(const Node& target);
    void unscheduleAllFrom(const Node& target);
    void unscheduleAll();
    bool isScheduled(const Node& target, const std::string& key) const;
    // Advances timeline with target's frames under key (a keyed entry: unschedule(target, key) detaches
    // it): stopped while target is paused, skipped over with it, gone with it. The timeline must
    // outlive the entry or be detached first.
    void attachTimeline(Node& target, const std::string& key, Timeline& timeline);
    // Runs what is due for live, unpaused targets.
    void step(double dtSec);
    // How many of the next frames of dtSec would call nothing (at most maxFrames): 0 when a callback
    // of a live, unpaused target fires in the next frame (always so for update() and interval 0).
    uint64_t framesBeforeNextCall(double dtSec, uint64_t maxFrames) const;
    // Runs up to maxFrames frames of dtSec in which nothing is called, as step() would; returns how many.
    uint64_t skipQuietFrames(double dtSec, uint64_t maxFrames);

private:
    struct Entry {
        std::weak_ptr<Node> target;
        const Node* key = nullptr;
        std::string name;  // empty for update()
        // On the heap so the vector may grow while it is called; a callback replacing its own
        // entry's is kept in retired_ until it returns.
        std::shared_ptr<Callback> callback;
        double intervalSec = 0;
        double elapsedSec = 0;
        bool once = false;
        bool removed = false;
        Timeline* timeline = nullptr;  // an attached timeline, advanced in the entry's place
    };
    Entry* find(const Node& target, const std::string& name);
    // True when step() would add time to the entry: it is scheduled and its target is alive and not paused.
    static bool isTicking(const Entry& entry);
    void markRemoved(Entry& entry);
    void compactUnlessStepping();

    std::vector<Entry> entries_;
    const Callback* running_ = nullptr;  // the callback being called, if any
    std::shared_ptr<Callback> retired_;  // the running callback after its entry got another
    bool hasRemoved_ = false;
    bool stepping_ = false;
};

}  // namespace tolvane

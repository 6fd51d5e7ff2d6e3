#pragma once
// Timers in a time of their own, for a model that must keep time without a
// node tree (the round session's turn clock and computer waits): the owner
// advances the time, and each timer fires when the time since it started
// reaches its delay, a repeating one again every delay after.
//
// The firing rule is the scheduler's, to the bit (the same sums of each
// frame's time, the same tolerance; see TimerMath): a node may hand its
// timeline to the scheduler, which then advances it with the node's own
// frames, stops it while the node is paused and counts it when it skips
// frames in which nothing fires, so a timer fires on the same frame as a
// scheduled callback of the same delay would.
//
// Rate: the timeline may run faster or slower than the time handed to it (a
// replay at double speed), each advance counting its time times the rate; at
// rate 0 it stands still and fires nothing, not even a timer of no delay. At
// the rate of 1 the sums are the handed times to the bit.
//
// Order: the timers due in one advance fire in the order they were first
// started (starting a running key again keeps its place, stopping it gives it
// up); a timer stopped while another fires is stopped at once, and one
// started anew during an advance first counts time in the next.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tolvane {

class Timeline {
public:
    using Callback = std::function<void()>;

    // Starts (or restarts from 0) the timer key: it fires after delaySec, and again every delaySec when repeats.
    void start(const std::string& key, double delaySec, Callback callback, bool repeats = false);
    // Stops the timer key; nothing when it is not running.
    void stop(const std::string& key);
    void stopAll();
    bool isRunning(const std::string& key) const;

    // Moves the time on by dtSec times the rate and fires what has come due.
    void advance(double dtSec);
    // How much of its own time each second handed to the timeline counts: 1 at first, 0 stands still.
    // A negative or non-finite rate is refused (the rate stays) and false is answered.
    bool setRate(double rate);
    double rate() const { return rate_; }
    // The time advanced so far, summed as it was advanced.
    double now() const { return nowSec_; }
    // How many of the next frames of dtSec would fire nothing (at most maxFrames).
    uint64_t framesBeforeNextCall(double dtSec, uint64_t maxFrames) const;
    // Adds frames frames of dtSec in which nothing fires, as advance() would frame by frame.
    void skipQuietFrames(double dtSec, uint64_t frames);

private:
    struct Timer {
        std::string key;
        std::shared_ptr<Callback> callback;  // on the heap: timers may come and go while it runs
        double delaySec = 0;
        double elapsedSec = 0;
        bool repeats = false;
        bool stopped = false;
    };
    Timer* find(const std::string& key);
    void compact();

    std::vector<Timer> timers_;
    double nowSec_ = 0;
    double rate_ = 1;
    bool advancing_ = false;
};

}  // namespace tolvane

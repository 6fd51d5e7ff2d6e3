#pragma once
// The expert's review (复盘) of one seat's plays and passes in a replayed
// round, on a worker thread: decision after decision, each published as it is
// done, so a replay shows what is ready and never waits. The worker reads
// only its own copy of the round; the review's draws are its own (Review.h),
// so it gives what tolvane-rules review gives for the round. It is stopped
// at the next decision and waited for when the worker goes.
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "JournalRead.h"
#include "Review.h"

namespace tolvane::game {

class ReviewWorker {
public:
    ReviewWorker(JournalRound round, int seat);
    ~ReviewWorker();
    ReviewWorker(const ReviewWorker&) = delete;
    ReviewWorker& operator=(const ReviewWorker&) = delete;

    // The decisions reviewed so far, in order.
    std::vector<expert::ReviewedMove> reviewed() const;
    // How many decisions the review holds in all, and whether every one is reviewed.
    int total() const { return static_cast<int>(indexes_.size()); }
    bool isDone() const;

private:
    void run();

    const JournalRound round_;
    const std::vector<std::size_t> indexes_;
    mutable std::mutex mutex_;
    std::vector<expert::ReviewedMove> reviewed_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace tolvane::game

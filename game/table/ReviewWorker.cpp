/*
 * Reviews one seat's moves in order on its own thread, storing each result under a mutex so other
 * threads can copy what is ready.
 */
#include "table/ReviewWorker.h"

namespace tolvane::game {

// The thread is declared last, so run() starts only once the other members are built.
ReviewWorker::ReviewWorker(JournalRound round, int seat)
    : round_(std::move(round)),
      indexes_(round_.deals.empty() ? std::vector<std::size_t>{} : expert::reviewedIndexes(round_.deals.back(), seat)),
      thread_([this] { run(); }) {}

ReviewWorker::~ReviewWorker() {
    // The flag is read between moves, so the join waits for at most the current one.
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
}

void ReviewWorker::run() {
    for (const std::size_t index : indexes_) {
        if (stopping_) return;
        expert::ReviewedMove reviewed = expert::reviewMove(round_.deals.back(), index, round_.number);
        // The review runs before the lock, so readers wait only for the push.
        const std::lock_guard<std::mutex> lock(mutex_);
        reviewed_.push_back(std::move(reviewed));
    }
}

std::vector<expert::ReviewedMove> ReviewWorker::reviewed() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return reviewed_;
}

bool ReviewWorker::isDone() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return reviewed_.size() == indexes_.size();
}

}  // namespace tolvane::game

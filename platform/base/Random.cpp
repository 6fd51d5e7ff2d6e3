#include "Random.h"

#include <cstdlib>

namespace tolvane {
namespace {

class CLibraryRandom final : public RandomSource {
public:
    void seed(long seedValue) override { srand48(seedValue); }
    long next() override { return lrand48(); }
};

CLibraryRandom cLibrary;
// Per thread, so a worker (the expert's search, the duel's games) can install its own
// stream without touching the one the main thread's table draws from.
thread_local RandomSource* installed = &cLibrary;

}  // namespace

namespace random {
void seed(long seedValue) { installed->seed(seedValue); }
long next() { return installed->next(); }
void setSource(RandomSource* source) { installed = source ? source : &cLibrary; }
RandomSource* source() { return installed; }
}  // namespace random

ScriptedRandom::ScriptedRandom(std::initializer_list<long> draws) : draws_(draws) {}

long ScriptedRandom::next() {
    if (draws_.empty()) return 0;
    const long value = draws_[index_];
    if (index_ + 1 < draws_.size()) ++index_;
    return value;
}

void Lrand48Random::seed(long seedValue) {
    state_ = ((static_cast<uint64_t>(seedValue) & 0xffffffffULL) << 16 | 0x330eULL) & kMask;
}

long Lrand48Random::next() {
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return static_cast<long>(state_ >> 17);
}

ScopedRandom::ScopedRandom(RandomSource& source) : previous_(random::source()) { random::setSource(&source); }

ScopedRandom::~ScopedRandom() { random::setSource(previous_); }

}  // namespace tolvane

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
RandomSource* installed = &cLibrary;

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

ScopedRandom::ScopedRandom(RandomSource& source) : previous_(random::source()) { random::setSource(&source); }

ScopedRandom::~ScopedRandom() { random::setSource(previous_); }

}  // namespace tolvane

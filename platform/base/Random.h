#pragma once
// The random seam. All game randomness is the C library's drand48 family
// (srand48 once at launch, lrand48 for every draw), which keeps deals
// reproducible from a seed on every machine. Routing it through here lets a
// test or tool replace a draw without touching the global generator.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tolvane {

// A replaceable random source with the semantics of srand48/lrand48.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(long seedValue) = 0;
    // A non-negative number in [0, 2^31).
    virtual long next() = 0;
};

// The installed source is per thread: a thread starts with the C library's, and setSource and
// ScopedRandom change the calling thread's only.
namespace random {
// srand48 on the installed source.
void seed(long seedValue);
// lrand48 on the installed source.
long next();
// Installs a source (not owned; must outlive its use); null restores the C library's.
void setSource(RandomSource* source);
// The installed source.
RandomSource* source();
}  // namespace random

// Answers a fixed script of draws in order, then repeats the last one; seeding is ignored.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::initializer_list<long> draws);
    void seed(long) override {}
    long next() override;

private:
    std::vector<long> draws_;
    std::size_t index_ = 0;
};

// The srand48/lrand48 generator as a value of its own (the same numbers as the C library's), so
// several threads can each draw a reproducible stream at once.
class Lrand48Random final : public RandomSource {
public:
    explicit Lrand48Random(long seedValue = 0) { seed(seedValue); }
    void seed(long seedValue) override;
    long next() override;

private:
    static constexpr uint64_t kMultiplier = 0x5deece66dULL;
    static constexpr uint64_t kIncrement = 0xbULL;
    static constexpr uint64_t kMask = (1ULL << 48) - 1;
    uint64_t state_ = 0;
};

// Installs a source for the lifetime of the object and restores the previous one.
class ScopedRandom {
public:
    explicit ScopedRandom(RandomSource& source);
    ~ScopedRandom();
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;

private:
    RandomSource* previous_;
};

}  // namespace tolvane

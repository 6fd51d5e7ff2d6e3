// A picture-sized block freed under a small one still goes back to the system, and so do freed small
// blocks among live ones when asked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "base/Memory.h"

namespace {

// Keeps the compiler from dropping an allocation it sees written and freed without a read.
void* kept(void* block) {
    asm volatile("" : : "g"(block) : "memory");
    return block;
}

// Resident bytes of this process, from the kernel.
long residentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST(Memory, AFreedLargeBlockIsReturnedEvenWithASmallerOneAboveIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks on purpose";
#endif
    if (!tolvane::returnLargeBlocksToTheSystem()) GTEST_SKIP() << "this C library has no such control";
    constexpr std::size_t kPicture = 8 << 20;
    // A large block freed first is what, by default, lets the next ones settle in the heap.
    std::free(kept(std::malloc(2 * kPicture)));
    auto* picture = static_cast<char*>(std::malloc(kPicture));
    ASSERT_NE(picture, nullptr);
    std::memset(kept(picture), 1, kPicture);
    void* small = kept(std::malloc(64));
    const long before = residentBytes();
    std::free(kept(picture));
    const long after = residentBytes();
    std::free(small);
    EXPECT_GE(before - after, static_cast<long>(kPicture) * 3 / 4);
}

TEST(Memory, FreedSmallBlocksAmongLiveOnesGoBackWhenAsked) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks on purpose";
#endif
    // A round's nodes and strings: many small blocks, most freed, a few kept scattered among them.
    constexpr std::size_t kBlock = 4096, kBlocks = 4096, kKeepEvery = 64;
    std::vector<void*> blocks(kBlocks);
    for (void*& block : blocks) std::memset(kept(block = std::malloc(kBlock)), 1, kBlock);
    for (std::size_t i = 0; i < kBlocks; ++i)
        if (i % kKeepEvery != 0) std::free(blocks[i]);
    const long before = residentBytes();
    tolvane::returnFreedPages();
    const long after = residentBytes();
    for (std::size_t i = 0; i < kBlocks; i += kKeepEvery) std::free(blocks[i]);
#if defined(__GLIBC__)
    EXPECT_GE(before - after, static_cast<long>(kBlock * kBlocks) / 2);
#endif
}

}  // namespace

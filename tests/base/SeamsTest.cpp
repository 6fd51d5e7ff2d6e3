// The seams must be replaceable and restorable, and the in-memory store must
// keep each key's type, since the rules and every platform test lean on them.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/Clock.h"
#include "base/KeyValueStore.h"
#include "base/Log.h"
#include "base/Random.h"

namespace tolvane {
namespace {

TEST(ClockSeam, AFixedClockIsSeenUntilTheScopeEnds) {
    // Kept so the last check can tell that leaving the scope puts back the very source that was
    // installed before it.
    const ClockSource* real = clock::source();
    // The arguments are seconds, microseconds and the offset from UTC in seconds, so the
    // millisecond reading is 1000 * 1000 + 250000 / 1000 = 1000250.
    FixedClock fixed(1000, 250000, 3600);
    {
        ScopedClock scope(fixed);
        EXPECT_EQ(clock::nowSeconds(), 1000);
        EXPECT_EQ(clock::nowMilliseconds(), 1000250);
        // 1000.25 s plus 2.9 s is 1003.15 s: the fraction has to carry into the seconds, leaving
        // 150000 microseconds.
        fixed.advanceSeconds(2.9);
        EXPECT_EQ(clock::now().seconds, 1003);
        EXPECT_EQ(clock::now().microseconds, 150000);
        // 1003 s after the epoch at UTC+1 is 01:16.
        EXPECT_EQ(clock::localNow().hour, 1);
        EXPECT_EQ(clock::localNow().minute, 16);
    }
    EXPECT_EQ(clock::source(), real);
}

TEST(ClockSeam, LocalTimeWrapsBeforeTheEpoch) {
    const FixedClock fixed(0, 0, -3600);
    // The local second is 0 - 3600 = -3600, an hour before midnight. A plain remainder would give
    // hour -1 instead of 23.
    EXPECT_EQ(fixed.localTime(0).hour, 23);
}

TEST(RandomSeam, TheCLibraryGeneratorIsReproducibleFromASeed) {
    random::seed(7);
    const long first = random::next();
    random::seed(7);
    EXPECT_EQ(random::next(), first);
    EXPECT_GE(first, 0);
}

TEST(RandomSeam, AScriptedSourceAnswersItsDrawsThenRepeatsTheLast) {
    ScriptedRandom script{5, 9};
    {
        ScopedRandom scope(script);
        random::seed(123);  // ignored by a script
        EXPECT_EQ(random::next(), 5);
        EXPECT_EQ(random::next(), 9);
        EXPECT_EQ(random::next(), 9);
    }
    // The script outlives the inner block, so this compares against a live object and shows that
    // the scope removed it.
    EXPECT_NE(random::source(), &script);
}

TEST(RandomSeam, TheOwnLrand48GeneratorDrawsTheCLibrarysNumbers) {
    for (const long seedValue : {0L, 1L, 7L, 2147483647L}) {
        Lrand48Random own(seedValue);
        srand48(seedValue);
        // Both generators advance one draw per pass, each from its own state. The assertion stops
        // at the first mismatch, since later draws would only repeat the same failure.
        for (int i = 0; i < 100; ++i) ASSERT_EQ(own.next(), lrand48()) << "seed " << seedValue << " draw " << i;
    }
}

TEST(Seams, ASourceInstalledOnOneThreadIsNotSeenOnAnother) {
    ScriptedRandom script{5};
    FixedClock fixed(1000);
    ScopedRandom useRandom(script);
    ScopedClock useClock(fixed);
    const RandomSource* otherRandom = nullptr;
    const ClockSource* otherClock = nullptr;
    // This thread installs a clock but no random source, so it covers both a thread with its own
    // source and one without.
    std::thread other([&] {
        FixedClock own(42);
        ScopedClock useOwn(own);
        EXPECT_EQ(clock::nowSeconds(), 42);
        otherRandom = random::source();
        otherClock = clock::source();
    });
    // The join must come before the checks: it orders the other thread's writes to the two
    // pointers before the reads here. otherClock is only compared, as the clock it points to ended
    // with that thread.
    other.join();
    EXPECT_NE(otherRandom, &script);
    EXPECT_NE(otherClock, &fixed);
    EXPECT_EQ(random::next(), 5);
    EXPECT_EQ(clock::nowSeconds(), 1000);
}

TEST(MemoryStore, KeysKeepTheirTypeAndOtherTypesReadTheDefault) {
    MemoryStore store;
    store.setInt("coins", 2000);
    store.setString("key_name", "玩家");
    EXPECT_EQ(store.getInt("coins", 0), 2000);
    EXPECT_EQ(store.getString("key_name"), "玩家");
    // A fallback unlike the stored value tells a refused read from a converted one, which would
    // give 2000.0.
    EXPECT_EQ(store.getDouble("coins", -1.0), -1.0);
    EXPECT_EQ(store.getBool("key_name", true), true);
    EXPECT_EQ(store.getFloat("missing", 0.5f), 0.5f);
    store.setBool("coins", false);  // a key may be rewritten with another type
    // The bool replaces the int under the same key; had the old entry survived, this would read
    // 2000 instead of the fallback 7.
    EXPECT_EQ(store.getInt("coins", 7), 7);
    EXPECT_FALSE(store.getBool("coins", true));
}

TEST(LogSeam, LinesGoToTheInstalledSink) {
    std::vector<std::string> lines;
    // The lambda captures nothing so that it can serve as a plain function pointer; the vector
    // travels through the context argument. It must outlive the installed sink, which is why the
    // sink is cleared before the test ends.
    setLogSink([](std::string_view line,
                  void* context) { static_cast<std::vector<std::string>*>(context)->emplace_back(line); },
               &lines);
    logf("missing %s in %d paths", "a.png", 4);
    setLogSink(nullptr, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "missing a.png in 4 paths");
}

TEST(LogSeam, StandardErrorShowsLinesFromTheThresholdUpAndASinkReceivesEveryLevel) {
    // The threshold outlasts a single test, so it is saved here and put back at the end.
    const LogLevel before = logThreshold();
    struct Row {
        LogLevel threshold;
        const char* shown;
    };
    for (const Row& row : {Row{LogLevel::Warning, "warning\nerror\n"}, Row{LogLevel::Error, "error\n"},
                           Row{LogLevel::Debug, "debug\nformatted 3\ninfo\nwarning\nerror\n"}}) {
        setLogThreshold(row.threshold);
        ::testing::internal::CaptureStderr();
        log("debug");
        logf("formatted %d", 3);
        logInfo("info");
        logWarningf("%s", "warning");
        logError("error");
        // log and logf write at Debug level, so their lines show only in the last row.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), row.shown) << static_cast<int>(row.threshold);
        EXPECT_EQ(isLogged(LogLevel::Info), row.threshold <= LogLevel::Info);
    }
    // At this threshold standard error would show none of the three lines below, so their arrival
    // proves that a sink bypasses the threshold. isLogged must then answer true even for Debug.
    setLogThreshold(LogLevel::Error);
    std::vector<std::string> lines;
    setLogSink([](std::string_view line,
                  void* context) { static_cast<std::vector<std::string>*>(context)->emplace_back(line); },
               &lines);
    EXPECT_TRUE(isLogged(LogLevel::Debug));
    logf("debug %d", 1);
    logInfof("info %d", 2);
    logAt(LogLevel::Warning, "warning");
    setLogSink(nullptr, nullptr);
    setLogThreshold(before);
    EXPECT_EQ(lines, (std::vector<std::string>{"debug 1", "info 2", "warning"}));
}

}  // namespace
}  // namespace tolvane

// A set that has returned is on disk, whenever the process dies after it: a
// child counts up in the profile and is killed with SIGKILL at random moments
// (during its open, between sets, in the middle of one); after every kill the
// profile opens cleanly with the last value the child reported or the one it
// was writing, and the list written with each value ends with it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "StoreTestSupport.h"

namespace tolvane {
namespace {

using store_test::inFolder;
using store_test::LogCapture;
using store_test::TempDir;

struct ChildRun {
    std::vector<int32_t> reported;
    bool killed = false;
};

// Starts the counter, kills it after the delay (counted from its first report
// when waitForFirst, from its start otherwise) and collects what it reported.
ChildRun runAndKill(const std::string& folder, bool waitForFirst, std::chrono::microseconds delay) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(TOLVANE_STORE_COUNTER, TOLVANE_STORE_COUNTER, folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    ChildRun run;
    int32_t value = 0;
    if (waitForFirst && read(fds[0], &value, sizeof value) == sizeof value) run.reported.push_back(value);
    usleep(static_cast<useconds_t>(delay.count()));
    kill(child, SIGKILL);
    while (read(fds[0], &value, sizeof value) == sizeof value) run.reported.push_back(value);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return run;
}

TEST(SqliteStoreKill, EveryReturnedSetSurvivesSigkill) {
    TempDir dir;
    std::mt19937 random(20261223);
    // Half the kills fall anywhere in the child's start (opening the profile
    // included), half while it is counting, whatever the speed of the build.
    std::uniform_int_distribution<int> delayUs(0, 6000);
    std::bernoulli_distribution whileCounting(0.5);
    constexpr int kKills = 220;
    int32_t onDisk = 0;
    int runsThatWrote = 0, killsWhileCounting = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const bool counting = whileCounting(random);
        killsWhileCounting += counting ? 1 : 0;
        const ChildRun run = runAndKill(dir.path(), counting, std::chrono::microseconds(delayUs(random)));
        ASSERT_TRUE(run.killed) << "kill " << kill;
        for (size_t i = 0; i < run.reported.size(); ++i)
            ASSERT_EQ(run.reported[i], onDisk + 1 + static_cast<int32_t>(i)) << "the child counts on from the disk";
        const int32_t lastReported = run.reported.empty() ? onDisk : run.reported.back();
        runsThatWrote += run.reported.empty() ? 0 : 1;

        LogCapture log;
        SqliteStore store(inFolder(dir.path()));
        const int32_t found = store.getInt("counter", 0);
        ASSERT_TRUE(found == lastReported || found == lastReported + 1)
            << "kill " << kill << ": found " << found << ", last reported " << lastReported;
        // The child sets the label first, so it may be one ahead of the counter.
        const std::string label = store.getString("label", "count 0");
        ASSERT_TRUE(label == "count " + std::to_string(found) || label == "count " + std::to_string(found + 1))
            << "kill " << kill << ": " << label << " with counter " << found;
        // The counter and its list change together: the list ends with the count, never before or after
        // it, and holds the last five counts.
        const std::vector<ListedText> counts = store.listed("counts");
        ASSERT_EQ(counts.size(), static_cast<size_t>(std::min(found, 5))) << "kill " << kill;
        for (size_t i = 0; i < counts.size(); ++i) {
            const int32_t expected = found - static_cast<int32_t>(counts.size() - 1 - i);
            ASSERT_EQ(counts[i], (ListedText{expected, std::to_string(expected)})) << "kill " << kill;
        }
        ASSERT_TRUE(store.setAsidePath().empty()) << "kill " << kill;
        ASSERT_TRUE(log.lines().empty()) << log.lines().front();
        onDisk = found;
    }
    EXPECT_GE(runsThatWrote, killsWhileCounting);
    RecordProperty("final counter", onDisk);
    RecordProperty("kills while counting", killsWhileCounting);
    RecordProperty("runs that wrote", runsThatWrote);
}

}  // namespace
}  // namespace tolvane

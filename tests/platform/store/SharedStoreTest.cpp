// The profile the game reaches: the installed store, or memory with one line saying so.
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "store/SharedStore.h"
#include "store/SqliteStore.h"

namespace tolvane::store_test {
namespace {

TEST(SharedStore, ReachesTheInstalledStoreAndOtherwiseKeepsValuesInMemoryWithOneLine) {
    // Starts with no profile installed, so the calls below reach the in-memory store.
    installSharedStore(nullptr);
    {
        LogCapture log;
        sharedStore().setInt("coin", 5);
        EXPECT_EQ(sharedStore().getInt("coin"), 5);
        // A set and a get have gone by, yet only one line was logged.
        ASSERT_EQ(log.lines().size(), 1u) << "the first use without a profile says so, once";
        EXPECT_NE(log.lines()[0].find("in memory"), std::string::npos);
    }

    TempDir dir;
    {
        SqliteStore profile(inFolder(dir.path()));
        installSharedStore(&profile);
        sharedStore().setBool("key_jpq", true);
        EXPECT_EQ(sharedStore().getInt("coin", -1), -1) << "the installed profile does not see the memory's keys";
        // Uninstalled before the block ends, as the shared pointer would otherwise outlive
        // profile. The end of the block then closes the file for the reopen.
        installSharedStore(nullptr);
    }
    SqliteStore reopened(inFolder(dir.path()));
    EXPECT_TRUE(reopened.getBool("key_jpq")) << "the set went to the installed profile";
    // Installing a profile only switches the target; the 5 set at the start is neither moved into
    // it nor lost.
    EXPECT_EQ(sharedStore().getInt("coin"), 5) << "the in-memory store kept its value meanwhile";
}

}  // namespace
}  // namespace tolvane::store_test

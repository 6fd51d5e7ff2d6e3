// tolvane: the game. See Options.cpp for the command line and Runs.h for the
// two backends.
#include <cstdio>
#include <optional>
#include <string>

#include "ContentRoot.h"
#include "Options.h"
#include "OutputFiles.h"
#include "Runs.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "sdl/MessageBox.h"
#include "store/ProfileLock.h"
#include "store/SqliteStore.h"

namespace {

// The profile folder of this run, empty when the run keeps its profile in memory.
std::string profileFolder(const Options& options) {
    if (!options.profileDir.empty()) return options.profileDir;
    return options.headless ? std::string() : tolvane::defaultProfileDirectory();
}

// Tells the player (also in a box, in a window) that another game has the profile; the other game goes on.
int refuseSecondGame(const Options& options, const std::string& folder, const tolvane::ProfileLock& lock) {
    const std::string sentence =
        "the profile in " + folder + " is in use by another Tolvane (process " + std::to_string(lock.holder()) + ")";
    std::fprintf(stderr, "tolvane: %s\n", sentence.c_str());
    if (!options.headless) {
        std::string box = sentence + ".";
        box[0] = 'T';  // the sentence opens the box
        tolvane::showMessageBox("Tolvane", box);
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    tolvane::returnLargeBlocksToTheSystem();
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "tolvane: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("tolvane %s\n", TOLVANE_VERSION);
        return 0;
    }
    // Quiet by default: a player's terminal shows what went wrong, not what the game is doing.
    tolvane::setLogThreshold(options.verbose ? tolvane::LogLevel::Debug : tolvane::LogLevel::Warning);
    const std::string folder = profileFolder(options);
    if (!checkOutputFiles(options, folder.empty() ? tolvane::defaultProfileDirectory() : folder, error)) {
        std::fprintf(stderr, "tolvane: %s\n", error.c_str());
        return 2;
    }
    const std::string content = findContentRoot(argc > 0 ? argv[0] : nullptr, options.assetsDir);
    if (content.empty()) {
        std::fprintf(stderr, "tolvane: the content tree was not found; build it or name it with --assets DIR\n");
        return 1;
    }
    // Held until the process ends, so two games never write one profile.
    std::optional<tolvane::ProfileLock> lock;
    if (!folder.empty()) {
        lock.emplace(folder);
        if (lock->state() == tolvane::ProfileLock::State::InUse) return refuseSecondGame(options, folder, *lock);
    }
    return options.headless ? runHeadless(options, content) : runInWindow(options, content);
}

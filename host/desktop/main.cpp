// tolvane: the game. See Options.cpp for the command line and Runs.h for the
// two backends.
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "ContentRoot.h"
#include "Options.h"
#include "OutputFileRule.h"
#include "ReplayFiles.h"
#include "Runs.h"
#include "base/Log.h"
#include "base/Memory.h"
#include "sdl/MessageBox.h"
#include "store/ProfileFiles.h"
#include "store/ProfileLock.h"

namespace {

// The profile folder of this run, empty when the run keeps its profile in memory.
std::string profileFolder(const Options& options) {
    if (!options.profileDir.empty()) return options.profileDir;
    return options.headless ? std::string() : tolvane::defaultProfileDirectory();
}

// Tells the player (also in a box, in a window) why the game does not start on this profile; the exit code.
int refuse(const Options& options, const std::string& sentence) {
    std::fprintf(stderr, "tolvane: %s\n", sentence.c_str());
    if (!options.headless) {
        std::string box = sentence + ".";
        box[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(box[0])));  // the sentence opens the box
        tolvane::showMessageBox("Tolvane", box);
    }
    return 1;
}

// The profile's lock held, or the game refused (another game has it, or it cannot be taken: exit 1).
std::optional<int> refusalOfTheLock(const Options& options, const std::string& folder,
                                    const tolvane::ProfileLock& lock) {
    switch (lock.state()) {
        case tolvane::ProfileLock::State::Held: return std::nullopt;
        case tolvane::ProfileLock::State::InUse:
            return refuse(options, "the profile in " + folder + " is in use by another Tolvane (process " +
                                       std::to_string(lock.holder()) + ")");
        case tolvane::ProfileLock::State::Failed:
            return refuse(options, "cannot take the profile lock " + lock.path() + " (" + lock.failure() + ")");
    }
    return 1;
}

// Why a file the run would write must not be written (one line), or empty: each as its kind allows,
// and no two options on one file.
std::string refusedOutput(const Options& options, const std::string& profileFolder) {
    using tolvane::output_files::OutputKind;
    struct Output {
        const char* option;
        const std::string& path;
        OutputKind kind;
    };
    const Output outputs[] = {
        {"--journal", options.journalPath, OutputKind::Journal},
        {"--export-rounds", options.exportPath, OutputKind::Journal},
        {"--screenshot", options.screenshotPath, OutputKind::Other},
        {"--audio-log", options.audioLogPath, OutputKind::AudioLog},
        {"--audio-out", options.audioOutPath, OutputKind::Wav},
    };
    std::vector<const Output*> named;
    for (const Output& output : outputs) {
        if (output.path.empty()) continue;
        if (std::string why = tolvane::output_files::refusal(output.option, output.path, profileFolder, output.kind);
            !why.empty())
            return why;
        for (const Output* earlier : named) {
            if (tolvane::output_files::nameOneFile(earlier->path, output.path))
                return std::string(output.option) + ": \"" + output.path + "\" is also the " + earlier->option +
                       " file";
        }
        named.push_back(&output);
    }
    return {};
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
    if (!folder.empty() && !tolvane::profile_files::canBeFolder(folder)) {
        std::fprintf(stderr, "tolvane: the profile folder %s is not a folder\n", folder.c_str());
        return 2;
    }
    if (const std::string refused =
            refusedOutput(options, folder.empty() ? tolvane::defaultProfileDirectory() : folder);
        !refused.empty()) {
        std::fprintf(stderr, "tolvane: %s\n", refused.c_str());
        return 2;
    }
    if (!options.replayPath.empty()) {
        // A file that is no journal, or a round the rules would not have played, is refused before any window.
        options.replay = readReplayFile(options.replayPath, options.replayRound, error);
        if (!options.replay) {
            std::fprintf(stderr, "tolvane: --replay %s\n", error.c_str());
            return 2;
        }
    }
    const std::string content = findContentRoot(argc > 0 ? argv[0] : nullptr, options.assetsDir);
    if (content.empty()) {
        std::fprintf(stderr, "tolvane: the content tree was not found; build it or name it with --assets DIR\n");
        return 1;
    }
    // Held until the process ends, so two games never write one profile.
    std::optional<tolvane::ProfileLock> lock;
    // The export reads the player's profile, headless or not.
    const std::string lockedFolder =
        options.exportPath.empty() || !folder.empty() ? folder : tolvane::defaultProfileDirectory();
    if (!lockedFolder.empty()) {
        lock.emplace(lockedFolder);
        if (const auto refused = refusalOfTheLock(options, lockedFolder, *lock)) return *refused;
    }
    if (!options.exportPath.empty()) {
        if (exportKeptRounds(lockedFolder, options.exportPath, error)) return 0;
        std::fprintf(stderr, "tolvane: cannot write %s: %s\n", options.exportPath.c_str(), error.c_str());
        return 1;
    }
    return options.headless ? runHeadless(options, content) : runInWindow(options, content);
}

/*
 * Turns a journal file into one replayable round, and a profile's kept rounds into such a file;
 * both report failure through the error string.
 */
#include "ReplayFiles.h"

#include <fstream>
#include <sstream>

#include "base/OutputFile.h"
#include "profile/KeptRounds.h"
#include "store/SqliteStore.h"

using namespace tolvane::game;

std::optional<JournalRound> readReplayFile(const std::string& path, std::optional<int> round, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // Only a failed open is caught here; an empty file goes on to readJournal as empty text.
    if (!file) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::string why;
    std::optional<JournalRound> chosen = chosenRound(readJournal(text.str()), round, &why);
    if (!chosen) error = path + ": " + why;
    return chosen;
}

bool exportKeptRounds(const std::string& profileFolder, const std::string& path, std::string& error) {
    tolvane::SqliteStoreDef def;
    def.directory = profileFolder;
    const tolvane::SqliteStore profile(def);
    tolvane::OutputFile file(path);
    // With no file to write to, nothing is exported and finish() supplies the reason.
    if (file.file()) {
        const std::string text = kept_rounds::exported(profile);
        std::fwrite(text.data(), 1, text.size(), file.file());
    }
    error = file.finish();
    return error.empty();
}

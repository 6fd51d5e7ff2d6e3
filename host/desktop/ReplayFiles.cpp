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
    if (!file.good() && !file.eof()) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    JournalReading reading = readJournal(text.str());
    if (!reading.fault.empty()) {
        error = path + ": " + reading.fault;
        return std::nullopt;
    }
    if (reading.rounds.empty()) {
        error = path + ": holds no round";
        return std::nullopt;
    }
    JournalRound* chosen = &reading.rounds.back();
    if (round) {
        chosen = nullptr;
        for (JournalRound& r : reading.rounds) {
            if (r.number == *round) chosen = &r;
        }
        if (!chosen) {
            error = path + ": holds no round " + std::to_string(*round) + " (its rounds are " +
                    std::to_string(reading.rounds.front().number) + " to " +
                    std::to_string(reading.rounds.back().number) + ")";
            return std::nullopt;
        }
    }
    if (chosen->resumed) {
        error = path + ": line " + std::to_string(chosen->firstLine) + ": round " + std::to_string(chosen->number) +
                " resumes a round saved by another run; its deal is not in the file";
        return std::nullopt;
    }
    return std::move(*chosen);
}

bool exportKeptRounds(const std::string& profileFolder, const std::string& path, std::string& error) {
    tolvane::SqliteStoreDef def;
    def.directory = profileFolder;
    const tolvane::SqliteStore profile(def);
    tolvane::OutputFile file(path);
    if (file.file()) {
        const std::string text = kept_rounds::exported(profile);
        std::fwrite(text.data(), 1, text.size(), file.file());
    }
    error = file.finish();
    return error.empty();
}

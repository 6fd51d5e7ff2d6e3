#pragma once
// The files of `tolvane --replay FILE [--round R]` and `--export-rounds FILE`:
// the round a journal file holds, read and checked by the one reader of
// journals (JournalRead.h), and the profile's kept rounds written as one.
#include <optional>
#include <string>

#include "JournalRead.h"

// The round numbered round (the last one without) of the journal at path, or nothing with one line in error
// naming the first line the rules or the format refuse, or why the round cannot be replayed.
std::optional<tolvane::game::JournalRound> readReplayFile(const std::string& path, std::optional<int> round,
                                                          std::string& error);

// Writes the kept rounds of the profile in profileFolder to path; false with the reason in error.
bool exportKeptRounds(const std::string& profileFolder, const std::string& path, std::string& error);

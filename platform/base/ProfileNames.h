#pragma once
// The names of the player's profile on disk: its folder and the files in it.
// They live here, below the store, because a program that never opens the
// profile (the rules console) must still know them to keep its own output
// off the profile's files.
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// "$XDG_DATA_HOME/tolvane", or "~/.local/share/tolvane" when XDG_DATA_HOME is unset or relative.
std::string defaultProfileDirectory();

namespace profile_files {

// The database's name inside the profile folder.
inline constexpr const char* kProfileFileName = "profile.sqlite";
// The lock a running game holds (ProfileLock), beside the database.
inline constexpr const char* kLockFileName = "profile.lock";
// What SQLite puts beside a database: the write-ahead log, its shared memory and the rollback journal.
inline constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Every file of the profile in directory: the database, its journal files and the lock.
std::vector<std::string> ownFiles(const std::string& directory);

// True when a file called name belongs to a profile wherever it lies: the database, its
// companions, the lock, and the copies kept aside ("profile.sqlite.corrupt-...") with theirs.
bool isProfileName(std::string_view name);

}  // namespace profile_files
}  // namespace tolvane

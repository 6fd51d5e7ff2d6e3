#pragma once
// File-system chores of the profile: where it lives, creating its folder and
// moving a damaged database (with its journal files) out of the way.
#include <string>
#include <vector>

namespace tolvane::profile_files {

// The database's name inside the profile folder.
inline constexpr const char* kProfileFileName = "profile.sqlite";
// The lock a running game holds (ProfileLock), beside the database.
inline constexpr const char* kLockFileName = "profile.lock";

// Every file of the profile in directory: the database, its journal files and the lock.
std::vector<std::string> ownFiles(const std::string& directory);

// Creates the folder and its parents when missing; false with a reason when that fails.
bool ensureDirectory(const std::string& directory, std::string& error);

// True when something (a file, a folder, a dangling link) is at the path.
bool exists(const std::string& path);

// What is wrong with the path if it cannot be opened as a database file
// ("is a directory", "cannot be read: ..."); empty when it is fine or absent.
std::string unusableReason(const std::string& path);

// A free name for a kept copy of path: "<path>.corrupt-<UTC yyyymmdd-hhmmss>", plus "-N" if taken.
std::string asideName(const std::string& path);

// Renames the file and its "-wal", "-shm" and "-journal" companions to
// "<path>.corrupt-<UTC yyyymmdd-hhmmss>" (plus "-N" if taken); returns the new
// main path, or empty with a reason when the rename failed.
std::string moveAside(const std::string& path, std::string& error);

}  // namespace tolvane::profile_files

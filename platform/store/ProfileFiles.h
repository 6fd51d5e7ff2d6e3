#pragma once
// File-system chores of the profile: where it lives, creating its folder and
// moving a damaged database (with its journal files) out of the way.
// The names themselves are in base/ProfileNames.h.
#include <string>

#include "base/ProfileNames.h"

namespace tolvane::profile_files {

// True when directory is a folder or can become one: the nearest part of the path that exists
// (through links) is a folder. False for a file, a device or a path running through one.
bool canBeFolder(const std::string& directory);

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

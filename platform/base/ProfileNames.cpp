#include "ProfileNames.h"

#include <cstdlib>

namespace tolvane {

std::string defaultProfileDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // XDG says a relative value is to be ignored.
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/tolvane";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/.local/share/tolvane";
}

namespace profile_files {

std::vector<std::string> ownFiles(const std::string& directory) {
    const std::string database = directory + "/" + kProfileFileName;
    std::vector<std::string> files = {database, directory + "/" + kLockFileName};
    for (const char* suffix : kCompanionSuffixes) files.push_back(database + suffix);
    return files;
}

bool isProfileName(std::string_view name) {
    // Every companion and every kept copy starts with the database's name.
    return name == kLockFileName || name.starts_with(kProfileFileName);
}

}  // namespace profile_files
}  // namespace tolvane

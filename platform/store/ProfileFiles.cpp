/*
 * Works out where the profile's files live, checks whether they can be used and renames a damaged
 * database. The filesystem calls take an error_code, so their failures come back as text or an
 * empty result instead of exceptions. When moving a database aside, the free name is picked first,
 * then the main file is renamed, then its companions.
 */
#include "ProfileFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "SqliteStore.h"
#include "base/Clock.h"

namespace fs = std::filesystem;

namespace tolvane {

std::string defaultProfileDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // XDG says a relative value is to be ignored.
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/tolvane";
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, which gives "./.local/share/tolvane" under the working
    // directory.
    return std::string(home && home[0] ? home : ".") + "/.local/share/tolvane";
}

namespace profile_files {
namespace {

// SQLite appends these to the database's whole file name, as in "profile.sqlite-wal".
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

std::string utcStamp() {
    const std::time_t seconds = static_cast<std::time_t>(clock::nowSeconds());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

std::vector<std::string> ownFiles(const std::string& directory) {
    const std::string database = directory + "/" + kProfileFileName;
    std::vector<std::string> files = {database, directory + "/" + kLockFileName};
    for (const char* suffix : kCompanions) files.push_back(database + suffix);
    return files;
}

bool exists(const std::string& path) {
    std::error_code ignored;
    // symlink_status does not follow links, so a dangling link counts as present and its name as
    // taken.
    return fs::exists(fs::symlink_status(path, ignored));
}

bool ensureDirectory(const std::string& directory, std::string& error) {
    std::error_code code;
    fs::create_directories(directory, code);
    if (!code && fs::is_directory(directory, code)) return true;
    error = code ? code.message() : "not a folder";
    return false;
}

std::string unusableReason(const std::string& path) {
    std::error_code code;
    // Follows links, unlike exists(): a link to a regular file passes, and a dangling one counts
    // as absent.
    const fs::file_status status = fs::status(path, code);
    if (!fs::exists(status)) return {};
    if (fs::is_directory(status)) return "is a directory";
    if (!fs::is_regular_file(status)) return "is not a regular file";
    if (access(path.c_str(), R_OK) != 0) return std::string("cannot be read: ") + std::strerror(errno);
    return {};
}

std::string asideName(const std::string& path) {
    std::string target = path + ".corrupt-" + utcStamp();
    // With the plain name taken, a second move within the same second gets "-2", the next "-3".
    for (int n = 2; exists(target); ++n) target = path + ".corrupt-" + utcStamp() + "-" + std::to_string(n);
    return target;
}

std::string moveAside(const std::string& path, std::string& error) {
    const std::string target = asideName(path);
    std::error_code code;
    fs::rename(path, target, code);
    // When the main file cannot be renamed, the companions are left beside it, since SQLite needs
    // them together.
    if (code) {
        error = code.message();
        return {};
    }
    // A journal left beside a new empty file would be replayed into it, so it goes too.
    for (const char* suffix : kCompanions) {
        // The suffix goes after the new name, so SQLite still finds the journal when the moved
        // database is opened.
        if (exists(path + suffix)) fs::rename(path + suffix, target + suffix, code);
    }
    return target;
}

}  // namespace profile_files
}  // namespace tolvane

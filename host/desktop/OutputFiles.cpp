#include "OutputFiles.h"

#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "store/ProfileFiles.h"

namespace {

// Enough for the first line of any journal (a deal line is well under a kilobyte).
constexpr std::streamsize kFirstLineCap = 64 * 1024;

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The profile file that path names, or empty.
std::string profileFileAt(const std::string& path, const std::string& profileFolder) {
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) return {};
    for (const std::string& own : tolvane::profile_files::ownFiles(profileFolder)) {
        struct stat file {};
        if (::stat(own.c_str(), &file) == 0 && sameFile(target, file)) return own;
    }
    return {};
}

// True when the file at path is absent or empty, or starts with a journal line (a JSON object with "event" and
// "round").
bool mayHoldAJournal(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;
    std::string line(static_cast<size_t>(kFirstLineCap), '\0');
    in.getline(line.data(), kFirstLineCap);
    line.resize(static_cast<size_t>(in.gcount()));
    if (!line.empty() && line.back() == '\0') line.pop_back();
    if (line.empty() && in.eof()) return true;
    const nlohmann::json first = nlohmann::json::parse(line, nullptr, false);
    return first.is_object() && first.contains("event") && first.contains("round");
}

bool check(const char* option, const std::string& path, const std::string& profileFolder, bool isJournal,
           std::string& error) {
    if (path.empty()) return true;
    if (const std::string own = profileFileAt(path, profileFolder); !own.empty()) {
        error = std::string(option) + ": \"" + path + "\" is the profile's own file " + own + "; not writing it";
        return false;
    }
    if (isJournal && !mayHoldAJournal(path)) {
        error = std::string(option) + ": \"" + path + "\" exists and is not a journal; not overwriting it";
        return false;
    }
    return true;
}

}  // namespace

bool checkOutputFiles(const Options& options, const std::string& profileFolder, std::string& error) {
    return check("--journal", options.journalPath, profileFolder, true, error) &&
           check("--screenshot", options.screenshotPath, profileFolder, false, error);
}

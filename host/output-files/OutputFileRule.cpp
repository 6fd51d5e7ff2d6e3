#include "OutputFileRule.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "base/ProfileNames.h"

namespace tolvane::output_files {
namespace {

// Enough for the first line of any journal (a deal line is well under a kilobyte).
constexpr std::streamsize kFirstLineCap = 64 * 1024;

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The profile file that path names, or empty.
std::string profileFileAt(const std::string& path, const std::string& profileFolder) {
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) return {};
    for (const std::string& own : profile_files::ownFiles(profileFolder)) {
        struct stat file {};
        if (::stat(own.c_str(), &file) == 0 && sameFile(target, file)) return own;
    }
    return {};
}

// True when path is no regular file, or is empty, or starts with a journal line (a JSON object with
// "event" and "round").
bool mayHoldAJournal(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return true;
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

}  // namespace

std::string refusal(std::string_view option, const std::string& path, const std::string& profileFolder,
                    OutputKind kind) {
    const std::string named = std::string(option) + ": \"" + path + "\" ";
    if (const std::string own = profileFileAt(path, profileFolder); !own.empty())
        return named + "is the profile's own file " + own + "; not writing it";
    if (profile_files::isProfileName(std::filesystem::path(path).filename().string()))
        return named + "is named as the profile's own files are; not writing it";
    if (kind == OutputKind::Journal && !mayHoldAJournal(path))
        return named + "exists and is not a journal; not overwriting it";
    return {};
}

}  // namespace tolvane::output_files

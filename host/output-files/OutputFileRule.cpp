#include "OutputFileRule.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "base/ProfileNames.h"

namespace tolvane::output_files {
namespace {

// Enough for the first line of any journal or audio log (a deal line is well under a kilobyte).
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

bool firstLineHas(const std::string& head, const char* a, const char* b) {
    const nlohmann::json first = nlohmann::json::parse(head.substr(0, head.find('\n')), nullptr, false);
    return first.is_object() && first.contains(a) && first.contains(b);
}

// True when head, the first bytes of a file, starts as a file of kind does.
bool startsAs(const std::string& head, OutputKind kind) {
    switch (kind) {
        case OutputKind::Journal: return firstLineHas(head, "event", "round");
        case OutputKind::AudioLog: return firstLineHas(head, "time", "event");
        case OutputKind::Wav:
            return head.size() >= 12 && head.compare(0, 4, "RIFF") == 0 && head.compare(8, 4, "WAVE") == 0;
        case OutputKind::Other: break;
    }
    return true;
}

const char* kindName(OutputKind kind) {
    switch (kind) {
        case OutputKind::Journal: return "a journal";
        case OutputKind::AudioLog: return "an audio log";
        case OutputKind::Wav: return "a WAV file";
        case OutputKind::Other: break;
    }
    return "a file of its kind";
}

// True when path is no regular file (a device or a pipe is written to, never read), or is empty, or
// starts as a file of kind does.
bool mayOverwrite(const std::string& path, OutputKind kind) {
    struct stat status {};
    if (kind == OutputKind::Other || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;
    std::string head(static_cast<size_t>(kFirstLineCap), '\0');
    in.read(head.data(), kFirstLineCap);
    head.resize(static_cast<size_t>(in.gcount()));
    return head.empty() || startsAs(head, kind);
}

}  // namespace

std::string refusal(std::string_view option, const std::string& path, const std::string& profileFolder,
                    OutputKind kind) {
    const std::string named = std::string(option) + ": \"" + path + "\" ";
    if (const std::string own = profileFileAt(path, profileFolder); !own.empty())
        return named + "is the profile's own file " + own + "; not writing it";
    if (profile_files::isProfileName(std::filesystem::path(path).filename().string()))
        return named + "is named as the profile's own files are; not writing it";
    if (!mayOverwrite(path, kind)) return named + "exists and is not " + kindName(kind) + "; not overwriting it";
    return {};
}

bool nameOneFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) return sameFile(first, second);
    std::error_code ignored;
    const auto resolved = [&ignored](const std::string& path) {
        return std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
    };
    return resolved(a) == resolved(b);
}

}  // namespace tolvane::output_files

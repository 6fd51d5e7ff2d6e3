#include "OutputFiles.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "store/ProfileFiles.h"

namespace {

// Enough for the first line of any journal or audio log (a deal line is well under a kilobyte).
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

// True when two paths name one file, existing (by device and inode) or still to be made (by their folders).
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

// What an existing file must start with to be overwritten: given its first bytes, whether they are of the file's
// kind. An absent or empty file may always be written.
using Kind = std::function<bool(const std::string& head)>;

bool firstLineHas(const std::string& head, const char* a, const char* b) {
    const nlohmann::json first = nlohmann::json::parse(head.substr(0, head.find('\n')), nullptr, false);
    return first.is_object() && first.contains(a) && first.contains(b);
}

const Kind kAnything = [](const std::string&) { return true; };
const Kind kJournal = [](const std::string& head) { return firstLineHas(head, "event", "round"); };
const Kind kAudioLog = [](const std::string& head) { return firstLineHas(head, "time", "event"); };
const Kind kWav = [](const std::string& head) {
    return head.size() >= 12 && head.compare(0, 4, "RIFF") == 0 && head.compare(8, 4, "WAVE") == 0;
};

// True when the file at path is absent or empty, or starts as its kind does.
bool mayOverwrite(const std::string& path, const Kind& kind) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;
    std::string head(static_cast<size_t>(kFirstLineCap), '\0');
    in.read(head.data(), kFirstLineCap);
    head.resize(static_cast<size_t>(in.gcount()));
    return head.empty() || kind(head);
}

struct OutputFile {
    const char* option;
    const std::string& path;
    const Kind& kind;
    const char* kindName;  // "a journal"; unused for kAnything
};

bool check(const OutputFile& file, const std::string& profileFolder, std::string& error) {
    if (const std::string own = profileFileAt(file.path, profileFolder); !own.empty()) {
        error =
            std::string(file.option) + ": \"" + file.path + "\" is the profile's own file " + own + "; not writing it";
        return false;
    }
    if (!mayOverwrite(file.path, file.kind)) {
        error = std::string(file.option) + ": \"" + file.path + "\" exists and is not " + file.kindName +
                "; not overwriting it";
        return false;
    }
    return true;
}

}  // namespace

bool checkOutputFiles(const Options& options, const std::string& profileFolder, std::string& error) {
    const OutputFile files[] = {
        {"--journal", options.journalPath, kJournal, "a journal"},
        {"--screenshot", options.screenshotPath, kAnything, ""},
        {"--audio-log", options.audioLogPath, kAudioLog, "an audio log"},
        {"--audio-out", options.audioOutPath, kWav, "a WAV file"},
    };
    std::vector<const OutputFile*> named;
    for (const OutputFile& file : files) {
        if (file.path.empty()) continue;
        if (!check(file, profileFolder, error)) return false;
        for (const OutputFile* earlier : named) {
            if (nameOneFile(earlier->path, file.path)) {
                error = std::string(file.option) + ": \"" + file.path + "\" is also the " + earlier->option + " file";
                return false;
            }
        }
        named.push_back(&file);
    }
    return true;
}

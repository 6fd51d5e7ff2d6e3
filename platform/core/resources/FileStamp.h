#pragma once
// What a file was when it was read: its write time and size. Caches of parsed
// content files (layouts, property lists) keep one beside what they parsed and
// parse the file again when it has been rewritten since; a content file is
// rarely rewritten while the game runs, but tests and tools do it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tolvane {

struct FileStamp {
    std::int64_t writtenNs = 0;  // the write time, in nanoseconds since the epoch
    std::uintmax_t bytes = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at path; nothing when it cannot be read.
std::optional<FileStamp> stampOf(const std::string& path);

// Parses of files by path, each kept with the stamp its file had.
template <class Parsed>
class StampedCache {
public:
    // The parse kept for path if its file still has stamp; null otherwise (or without a stamp).
    std::shared_ptr<const Parsed> find(const std::string& path, const std::optional<FileStamp>& stamp) const {
        const auto found = entries_.find(path);
        if (!stamp || found == entries_.end() || found->second.stamp != *stamp) return nullptr;
        return found->second.parsed;
    }
    // Keeps parsed for path (nothing is kept without a stamp: the file could not be looked at).
    void keep(const std::string& path, const std::optional<FileStamp>& stamp, std::shared_ptr<const Parsed> parsed) {
        if (stamp) entries_[path] = Entry{*stamp, std::move(parsed)};
    }
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        FileStamp stamp;
        std::shared_ptr<const Parsed> parsed;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace tolvane

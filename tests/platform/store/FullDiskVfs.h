#pragma once
// A full disk on demand: an SQLite VFS over the system's default one whose
// writes answer SQLITE_FULL while the switch is on, as the default VFS
// answers when a write meets ENOSPC. Files can still be created and read, as
// on a real full disk. No test needs root or a small filesystem to mount.
//
// It can also be a small disk: with a capacity set, the folder of the file
// written is the disk, and a write that would take the files in it (all of
// them, whoever wrote them) past the capacity is refused, while a truncated or
// deleted file gives its room back.
#include <cstdint>

namespace tolvane::store_test {

class FullDiskVfs {
public:
    // The VFS's name for SqliteStoreDef::vfs (registered on first use).
    static const char* name();
    // While full, every write to any file opened through the VFS is refused.
    static void setFull(bool full);
    // The size of the disk in bytes; 0 (the default) for a disk without a limit.
    static void setCapacity(int64_t bytes);
};

// Fills the disk for the life of the object.
class FullDisk {
public:
    FullDisk() { FullDiskVfs::setFull(true); }
    ~FullDisk() { FullDiskVfs::setFull(false); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

}  // namespace tolvane::store_test

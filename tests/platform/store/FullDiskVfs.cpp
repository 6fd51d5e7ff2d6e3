#include "FullDiskVfs.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace tolvane::store_test {
namespace {

namespace fs = std::filesystem;

bool full = false;
int64_t capacity = 0;
// Set once, in name(), before the registration that makes shimOpen reachable.
sqlite3_vfs* base = nullptr;

// The default VFS's file lives right behind ours, in the room szOsFile asks for.
struct ShimFile {
    sqlite3_file file;
    sqlite3_file* real;
    const char* name;  // SQLite keeps the name alive while the file is open; null for a temporary file
};

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }

// The bytes the files in the folder holding path take, as the small disk counts them.
int64_t usedBeside(const char* path) {
    std::error_code ignored;
    int64_t used = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path(), ignored)) {
        if (entry.is_regular_file(ignored)) used += static_cast<int64_t>(entry.file_size(ignored));
    }
    return used;
}

// True when writing n bytes at offset at would take the small disk past its capacity.
bool overflows(sqlite3_file* f, int n, sqlite3_int64 at) {
    const char* name = reinterpret_cast<ShimFile*>(f)->name;
    if (capacity <= 0 || !name) return false;
    sqlite3_int64 size = 0;
    if (real(f)->pMethods->xFileSize(real(f), &size) != SQLITE_OK) return false;
    const int64_t growth = at + n > size ? at + n - size : 0;
    return growth > 0 && usedBeside(name) + growth > capacity;
}

int shimClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int shimRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    return real(f)->pMethods->xRead(real(f), out, n, at);
}
int shimWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    return full || overflows(f, n, at) ? SQLITE_FULL : real(f)->pMethods->xWrite(real(f), in, n, at);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int shimSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int shimLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int shimUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int shimCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int shimFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int shimSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int shimDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int shimShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shimShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int shimFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return real(f)->pMethods->xFetch(real(f), at, n, out);
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 at, void* page) {
    return real(f)->pMethods->xUnfetch(real(f), at, page);
}

// Filled by position, so the order must be that of sqlite3_io_methods. The 3 is the table's
// version: shared memory methods came with 2, fetch and unfetch with 3.
const sqlite3_io_methods kMethods = {
    3,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    shimFetch,
    shimUnfetch,
};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    shim->file.pMethods = nullptr;
    shim->name = name;
    const int code = base->xOpen(base, name, shim->real, flags, outFlags);
    // SQLite closes a file whose methods are set even when the open failed; set ours only over real ones.
    if (shim->real->pMethods) shim->file.pMethods = &kMethods;
    return code;
}

// Static because SQLite keeps the pointer after registration.
sqlite3_vfs shim;

}  // namespace

const char* FullDiskVfs::name() {
    // A static local is initialised once, even with several threads calling; later calls only
    // return the name.
    static const bool registered = [] {
        base = sqlite3_vfs_find(nullptr);
        shim = *base;  // every call but opening goes straight to the default VFS, with its own data
        shim.pNext = nullptr;
        shim.zName = "tolvane-full-disk";
        // SQLite allocates this many bytes per file: with 8-byte pointers, 16 for ShimFile plus
        // whatever the default VFS asks for.
        shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + base->szOsFile;
        shim.xOpen = shimOpen;
        // The 0 leaves the default VFS as the default, so only stores that name this one can meet
        // a full disk.
        return sqlite3_vfs_register(&shim, 0) == SQLITE_OK;
    }();
    return registered ? shim.zName : "";
}

void FullDiskVfs::setFull(bool on) { full = on; }
void FullDiskVfs::setCapacity(int64_t bytes) { capacity = bytes; }

}  // namespace tolvane::store_test

#pragma once
// The player's profile on disk: a KeyValueStore kept in one SQLite database,
// "profile.sqlite", in a table entries(key, type, value), and its lists in a
// table lists(id, list, seconds, text) beside it, one row per text, in order
// of id.
//
// Design:
// - Every value is read from an in-memory copy loaded at open; the database is
//   only written. Reads never fail and never touch the disk.
// - Each set is its own transaction with synchronous=FULL, so a set that has
//   returned survives a kill of the process (and, with a WAL journal, a power
//   cut) at any later moment. WAL is the default because it commits with one
//   sync where the rollback journal needs several (bench/platform/store-sets).
// - Floats and doubles are stored as their IEEE bit patterns (4 and 8 byte
//   BLOBs), which keeps -0.0, denormals, limits and even NaN exact; SQLite's own
//   REAL would turn NaN into NULL.
// - A file that is damaged, unreadable or not a file at all is renamed aside
//   ("profile.sqlite.corrupt-<UTC time>", with its journal files), never
//   deleted; one log line says so and the store starts empty.
// - When the disk refuses a write (read-only, full, gone) one log line names
//   the cause ("the disk is full" is never called read-only or damage) and the
//   store goes on in memory; savingState() tells the game. Unsaved keys are
//   retried with every later set and on flush, so they reach the disk once it
//   takes writes again, and one more line says so. A profile that can only be
//   opened read-only is still loaded, and every later set tries again to open
//   it for writing. A file this run has just created empty (a full disk refused
//   its first table) is never taken for damage.
// - A row the store cannot decode (a type it never writes, an int beyond 32
//   bits, a balance stored as text) reads as the reader's default, and
//   inspect() tells the game what is there. Before such a row is overwritten,
//   a copy of the file is kept under the name a damaged file gets, once per
//   run; the game asks for the same copy when a value it range-checks is bad.
// - A batch (setMany, apply) is one transaction, its list rows with its keys;
//   if the disk refuses it, its keys and rows are retried together, never one
//   by one, so they can never disagree on disk. The lists are read at open
//   with the keys and held in memory like them.
// - The write-ahead log is bounded (checkpointed at 256 pages, cut back to
//   1 MB after), and a write the disk refuses as full checkpoints and empties
//   the log and is tried once more: on a disk with less room than SQLite's
//   own 4 MB threshold the log would otherwise take all of it and keep it.
// - A valid database of another program (tables of its own, not ours) is
//   named in one line and copied aside like a damaged file before the
//   profile's table is added beside its tables, which are left as they are.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "ProfileFiles.h"
#include "base/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tolvane {

struct SqliteStoreDef {
    std::string directory;                                   // empty: defaultProfileDirectory()
    std::string fileName = profile_files::kProfileFileName;  // inside directory
    bool writeAheadLog = true;                               // false: rollback journal (slower, kept for comparison)
    int maxPageCount = 0;                                    // caps the database size in pages; 0 = no cap
    std::string vfs = "";  // the SQLite VFS by name; empty: the default (tests inject faults through one)
};

class SqliteStore final : public KeyValueStore {
public:
    // Opens (creating folders and file when missing) and loads the profile; never fails, see above.
    explicit SqliteStore(SqliteStoreDef def = {});
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool getBool(const std::string& key, bool fallback = false) const override;
    int32_t getInt(const std::string& key, int32_t fallback = 0) const override;
    float getFloat(const std::string& key, float fallback = 0.0f) const override;
    double getDouble(const std::string& key, double fallback = 0.0) const override;
    std::string getString(const std::string& key, const std::string& fallback = {}) const override;

    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int32_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setDouble(const std::string& key, double value) override;
    void setString(const std::string& key, const std::string& value) override;
    // Deletes the key's row (the launch check's repair); retried like a refused set.
    void remove(const std::string& key) override;

    // The keys and the lists' rows in one transaction; a refused change is retried as a whole, never in parts.
    void apply(const StoreChange& change) override;
    std::vector<ListedText> listed(const std::string& list) const override;

    // Retries the keys a refused write left unsaved; every other set is already durable.
    void flush() override;
    bool isDurable() const override { return true; }

    // Absent, typed, a whole number in text, or unreadable with the stored text; never touches the disk.
    StoredEntry inspect(const std::string& key, StoredType type) const override;
    // Saving, or failing with the cause of the last refused write.
    SavingState savingState() const override { return saving_; }
    // Copies the database to "<path>.corrupt-<UTC time>" once per run (logged); the copy's path, empty on failure.
    std::string keepDamagedCopy(const std::string& why) override;

    // The database file's path.
    const std::string& path() const { return path_; }
    // True while every set so far is on disk.
    bool isSaved() const { return (db_ != nullptr || reconnects_) && unsaved_.empty() && unsavedRows_.empty(); }
    // Where a damaged file was moved at open; empty when none was.
    const std::string& setAsidePath() const { return setAsidePath_; }

    using Value = StoredValue;

private:
    enum class OpenResult { Ok, LoadedReadOnly, Damaged, Failed };
    enum class Access { ReadWrite, ReadOnly, Immutable };

    template <typename T>
    T read(const std::string& key, T fallback) const;
    void set(const std::string& key, Value value);
    OpenResult open();
    int connect(Access access);
    int load(bool readOnly);
    int prepareTable();
    int prepareLists();
    std::string otherTables() const;
    int prepareWrites();
    bool reconnect();
    int checkIntegrity();
    int readEntries();
    int readLists();
    bool hasTable(const char* name) const;
    void close();
    void setAside(const std::string& why);
    void saveUnsaved();
    int writeEntry(const std::string& key);
    template <typename Write>
    int withRoom(const Write& write);
    // Writes the keys and the unsaved list rows in one transaction; SQLITE_OK, or the code of the refusal
    // (and nothing written).
    int writeTogether(const std::set<std::string>& keys);
    // One row of a list to write: a text added, a row dropped (by id) or a whole list emptied.
    struct RowChange {
        enum class Kind { Insert, Delete, Clear };
        Kind kind = Kind::Insert;
        std::string list;
        int64_t id = 0;
        ListedText entry;
    };
    int writeRow(const RowChange& row);
    // Keeps a copy of the file before the first write over an entry that could not be read.
    void keepBeforeOverwriting(const std::string& key);
    SavingState refusal(int code) const;
    void failing(const SavingState& why);
    void saving();

    SqliteStoreDef def_;
    std::string path_;
    std::string setAsidePath_;
    std::string openError_;
    std::string damagedCopyPath_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* insertRow_ = nullptr;
    sqlite3_stmt* deleteRow_ = nullptr;
    sqlite3_stmt* clearList_ = nullptr;
    std::map<std::string, Value> values_;
    // Each list in memory, oldest first, with the row id each text has (or will have) on disk.
    struct Row {
        int64_t id = 0;
        ListedText entry;
    };
    std::map<std::string, std::deque<Row>> lists_;
    int64_t lastRowId_ = 0;
    std::vector<RowChange> unsavedRows_;             // the list rows of refused (or not yet written) changes, in order
    std::map<std::string, std::string> unreadable_;  // rows that could not be decoded, as text
    std::set<std::string> unsaved_;
    std::set<std::string> unsavedBatch_;  // unsaved keys of a batch: written together or not at all
    SavingState saving_;
    SavingState openRefusal_;       // why the profile could not be opened for writing
    bool reconnects_ = false;       // loaded, but with no connection that writes: each save tries to open one
    bool foreignUncopied_ = false;  // another program's database that could not be copied: left alone
};

}  // namespace tolvane

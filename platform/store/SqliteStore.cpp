#include "SqliteStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "ProfileFiles.h"
#include "base/Log.h"

namespace tolvane {
namespace {

// The write-ahead log is checkpointed once it holds this many pages and cut back to kLogLimitBytes after,
// so the log of a profile of a few pages never grows past about a megabyte (SQLite's own threshold
// lets it reach 4 MB: on a smaller disk it filled every byte before its first checkpoint).
constexpr int kLogCheckpointPages = 256;
constexpr int kLogLimitBytes = 1 << 20;

// The type column names the C++ type a key was written with.
const char* const kTypeNames[] = {"bool", "int", "float", "double", "string"};

// Bit patterns go to disk little-endian whatever the machine, so a profile can be copied between machines.
template <typename Bits>
void putBits(Bits bits, unsigned char* out) {
    for (size_t i = 0; i < sizeof bits; ++i) out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

template <typename Bits>
Bits getBits(const unsigned char* in) {
    Bits bits = 0;
    for (size_t i = 0; i < sizeof bits; ++i) bits |= static_cast<Bits>(static_cast<Bits>(in[i]) << (8 * i));
    return bits;
}

template <typename Real, typename Bits>
int bindReal(sqlite3_stmt* statement, int column, Real value) {
    static_assert(sizeof(Real) == sizeof(Bits));
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    unsigned char bytes[sizeof bits];
    putBits(bits, bytes);
    return sqlite3_bind_blob(statement, column, bytes, sizeof bytes, SQLITE_TRANSIENT);
}

template <typename Real, typename Bits>
bool readReal(sqlite3_stmt* row, int column, SqliteStore::Value& out) {
    if (sqlite3_column_type(row, column) != SQLITE_BLOB || sqlite3_column_bytes(row, column) != sizeof(Bits))
        return false;
    const Bits bits = getBits<Bits>(static_cast<const unsigned char*>(sqlite3_column_blob(row, column)));
    Real value;
    std::memcpy(&value, &bits, sizeof value);
    out = value;
    return true;
}

int bindValue(sqlite3_stmt* statement, int column, const SqliteStore::Value& value) {
    switch (value.index()) {
        case 0: return sqlite3_bind_int(statement, column, std::get<bool>(value) ? 1 : 0);
        case 1: return sqlite3_bind_int(statement, column, std::get<int32_t>(value));
        case 2: return bindReal<float, uint32_t>(statement, column, std::get<float>(value));
        case 3: return bindReal<double, uint64_t>(statement, column, std::get<double>(value));
        default: {
            const std::string& text = std::get<std::string>(value);
            return sqlite3_bind_text64(statement, column, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    }
}

// Decodes one stored row; false for a type name or a storage this store never writes.
bool readValue(sqlite3_stmt* row, int typeColumn, int valueColumn, SqliteStore::Value& out) {
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(row, typeColumn));
    if (!type) return false;
    const int storage = sqlite3_column_type(row, valueColumn);
    const std::string_view name(type);
    if (name == kTypeNames[0] || name == kTypeNames[1]) {
        if (storage != SQLITE_INTEGER) return false;
        const sqlite3_int64 number = sqlite3_column_int64(row, valueColumn);
        if (name == kTypeNames[0]) {
            if (number != 0 && number != 1) return false;
            out = number == 1;
            return true;
        }
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int32_t>(number);
        return true;
    }
    if (name == kTypeNames[2]) return readReal<float, uint32_t>(row, valueColumn, out);
    if (name == kTypeNames[3]) return readReal<double, uint64_t>(row, valueColumn, out);
    if (name == kTypeNames[4] && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, valueColumn));
        out = std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, valueColumn)));
        return true;
    }
    return false;
}

// A "file:" URI for a path, with the characters a URI gives meaning to escaped.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri;
}

// A stored value the store could not decode, as text: numbers and text as SQLite prints them, bytes in hex.
std::string rawText(sqlite3_stmt* row, int column) {
    const int storage = sqlite3_column_type(row, column);
    if (storage == SQLITE_NULL) return "NULL";
    if (storage == SQLITE_BLOB) {
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(row, column));
        std::string text = "x'";
        char pair[3];
        for (int i = 0; i < sqlite3_column_bytes(row, column); ++i) {
            std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
            text += pair;
        }
        return text + "'";
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column)));
}

bool isDamage(int code) {
    const int primary = code & 0xff;
    // SQLITE_ERROR at open means the file holds some other schema (or is not ours): treated as damage.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

}  // namespace

SqliteStore::SqliteStore(SqliteStoreDef def) : def_(std::move(def)) {
    const std::string directory = def_.directory.empty() ? defaultProfileDirectory() : def_.directory;
    path_ = directory + "/" + def_.fileName;
    std::string error;
    if (!profile_files::ensureDirectory(directory, error)) {
        logWarning("profile: cannot create the folder " + directory + ": " + error +
                   "; settings are kept in memory only");
        saving_ = {SavingState::Status::Failing, SavingState::Cause::Other, "cannot create the folder: " + error};
        return;
    }
    // A file this run creates holds nothing to keep: whatever refuses it is the disk, not damage.
    const bool existed = profile_files::exists(path_);
    OpenResult result = open();
    if (result == OpenResult::Damaged && existed) {
        setAside(openError_);
        if (!setAsidePath_.empty()) result = open();
    }
    if (result == OpenResult::LoadedReadOnly) {
        reconnects_ = true;
        failing(openRefusal_);
    } else if (result != OpenResult::Ok) {
        if (result != OpenResult::Damaged || !existed)
            logWarning("profile: cannot open " + path_ + ": " + openError_ + "; settings are kept in memory only");
        saving_ = openRefusal_.status == SavingState::Status::Failing
                      ? openRefusal_
                      : SavingState{SavingState::Status::Failing, SavingState::Cause::Other, openError_};
        close();
        values_.clear();
        lists_.clear();
        unreadable_.clear();
    }
}

SqliteStore::~SqliteStore() { close(); }

void SqliteStore::close() {
    for (sqlite3_stmt** statement : {&upsert_, &delete_, &insertRow_, &deleteRow_, &clearList_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteStore::OpenResult SqliteStore::open() {
    openError_.clear();
    if (std::string reason = profile_files::unusableReason(path_); !reason.empty()) {
        openError_ = reason;
        return OpenResult::Damaged;
    }
    int code = SQLITE_OK;
    // A profile on a read-only disk is still worth reading; its writes will be
    // refused and reported. Reading a WAL database needs its shared-memory file,
    // which a read-only folder may not let SQLite create: the last resort opens
    // it as immutable, which is right as long as no one else writes to it.
    // Only the values are read through the read-only connections, so they are closed at once; the
    // saves that follow try to open the file for writing again.
    for (const Access access : {Access::ReadWrite, Access::ReadOnly, Access::Immutable}) {
        openError_.clear();
        code = connect(access);
        if (code == SQLITE_OK) code = load(access != Access::ReadWrite);
        if (code == SQLITE_OK && access == Access::ReadWrite) return OpenResult::Ok;
        if (code == SQLITE_OK) {
            close();
            return OpenResult::LoadedReadOnly;
        }
        if (openError_.empty()) openError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        if (access == Access::ReadWrite) {
            openRefusal_ = refusal(code);
            if (openRefusal_.cause == SavingState::Cause::Other) openRefusal_.reason = openError_;
        }
        close();
        values_.clear();
        lists_.clear();
        unreadable_.clear();
        // Another program's database is not read at all until a copy of it can be kept.
        if (isDamage(code) || !profile_files::exists(path_) || foreignUncopied_) break;
    }
    return isDamage(code) ? OpenResult::Damaged : OpenResult::Failed;
}

int SqliteStore::connect(Access access) {
    int code = SQLITE_OK;
    const char* vfs = def_.vfs.empty() ? nullptr : def_.vfs.c_str();
    if (access == Access::ReadWrite) {
        code =
            sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, vfs);
    } else if (access == Access::ReadOnly) {
        code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, vfs);
    } else {
        const std::string uri = fileUri(path_) + "?immutable=1";
        code = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, vfs);
    }
    if (code != SQLITE_OK) return code;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    std::string pragmas = "PRAGMA synchronous=FULL; PRAGMA wal_autocheckpoint=" + std::to_string(kLogCheckpointPages) +
                          "; PRAGMA journal_size_limit=" + std::to_string(kLogLimitBytes) + ";";
    if (def_.maxPageCount > 0) pragmas += "PRAGMA max_page_count=" + std::to_string(def_.maxPageCount) + ";";
    return sqlite3_exec(db_, pragmas.c_str(), nullptr, nullptr, nullptr);
}

// Checks the file, makes sure the table is there and reads every entry into
// memory. The journal mode is switched only after that, so a file that turns
// out not to be ours is moved aside exactly as it was found.
int SqliteStore::load(bool readOnly) {
    int code = checkIntegrity();
    if (code == SQLITE_OK && !readOnly) code = prepareTable();
    // A read-only file that never got the tables simply has no entries and no lists.
    if (code == SQLITE_OK && (!readOnly || hasTable("entries"))) code = readEntries();
    if (code == SQLITE_OK && !readOnly) code = prepareLists();
    if (code == SQLITE_OK && (!readOnly || hasTable("lists"))) code = readLists();
    if (code == SQLITE_OK && !readOnly) code = prepareWrites();
    return code;
}

// A database of some other program (tables of its own, none of ours) is kept as it was found, in a
// copy, before the profile's table joins it; its own tables are never touched. Without a copy nothing
// is added, and the profile stays in memory.
int SqliteStore::prepareTable() {
    if (!hasTable("entries")) {
        if (const std::string tables = otherTables(); !tables.empty()) {
            const std::string copy =
                keepDamagedCopy("another program's database is at " + path_ + " (its tables: " + tables +
                                ") and the profile's table is to go beside them");
            if (copy.empty()) {
                openError_ = "it is a database of another program and no copy of it can be kept";
                foreignUncopied_ = true;
                return SQLITE_CANTOPEN;
            }
        }
    }
    return sqlite3_exec(db_,
                        "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                        nullptr, nullptr, nullptr);
}

// The lists' table joins only a file whose entries were read: a file that turns out not to be ours is moved
// aside as it was found.
int SqliteStore::prepareLists() {
    return sqlite3_exec(db_,
                        "CREATE TABLE IF NOT EXISTS lists (id INTEGER PRIMARY KEY, list TEXT NOT NULL, "
                        "seconds INTEGER NOT NULL, text TEXT NOT NULL)",
                        nullptr, nullptr, nullptr);
}

std::string SqliteStore::otherTables() const {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", -1, &query, nullptr);
    std::string names;
    while (query && sqlite3_step(query) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        if (!name) continue;
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    sqlite3_finalize(query);
    return names;
}

int SqliteStore::prepareWrites() {
    const char* mode = def_.writeAheadLog ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE";
    int code = sqlite3_exec(db_, mode, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v2(db_,
                                  "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
                                  "ON CONFLICT (key) DO UPDATE SET type = ?2, value = ?3",
                                  -1, &upsert_, nullptr);
    }
    if (code == SQLITE_OK) code = sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE key = ?1", -1, &delete_, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v2(db_, "INSERT INTO lists (id, list, seconds, text) VALUES (?1, ?2, ?3, ?4)", -1,
                                  &insertRow_, nullptr);
    }
    if (code == SQLITE_OK) code = sqlite3_prepare_v2(db_, "DELETE FROM lists WHERE id = ?1", -1, &deleteRow_, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_prepare_v2(db_, "DELETE FROM lists WHERE list = ?1", -1, &clearList_, nullptr);
    return code;
}

// Opens the loaded profile for writing without reading it again: memory holds the newer values.
bool SqliteStore::reconnect() {
    int code = connect(Access::ReadWrite);
    if (code == SQLITE_OK) code = prepareTable();
    if (code == SQLITE_OK) code = prepareLists();
    if (code == SQLITE_OK) code = prepareWrites();
    if (code == SQLITE_OK) return true;
    failing(refusal(code));
    close();
    return false;
}

// SQLITE_OK when the file passes SQLite's quick check; SQLITE_CORRUPT with the verdict when not.
int SqliteStore::checkIntegrity() {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    while (code == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (!verdict || std::strcmp(verdict, "ok") != 0) {
            openError_ = verdict ? verdict : "failed its check";
            code = SQLITE_CORRUPT;
        }
    }
    if (code == SQLITE_OK) code = sqlite3_reset(check);
    sqlite3_finalize(check);
    return code;
}

bool SqliteStore::hasTable(const char* name) const {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1", -1, &query, nullptr);
    if (query) sqlite3_bind_text(query, 1, name, -1, SQLITE_STATIC);
    const bool found = query && sqlite3_step(query) == SQLITE_ROW;
    sqlite3_finalize(query);
    return found;
}

int SqliteStore::readEntries() {
    sqlite3_stmt* rows = nullptr;
    int code = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM entries", -1, &rows, nullptr);
    size_t skipped = 0;
    while (code == SQLITE_OK && sqlite3_step(rows) == SQLITE_ROW) {
        Value value;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        if (!key) {
            ++skipped;
            continue;
        }
        std::string name(key, static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
        if (readValue(rows, 1, 2, value)) {
            values_[std::move(name)] = std::move(value);
        } else {
            unreadable_[std::move(name)] = rawText(rows, 2);
            ++skipped;
        }
    }
    // sqlite3_reset answers the error of the last step, if any.
    if (code == SQLITE_OK) code = sqlite3_reset(rows);
    sqlite3_finalize(rows);
    if (code == SQLITE_OK && skipped > 0)
        logWarningf("profile: %s: ignored %zu entries of an unknown type", path_.c_str(), skipped);
    return code;
}

int SqliteStore::readLists() {
    sqlite3_stmt* rows = nullptr;
    int code = sqlite3_prepare_v2(db_, "SELECT id, list, seconds, text FROM lists ORDER BY id", -1, &rows, nullptr);
    while (code == SQLITE_OK && sqlite3_step(rows) == SQLITE_ROW) {
        const auto* list = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 3));
        if (!list || !text) continue;
        Row row;
        row.id = sqlite3_column_int64(rows, 0);
        row.entry.seconds = sqlite3_column_int64(rows, 2);
        row.entry.text.assign(text, static_cast<size_t>(sqlite3_column_bytes(rows, 3)));
        lastRowId_ = std::max(lastRowId_, row.id);
        lists_[std::string(list, static_cast<size_t>(sqlite3_column_bytes(rows, 1)))].push_back(std::move(row));
    }
    if (code == SQLITE_OK) code = sqlite3_reset(rows);
    sqlite3_finalize(rows);
    return code;
}

void SqliteStore::setAside(const std::string& why) {
    std::string error;
    setAsidePath_ = profile_files::moveAside(path_, error);
    if (setAsidePath_.empty()) {
        logWarning("profile: " + path_ + " is damaged (" + why + ") and cannot be moved aside: " + error +
                   "; settings are kept in memory only");
    } else {
        logWarning("profile: " + path_ + " is damaged (" + why + "); moved it to " + setAsidePath_ +
                   " and started empty");
    }
}

template <typename T>
T SqliteStore::read(const std::string& key, T fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return fallback;
}

bool SqliteStore::getBool(const std::string& key, bool fallback) const { return read(key, fallback); }
int32_t SqliteStore::getInt(const std::string& key, int32_t fallback) const { return read(key, fallback); }
float SqliteStore::getFloat(const std::string& key, float fallback) const { return read(key, fallback); }
double SqliteStore::getDouble(const std::string& key, double fallback) const { return read(key, fallback); }
std::string SqliteStore::getString(const std::string& key, const std::string& fallback) const {
    return read(key, fallback);
}

void SqliteStore::setBool(const std::string& key, bool value) { set(key, value); }
void SqliteStore::setInt(const std::string& key, int32_t value) { set(key, value); }
void SqliteStore::setFloat(const std::string& key, float value) { set(key, value); }
void SqliteStore::setDouble(const std::string& key, double value) { set(key, value); }
void SqliteStore::setString(const std::string& key, const std::string& value) { set(key, value); }

void SqliteStore::remove(const std::string& key) {
    const bool undecodable = unreadable_.count(key) > 0;
    keepBeforeOverwriting(key);
    if (values_.erase(key) == 0 && !undecodable) return;
    unsaved_.insert(key);
    saveUnsaved();
}

StoredEntry SqliteStore::inspect(const std::string& key, StoredType type) const {
    if (const auto raw = unreadable_.find(key); raw != unreadable_.end()) return inspectStoredText(raw->second, type);
    const auto found = values_.find(key);
    return inspectStored(found == values_.end() ? nullptr : &found->second, type);
}

std::string SqliteStore::keepDamagedCopy(const std::string& why) {
    if (!damagedCopyPath_.empty() || !profile_files::exists(path_)) return damagedCopyPath_;
    // VACUUM INTO writes one consistent file, with what the write-ahead log holds, and leaves the profile as it is.
    const std::string target = profile_files::asideName(path_);
    sqlite3* source = nullptr;
    sqlite3_stmt* copy = nullptr;
    int code = sqlite3_open_v2(path_.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                               def_.vfs.empty() ? nullptr : def_.vfs.c_str());
    if (code == SQLITE_OK) code = sqlite3_prepare_v2(source, "VACUUM INTO ?1", -1, &copy, nullptr);
    if (code == SQLITE_OK) code = sqlite3_bind_text(copy, 1, target.c_str(), -1, SQLITE_TRANSIENT);
    if (code == SQLITE_OK && sqlite3_step(copy) != SQLITE_DONE) code = sqlite3_errcode(source);
    const std::string error = source ? sqlite3_errmsg(source) : sqlite3_errstr(code);
    sqlite3_finalize(copy);
    sqlite3_close_v2(source);
    if (code != SQLITE_OK) {
        // A copy cut short would pass for a kept one.
        std::remove(target.c_str());
        for (const char* suffix : profile_files::kCompanionSuffixes) std::remove((target + suffix).c_str());
        logWarning("profile: " + why + "; cannot keep a copy of " + path_ + ": " + error);
        return {};
    }
    damagedCopyPath_ = target;
    logWarning("profile: " + why + "; kept a copy of " + path_ + " as " + target);
    return damagedCopyPath_;
}

// The undecodable row is the only trace of what the player had; the file keeps it before it goes.
void SqliteStore::keepBeforeOverwriting(const std::string& key) {
    const auto raw = unreadable_.find(key);
    if (raw == unreadable_.end()) return;
    keepDamagedCopy("\"" + key + "\" held a value that cannot be read (" + raw->second + ")");
    unreadable_.erase(raw);
}

void SqliteStore::set(const std::string& key, Value value) {
    keepBeforeOverwriting(key);
    values_[key] = std::move(value);
    unsaved_.insert(key);
    saveUnsaved();
}

void SqliteStore::apply(const StoreChange& change) {
    for (const StoreWrite& write : change.writes) {
        keepBeforeOverwriting(write.key);
        values_[write.key] = write.value;
        unsaved_.insert(write.key);
        unsavedBatch_.insert(write.key);
    }
    // Rows still unsaved that a later change drops need never reach the disk, so a profile that keeps failing
    // holds no more than its lists in memory.
    for (const std::string& list : change.clearedLists) {
        lists_.erase(list);
        std::erase_if(unsavedRows_, [&list](const RowChange& row) { return row.list == list; });
        unsavedRows_.push_back({RowChange::Kind::Clear, list, 0, {}});
    }
    for (const ListAppend& append : change.appends) {
        std::deque<Row>& rows = lists_[append.list];
        rows.push_back({++lastRowId_, append.entry});
        unsavedRows_.push_back({RowChange::Kind::Insert, append.list, lastRowId_, append.entry});
        while (append.keepLast > 0 && rows.size() > append.keepLast) {
            const int64_t dropped = rows.front().id;
            rows.pop_front();
            const auto unsavedInsert = std::find_if(
                unsavedRows_.begin(), unsavedRows_.end(),
                [dropped](const RowChange& row) { return row.kind == RowChange::Kind::Insert && row.id == dropped; });
            if (unsavedInsert != unsavedRows_.end()) {
                unsavedRows_.erase(unsavedInsert);
            } else {
                unsavedRows_.push_back({RowChange::Kind::Delete, append.list, dropped, {}});
            }
        }
    }
    saveUnsaved();
}

std::vector<ListedText> SqliteStore::listed(const std::string& list) const {
    std::vector<ListedText> texts;
    const auto found = lists_.find(list);
    if (found == lists_.end()) return texts;
    texts.reserve(found->second.size());
    for (const Row& row : found->second) texts.push_back(row.entry);
    return texts;
}

void SqliteStore::flush() { saveUnsaved(); }

int SqliteStore::writeTogether(const std::set<std::string>& keys) {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqlite3_extended_errcode(db_);
    int code = SQLITE_OK;
    for (const std::string& key : keys) {
        if ((code = writeEntry(key)) != SQLITE_OK) break;
    }
    for (const RowChange& row : unsavedRows_) {
        if (code != SQLITE_OK) break;
        code = writeRow(row);
    }
    if (code == SQLITE_OK && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return SQLITE_OK;
    if (code == SQLITE_OK) code = sqlite3_extended_errcode(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return code;
}

// A full disk is often full of the log itself: its pages are copied into the
// database, which mostly rewrites pages the file already has, the log is cut to
// nothing and the write is tried once more in the room that freed. Without that
// the log, never reaching its checkpoint, kept every byte it had taken.
template <typename Write>
int SqliteStore::withRoom(const Write& write) {
    const int code = write();
    if ((code & 0xff) != SQLITE_FULL) return code;
    // Nothing is retried when the checkpoint could not run (another reader, or no room for the database to take
    // the log's pages).
    const bool emptied =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
    return emptied ? write() : code;
}

// Normally writes the one key (or the one batch) just set. After refused writes
// every unsaved key is tried again, each in its own transaction, so one value
// too large for a nearly full disk does not hold back the small ones; the keys
// of a batch go in one transaction of their own.
void SqliteStore::saveUnsaved() {
    if (!db_ && (!reconnects_ || !reconnect())) return;
    reconnects_ = false;
    if (!unsavedBatch_.empty() || !unsavedRows_.empty()) {
        if (const int code = withRoom([this] { return writeTogether(unsavedBatch_); }); code == SQLITE_OK) {
            for (const std::string& key : unsavedBatch_) unsaved_.erase(key);
            unsavedBatch_.clear();
            unsavedRows_.clear();
        } else {
            failing(refusal(code));
        }
    }
    for (auto key = unsaved_.begin(); key != unsaved_.end();) {
        if (unsavedBatch_.count(*key)) {
            ++key;
            continue;
        }
        if (const int code = withRoom([this, &key] { return writeEntry(*key); }); code == SQLITE_OK) {
            key = unsaved_.erase(key);
        } else {
            failing(refusal(code));
            ++key;
        }
    }
    if (unsaved_.empty()) saving();
}

// Writes the key's value, or deletes its row when it has none; SQLITE_OK or the code of the refusal.
int SqliteStore::writeEntry(const std::string& key) {
    const auto value = values_.find(key);
    sqlite3_stmt* statement = value == values_.end() ? delete_ : upsert_;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    bool bound = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
    if (bound && value != values_.end()) {
        bound = sqlite3_bind_text(statement, 2, kTypeNames[value->second.index()], -1, SQLITE_STATIC) == SQLITE_OK &&
                bindValue(statement, 3, value->second) == SQLITE_OK;
    }
    const int code = !bound                                   ? sqlite3_errcode(db_)
                     : sqlite3_step(statement) == SQLITE_DONE ? SQLITE_OK
                                                              : sqlite3_extended_errcode(db_);
    sqlite3_reset(statement);
    return code;
}

int SqliteStore::writeRow(const RowChange& row) {
    sqlite3_stmt* statement = row.kind == RowChange::Kind::Insert   ? insertRow_
                              : row.kind == RowChange::Kind::Delete ? deleteRow_
                                                                    : clearList_;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    bool bound = true;
    if (row.kind == RowChange::Kind::Clear) {
        bound = sqlite3_bind_text64(statement, 1, row.list.data(), row.list.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
                SQLITE_OK;
    } else {
        bound = sqlite3_bind_int64(statement, 1, row.id) == SQLITE_OK;
    }
    if (bound && row.kind == RowChange::Kind::Insert) {
        bound = sqlite3_bind_text64(statement, 2, row.list.data(), row.list.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
                    SQLITE_OK &&
                sqlite3_bind_int64(statement, 3, row.entry.seconds) == SQLITE_OK &&
                sqlite3_bind_text64(statement, 4, row.entry.text.data(), row.entry.text.size(), SQLITE_TRANSIENT,
                                    SQLITE_UTF8) == SQLITE_OK;
    }
    const int code = !bound                                   ? sqlite3_errcode(db_)
                     : sqlite3_step(statement) == SQLITE_DONE ? SQLITE_OK
                                                              : sqlite3_extended_errcode(db_);
    sqlite3_reset(statement);
    return code;
}

// Names the cause by what the system said, so a full disk is called full whichever call met it first.
SavingState SqliteStore::refusal(int code) const {
    const int primary = code & 0xff;
    int error = db_ ? sqlite3_system_errno(db_) : 0;
    // A file that could not be made may leave another call's error on the handle; the folder tells why.
    if (primary == SQLITE_CANTOPEN) {
        const std::string folder = path_.substr(0, path_.rfind('/'));
        if (::access(folder.c_str(), W_OK) != 0) error = errno;
    }
    if (primary == SQLITE_FULL || error == ENOSPC || error == EDQUOT)
        return {SavingState::Status::Failing, SavingState::Cause::DiskFull, "the disk is full"};
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || error == EROFS || error == EACCES || error == EPERM)
        return {SavingState::Status::Failing, SavingState::Cause::ReadOnly, "the profile is read-only"};
    return {SavingState::Status::Failing, SavingState::Cause::Other, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)};
}

void SqliteStore::failing(const SavingState& why) {
    const bool wasSaving = saving_.status == SavingState::Status::Saving;
    saving_ = why;
    if (wasSaving) {
        logWarning("profile: cannot save to " + path_ + ": " + why.reason +
                   "; changes are kept in memory and saved at the next change that finds room");
    }
}

void SqliteStore::saving() {
    if (saving_.status == SavingState::Status::Saving) return;
    saving_ = {};
    logInfo("profile: saving to " + path_ + " again; every change so far is on disk");
}

}  // namespace tolvane

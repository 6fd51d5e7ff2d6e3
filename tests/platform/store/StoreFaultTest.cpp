// What the profile does when the disk lets it down: a damaged file is moved
// aside and the game starts afresh; a disk that refuses writes is reported
// once and the game goes on with what it has in memory.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "FullDiskVfs.h"
#include "StoreTestSupport.h"
#include "store/ProfileLock.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using store_test::inFolder;
using store_test::LogCapture;
using store_test::TempDir;

// Reads the whole file, nul bytes included. A file that cannot be opened gives an empty string,
// just like an empty file, so a caller that must tell the two apart also has to ask whether the
// file exists.
std::string contentsOf(const std::string& path) {
    std::string bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
        std::fclose(file);
    }
    return bytes;
}

// Replaces what the file held. The temporary stream is destroyed at the end of the statement,
// which flushes and closes it, so the next statement finds the bytes in place.
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// With a start position of 0, rfind can match only at the very beginning and does not search the
// rest of the text.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A real profile large enough to span many pages, so that cutting it loses some.
void writeBigProfile(const std::string& directory) {
    // 300 values of 100 bytes make 30,000 bytes, more than seven pages at SQLite's default page
    // size of 4096. The store is closed on return, before the callers cut the file.
    SqliteStore store(inFolder(directory));
    for (int i = 0; i < 300; ++i) store.setString("key" + std::to_string(i), std::string(100, 'x'));
}

// Returns the full paths of the copies. The -wal and -shm files that SQLite puts beside a database
// are left out, so one copy counts once. The order is whatever the folder iteration gives, so
// callers take the first entry only after checking that there is just one.
std::vector<std::string> keptCopies(const std::string& folder) {
    std::vector<std::string> copies;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            copies.push_back(entry.path().string());
    }
    return copies;
}

// Goes to SQLite directly, so a test can plant rows and tables that the store itself would not
// write. sqlite3_open creates the file when there is none, which some cases use to start a
// database. A failed ASSERT leaves this helper only; the calling test goes on.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// make gets the profile's folder and the path of the database file in it, and leaves the damage
// there before a store is opened.
struct DamageCase {
    const char* what;
    std::function<void(const std::string& directory, const std::string& path)> make;
};

const DamageCase kDamage[] = {
    {"garbage bytes",
     [](const std::string&, const std::string& path) {
         std::string garbage;
         // 200 times 20 bytes is 4,000, well past the 100 bytes of a database header, so the
         // content is what is wrong here and not the length.
         for (int i = 0; i < 200; ++i) garbage += "this is no database ";
         writeFile(path, garbage);
     }},
    {"a database cut in half",
     [](const std::string& directory, const std::string& path) {
         writeBigProfile(directory);
         // The header at the front stays whole while later pages are gone, so a check of the first
         // bytes alone would not find this damage.
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"a database cut inside its header",
     [](const std::string& directory, const std::string& path) {
         writeBigProfile(directory);
         // A database header is 100 bytes long, so this cut leaves less than half of it.
         fs::resize_file(path, 40);
     }},
    {"a folder in the file's place",
     [](const std::string&, const std::string& path) {
         fs::create_directory(path);
         // The file inside shows later that the folder was moved together with its contents.
         writeFile(path + "/inside", "kept");
     }},
    {"a database of another shape",
     [](const std::string&, const std::string& path) {
         // The table has the name the store uses but two columns, where the store's own rows have
         // three values. That makes it damage, unlike a database with no table of that name, which
         // is handled as another program's.
         runSql(path, "CREATE TABLE entries (a, b); INSERT INTO entries VALUES (1, 2);");
     }},
};

// Each case goes through the same steps: make the damage, open a store on it, compare what was
// moved aside with what was there, write to the new profile and open that again.
TEST(SqliteStoreDamage, DamagedFileIsMovedAsideIntactAndTheStoreStartsEmpty) {
    for (const DamageCase& damage : kDamage) {
        SCOPED_TRACE(damage.what);
        TempDir dir;
        const std::string path = dir / "profile.sqlite";
        damage.make(dir.path(), path);
        const bool wasFolder = fs::is_directory(path);
        // Taken before the store touches anything. A folder has no bytes of its own to compare, so
        // that case relies on the file inside it.
        const std::string before = wasFolder ? std::string() : contentsOf(path);
        {
            LogCapture log;
            SqliteStore store(inFolder(dir.path()));
            EXPECT_EQ(store.getInt("coinCount", 200), 200);
            EXPECT_EQ(store.getString("key0", "none"), "none");
            // Exactly one line, which has to name both the old place and the new one, so the
            // player can find the file.
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find(path), std::string::npos) << log.lines()[0];
            EXPECT_NE(log.lines()[0].find(store.setAsidePath()), std::string::npos) << log.lines()[0];
            EXPECT_TRUE(startsWith(store.setAsidePath(), path + ".corrupt-")) << store.setAsidePath();
            if (wasFolder) {
                EXPECT_EQ(contentsOf(store.setAsidePath() + "/inside"), "kept");
            } else {
                // Compared with == inside EXPECT_TRUE, so a failure prints the message and not
                // thousands of raw bytes.
                EXPECT_TRUE(contentsOf(store.setAsidePath()) == before) << "the file moved aside was changed";
            }
            store.setInt("coinCount", 350);
            EXPECT_TRUE(store.isSaved());
        }
        // The second start must be a quiet one: the path set aside belongs to the run that moved
        // the file and is not remembered in the new profile.
        LogCapture log;
        SqliteStore reopened(inFolder(dir.path()));
        EXPECT_EQ(reopened.getInt("coinCount", 200), 350);
        EXPECT_TRUE(reopened.setAsidePath().empty());
        EXPECT_TRUE(log.lines().empty());
    }
}

// Both files are damaged within moments of each other, so a name made from the time alone could be
// the same twice and the second move could replace the first copy. The different fill letters show
// which copy is which.
TEST(SqliteStoreDamage, SecondDamageOnTheSameSecondGetsItsOwnName) {
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    writeFile(path, std::string(600, 'a'));
    LogCapture log;
    // The temporary store is gone at the end of the statement, so its file is closed before the
    // next damaged one is written to the same path.
    const std::string first = SqliteStore(inFolder(dir.path())).setAsidePath();
    writeFile(path, std::string(600, 'b'));
    const std::string second = SqliteStore(inFolder(dir.path())).setAsidePath();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(contentsOf(first), std::string(600, 'a'));
    EXPECT_EQ(contentsOf(second), std::string(600, 'b'));
}

TEST(SqliteStoreDamage, AnEmptyFileIsAnEmptyProfileNotDamage) {
    TempDir dir;
    // SQLite itself takes a file of zero length as a database with no tables, so there is nothing
    // to set aside.
    writeFile(dir / "profile.sqlite", "");
    LogCapture log;
    SqliteStore store(inFolder(dir.path()));
    store.setBool("key_jpq", true);
    EXPECT_TRUE(store.setAsidePath().empty());
    EXPECT_TRUE(store.isSaved());
    EXPECT_TRUE(log.lines().empty());
}

TEST(SqliteStoreDamage, RowsThisStoreNeverWritesAreSkippedWithOneLine) {
    TempDir dir;
    {
        // This store creates the entries table that the inserts below need, and leaves one good
        // row that has to survive beside the odd ones.
        SqliteStore store(inFolder(dir.path()));
        store.setInt("coinCount", 640);
    }
    // The four rows are wrong in different ways: an unknown type, an int beyond 32 bits, a float
    // of two bytes where four are needed, and a bool that is neither 0 nor 1.
    runSql(dir / "profile.sqlite",
           "INSERT INTO entries VALUES ('colour', 'rgb', x'ff0000');"
           "INSERT INTO entries VALUES ('big', 'int', 1099511627776);"
           "INSERT INTO entries VALUES ('short float', 'float', x'0000');"
           "INSERT INTO entries VALUES ('maybe', 'bool', 2);");
    LogCapture log;
    SqliteStore store(inFolder(dir.path()));
    EXPECT_EQ(store.getInt("coinCount"), 640);
    // The stored number is 2 to the power of 40, whose low 32 bits are all zero. A store that cut
    // it down would answer 0, so the default of -1 tells the two apart.
    EXPECT_EQ(store.getInt("big", -1), -1);
    EXPECT_EQ(store.getFloat("short float", -1.0f), -1.0f);
    EXPECT_TRUE(store.getBool("maybe", true));
    EXPECT_TRUE(store.setAsidePath().empty()) << "a few odd rows are no reason to drop the profile";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("ignored 4"), std::string::npos) << log.lines()[0];
}

// One row as it lies in the file, the type it is asked for, and the answer that inspect() must
// give.
struct StoredCase {
    const char* what;
    const char* row;  // type and value of the "coinCount" row, as SQL; empty: no row
    StoredType asked;
    StoredEntry::State state;
    int64_t wholeNumber;
    const char* text;
};

// What the game needs to range-check a value: a balance stored as text or as
// another type is told apart from a value never written, and each reads as
// the reader's default meanwhile.
TEST(SqliteStoreDamage, AnEntryTellsAbsentTypedWholeNumberTextAndUnreadableApart) {
    using State = StoredEntry::State;
    // A Typed answer leaves the number at 0 and the text empty; only the other states fill them
    // in. The number has 64 bits, so 1099511627776 comes back whole. In the last case the bytes 00
    // 00 00 3f, lowest first, are the float pattern 0x3f000000, which is 0.5.
    const StoredCase cases[] = {
        {"never written", "", StoredType::Int, State::Absent, 0, ""},
        {"an int", "'int', 1290", StoredType::Int, State::Typed, 0, ""},
        {"an int stored as text", "'int', '1290'", StoredType::Int, State::WholeNumberText, 1290, "1290"},
        {"a string that spells a number", "'string', '-1290'", StoredType::Int, State::WholeNumberText, -1290, "-1290"},
        {"an int beyond 32 bits", "'int', 1099511627776", StoredType::Int, State::WholeNumberText, 1099511627776,
         "1099511627776"},
        {"words where an int belongs", "'int', 'lots'", StoredType::Int, State::Unreadable, 0, "lots"},
        {"a type this store never writes", "'rgb', x'ff00'", StoredType::Int, State::Unreadable, 0, "x'ff00'"},
        {"a float of two bytes", "'float', x'0000'", StoredType::Float, State::Unreadable, 0, "x'0000'"},
        {"a bool asked as an int", "'bool', 1", StoredType::Int, State::Unreadable, 0, "true"},
        {"a float asked as an int", "'float', x'0000003f'", StoredType::Int, State::Unreadable, 0, "0.5"},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Creates the table for the insert and a good neighbour, which the end of the loop checks
        // is still readable whatever stands in the other row.
        SqliteStore(inFolder(dir.path())).setInt("numoftimes", 2);
        if (c.row[0])
            runSql(dir / "profile.sqlite",
                   ("INSERT INTO entries VALUES ('coinCount', " + std::string(c.row) + ")").c_str());
        LogCapture log;
        const SqliteStore store(inFolder(dir.path()));
        const StoredEntry entry = store.inspect("coinCount", c.asked);
        EXPECT_EQ(entry.state, c.state);
        EXPECT_EQ(entry.wholeNumber, c.wholeNumber);
        EXPECT_EQ(entry.text, c.text);
        // The only case with the state Typed stores 1290; in the others the getter has to fall
        // back to 200, even where inspect() can make out a whole number.
        EXPECT_EQ(store.getInt("coinCount", 200), c.state == State::Typed ? 1290 : 200);
        EXPECT_EQ(store.inspect("numoftimes", StoredType::Int).state, State::Typed);
    }
}

// The row that could not be read is the only trace of what the player had:
// the file is copied aside before the first write replaces it, once per run.
TEST(SqliteStoreDamage, AnUnreadableEntryIsKeptInACopyOnceBeforeItIsOverwritten) {
    TempDir dir;
    SqliteStore(inFolder(dir.path())).setInt("numoftimes", 2);
    runSql(dir / "profile.sqlite",
           "INSERT INTO entries VALUES ('coinCount', 'int', '1290');"
           "INSERT INTO entries VALUES ('Music_volume', 'float', 'loud');");
    LogCapture log;
    SqliteStore store(inFolder(dir.path()));
    // Overwriting a readable value loses nothing that needs keeping, so no copy may appear yet.
    store.setInt("numoftimes", 3);
    EXPECT_TRUE(keptCopies(dir.path()).empty()) << "a good entry was overwritten, nothing to keep";
    // This set would destroy the unreadable '1290', so the copy has to be made before the new
    // value reaches the file.
    store.setInt("coinCount", 200);
    const auto copies = keptCopies(dir.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(startsWith(copies[0], dir / "profile.sqlite.corrupt-")) << copies[0];
    EXPECT_EQ(log.count(copies[0]), 1) << log.text();
    // This overwrites the second unreadable row. The copy already holds it, so the store must not
    // make another, and an explicit request on the next line gets the path of the first.
    store.setFloat("Music_volume", 0.5f);
    EXPECT_EQ(store.keepDamagedCopy("the balance was out of range"), copies[0]);
    EXPECT_EQ(keptCopies(dir.path()).size(), 1u) << "a second copy in one run";

    SqliteStoreDef kept = inFolder(dir.path());
    // Opens the copy as a profile under its own file name, so inspect() can show that both
    // unreadable rows were still in it when it was made.
    kept.fileName = fs::path(copies[0]).filename().string();
    const SqliteStore copy(kept);
    EXPECT_EQ(copy.inspect("coinCount", StoredType::Int).text, "1290");
    EXPECT_EQ(copy.inspect("Music_volume", StoredType::Float).text, "loud");
    EXPECT_EQ(SqliteStore(inFolder(dir.path())).getInt("coinCount"), 200);
}

TEST(SqliteStoreFolder, FolderThatCannotBeMadeRunsInMemory) {
    TempDir dir;
    // A regular file stands where a parent folder is needed. This stops root as well, so the test
    // needs no unprivileged user.
    writeFile(dir / "taken", "a file where the folder should go");
    LogCapture log;
    SqliteStore store(inFolder(dir / "taken/tolvane"));
    store.setInt("coinCount", 90);
    EXPECT_EQ(store.getInt("coinCount"), 90);
    EXPECT_FALSE(store.isSaved());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(dir / "taken/tolvane"), std::string::npos) << log.lines()[0];
}

// The database is capped at a few pages: a value larger than the room left is
// refused like on a full disk, while small ones still fit.
TEST(SqliteStoreFullDisk, RefusedWriteIsReportedOnceAndKeptInMemory) {
    TempDir dir;
    SqliteStoreDef def = inFolder(dir.path());
    // At the default page size of 4096 bytes, eight pages hold 32,768 bytes, far less than the
    // 200,000 of the big text.
    def.maxPageCount = 8;
    const std::string big(200000, 'z');
    {
        LogCapture log;
        SqliteStore store(def);
        store.setString("key_name", big);
        // Fits in the room left and must reach the disk although the big value before it was
        // refused; the reopened store below reads the 5.
        store.setInt("coinCount", 5);
        // Refused like the first one, but it must not log a second line. The added character shows
        // that the value in memory is the latest and not the first.
        store.setString("key_name", big + "!");
        EXPECT_EQ(store.getString("key_name"), big + "!");
        EXPECT_EQ(store.getInt("coinCount"), 5);
        EXPECT_FALSE(store.isSaved());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("cannot save"), std::string::npos) << log.lines()[0];
    }
    SqliteStore reopened(def);
    EXPECT_EQ(reopened.getInt("coinCount"), 5);
    EXPECT_EQ(reopened.getString("key_name", "none"), "none");
    EXPECT_TRUE(reopened.setAsidePath().empty());
}

// The two flags place the moment at which the disk fills: before the store opens or after, with or
// without a profile to read.
struct FullDiskCase {
    const char* what;
    bool profileBefore;  // a profile with 900 coins is on disk
    bool fullAtOpen;     // the disk is full before the game starts
};

// However the disk fills, the store names it as full (never read-only or
// damaged), keeps every change in memory and saves them all at the first
// change once there is room again.
TEST(SqliteStoreFullDisk, AFullDiskIsNamedAsSuchAndTheProfileCatchesUpWhenThereIsRoom) {
    const FullDiskCase cases[] = {
        {"a new profile on a full disk", false, true},
        {"a profile opened on a full disk", true, true},
        {"a disk that fills during the game", true, false},
    };
    for (const FullDiskCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SqliteStoreDef def = inFolder(dir.path());
        def.vfs = store_test::FullDiskVfs::name();
        // name() gives an empty string when the VFS could not be registered, and the case depends
        // on it.
        ASSERT_FALSE(def.vfs.empty());
        // Written while the disk still has room, through a store that is closed again at the end
        // of the statement.
        if (c.profileBefore) SqliteStore(def).setInt("coinCount", 900);
        {
            LogCapture log;
            // An optional, so the disk can fill before the store opens or after it has read the
            // profile, and can get its room back while the store is still open.
            std::optional<store_test::FullDisk> full;
            if (c.fullAtOpen) full.emplace();
            SqliteStore store(def);
            EXPECT_EQ(store.getInt("coinCount", 200), c.profileBefore ? 900 : 200);
            if (!full) full.emplace();
            // The three ways to change the store are each refused once: a single set, a batch, and
            // a change with a list. All of them must be kept and written later.
            store.setInt("coinCount", 1290);
            store.setMany({{"key_jpq", true}, {"time_jpq", 86400.0}});
            store.apply({{{"coinCount", int32_t{1290}}}, {}, {{"rounds", {86400, "a round kept"}, 200}}});
            EXPECT_EQ(store.getInt("coinCount"), 1290);
            {
                // What the disk refused is not there, keys and rows alike: they go to the disk together.
                SqliteStore meanwhile(inFolder(dir.path()));
                // This second store uses the system's own VFS, so it is not held back by the
                // switch and shows what is really in the file: the old balance, or none at all.
                EXPECT_EQ(meanwhile.getInt("coinCount", 200), c.profileBefore ? 900 : 200);
                EXPECT_TRUE(meanwhile.listed("rounds").empty());
            }
            const SavingState state = store.savingState();
            EXPECT_EQ(state.status, SavingState::Status::Failing);
            EXPECT_EQ(state.cause, SavingState::Cause::DiskFull);
            EXPECT_EQ(state.reason, "the disk is full");
            EXPECT_FALSE(store.isSaved());
            full.reset();
            // Sets a key that none of the refused changes touched. When it is saved, the balance,
            // the batch and the list must have gone to disk with it.
            store.setInt("numoftimes", 3);
            EXPECT_TRUE(store.isSaved());
            EXPECT_EQ(store.savingState().status, SavingState::Status::Saving);
            // Three refused changes give one line about the full disk, and the recovery gives one
            // line of its own with the word "again".
            EXPECT_EQ(log.count("the disk is full"), 1) << log.text();
            EXPECT_EQ(log.count("again"), 1) << log.text();
            EXPECT_EQ(log.count("read-only") + log.count("damaged"), 0) << log.text();
            EXPECT_TRUE(store.setAsidePath().empty());
        }
        EXPECT_TRUE(keptCopies(dir.path()).empty()) << "a full disk was taken for damage";
        SqliteStore reopened(inFolder(dir.path()));
        EXPECT_EQ(reopened.getInt("coinCount"), 1290);
        EXPECT_TRUE(reopened.getBool("key_jpq"));
        EXPECT_EQ(reopened.getDouble("time_jpq"), 86400.0);
        EXPECT_EQ(reopened.getInt("numoftimes"), 3);
        EXPECT_EQ(reopened.listed("rounds"), (std::vector<ListedText>{{86400, "a round kept"}}));
    }
}

// The bytes of the write-ahead log beside the profile, 0 when there is none.
int64_t logSize(const std::string& folder) {
    // With an error code file_size does not throw when there is no log; what it returns then is
    // not a size, so the error decides.
    std::error_code none;
    const auto size = fs::file_size(folder + "/profile.sqlite-wal", none);
    return none ? 0 : static_cast<int64_t>(size);
}

// capacity limits the files in the profile's folder taken together, the write-ahead log included.
struct SmallDiskCase {
    const char* what;
    int64_t capacity;  // bytes; 0: no limit
    bool fillAndFree;  // for a while another program takes every byte that comes free, then frees them
};

// A set the store has returned from is on disk whenever the disk has room:
// a log that fills a disk smaller than SQLite's own 4 MB checkpoint threshold
// is checkpointed and emptied at the refusal, and on any disk the log stays
// within about a megabyte. Each set is a move's worth: the balance and a
// saved round of a few kilobytes.
TEST(SqliteStoreFullDisk, SavingResumesOnASmallDiskAndTheLogStaysBounded) {
    // 1,048,576 plus 65,536 gives 1,114,112 bytes.
    constexpr int64_t kLogBound = (1 << 20) + 64 * 1024;  // the store's limit and one transaction
    const SmallDiskCase cases[] = {
        {"a 256 KB disk", 256 * 1024, false},
        {"a 256 KB disk filled by another program and freed", 256 * 1024, true},
        {"a disk with room for a 4 MB log", 0, false},
    };
    for (const SmallDiskCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SqliteStoreDef def = inFolder(dir.path());
        def.vfs = store_test::FullDiskVfs::name();
        // The capacity is shared by all files opened through this VFS, so it is set before the
        // store opens and put back to 0 at the end of each case. Otherwise the limit would carry
        // over to the tests that follow.
        store_test::FullDiskVfs::setCapacity(c.capacity);
        // 400 sets of 3,000 bytes write about 1.2 MB, several times the size of the small disk.
        // 1500 sets write 4.5 MB, enough to pass SQLite's own checkpoint threshold if the log were
        // never emptied.
        const int sets = c.capacity > 0 ? 400 : 1500;
        // With 400 sets, the disk is full from set 133 to set 199 and free again from 200, which
        // leaves half of the sets to show that saving resumes.
        const int fillFrom = sets / 3, freeAt = sets / 2;
        int64_t largestLog = 0;
        int unsavedSets = 0;
        {
            LogCapture log;
            SqliteStore store(def);
            for (int i = 1; i <= sets; ++i) {
                const bool filling = c.fillAndFree && i >= fillFrom && i < freeAt;
                store_test::FullDiskVfs::setFull(filling);
                // The letter changes with each set, so the round is new text every time and has to
                // be written again.
                store.setMany({{"coinCount", int32_t{i}}, {"roundInProgress", std::string(3000, 'a' + i % 26)}});
                // Measured after each set, since the peak is what counts; a log that is emptied
                // later would hide it.
                largestLog = std::max(largestLog, logSize(dir.path()));
                if (!store.isSaved()) ++unsavedSets;
                // While the other program holds the disk a set may fail, but each set outside that
                // stretch must be saved before the call returns.
                if (!filling) {
                    EXPECT_TRUE(store.isSaved()) << "set " << i << " was not saved; log " << log.text();
                }
            }
            EXPECT_EQ(store.savingState().status, SavingState::Status::Saving);
            if (c.fillAndFree) {
                // Without a refused set the case would pass without having tested anything.
                EXPECT_GT(unsavedSets, 0) << "the filler never filled the disk";
            }
        }
        EXPECT_LE(largestLog, kLogBound);
        store_test::FullDiskVfs::setCapacity(0);
        // Opened with the system's VFS. The last set wrote its own number, so the balance equals
        // the number of sets.
        EXPECT_EQ(SqliteStore(inFolder(dir.path())).getInt("coinCount"), sets);
    }
}

// The row is spliced into an INSERT as SQL, so it can also hold a value the store cannot decode.
struct RemovalCase {
    const char* what;
    const char* row;  // the "key_name" row's type and value, as SQL
    bool fullWhenRemoved;
};

// A removed key reads as its readers' default, in this run and the next, be
// it a value or a row the store could not decode; a removal the full disk
// refused is made with the next change that finds room.
TEST(SqliteStoreFullDisk, ARemovedKeyIsGoneAfterReopenEvenWhenTheDiskRefusedItFirst) {
    const RemovalCase cases[] = {
        {"a value", "'string', 'a name far too long'", false},
        {"a value, refused at first", "'string', 'a name far too long'", true},
        {"a row that cannot be decoded", "'string', x'00ff'", false},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        SqliteStoreDef def = inFolder(dir.path());
        def.vfs = store_test::FullDiskVfs::name();
        SqliteStore(def).setInt("coinCount", 900);
        // The store above created the table, and this adds the row behind its back, before the
        // store under test is opened.
        runSql(dir / "profile.sqlite", ("INSERT INTO entries VALUES ('key_name', " + std::string(c.row) + ")").c_str());
        {
            LogCapture log;
            SqliteStore store(def);
            std::optional<store_test::FullDisk> full;
            if (c.fullWhenRemoved) full.emplace();
            store.remove("key_name");
            // The removal shows in memory at once, even while the disk refuses to carry it out.
            EXPECT_EQ(store.inspect("key_name", StoredType::String).state, StoredEntry::State::Absent);
            EXPECT_EQ(store.isSaved(), !c.fullWhenRemoved);
            full.reset();
            // Changes another key. If the removal was refused earlier, it has to be made together
            // with this change.
            store.setInt("coinCount", 901);
            EXPECT_TRUE(store.isSaved());
        }
        const SqliteStore reopened(inFolder(dir.path()));
        // inspect() is asked, not a getter, because a getter gives its default both for an absent
        // row and for one that cannot be read.
        EXPECT_EQ(reopened.inspect("key_name", StoredType::String).state, StoredEntry::State::Absent);
        EXPECT_EQ(reopened.getInt("coinCount"), 901);
    }
}

// A valid database of another program is no damage and no profile: its tables
// stay as they are, a copy of it as found is kept beside it and named in one
// line, and the profile's table joins them. Where no copy can be made, the file
// is not touched at all.
TEST(SqliteStoreDamage, AnotherProgramsDatabaseIsCopiedAsideAndKeptAsItWas) {
    for (const bool roomForACopy : {true, false}) {
        SCOPED_TRACE(roomForACopy ? "a copy can be kept" : "the disk is full");
        TempDir dir;
        const std::string path = dir / "profile.sqlite";
        // The database has no table called entries, which is what marks it as another program's
        // and not as a damaged profile.
        runSql(path,
               "CREATE TABLE notes (text); INSERT INTO notes VALUES ('buy milk');"
               "CREATE TABLE places (name);");
        const std::string before = contentsOf(path);
        SqliteStoreDef def = inFolder(dir.path());
        def.vfs = store_test::FullDiskVfs::name();
        {
            LogCapture log;
            std::optional<store_test::FullDisk> full;
            // The disk is full while the store opens, the moment at which the copy would have to
            // be written.
            if (!roomForACopy) full.emplace();
            SqliteStore store(def);
            EXPECT_TRUE(store.setAsidePath().empty()) << "another program's file was moved away";
            full.reset();
            // There is room again by now, yet without a copy the set must stay in memory: the
            // refusal to touch the file holds for the rest of the run.
            store.setInt("coinCount", 640);
            EXPECT_EQ(store.isSaved(), roomForACopy);
            const auto copies = keptCopies(dir.path());
            ASSERT_EQ(copies.size(), roomForACopy ? 1u : 0u) << log.text();
            ASSERT_GE(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find("another program's database is at " + path + " (its tables: notes, places)"),
                      std::string::npos)
                << log.text();
            if (roomForACopy) {
                EXPECT_EQ(log.lines().size(), 1u) << log.text();
                EXPECT_NE(log.lines()[0].find(copies[0]), std::string::npos) << log.text();
                sqlite3* copy = nullptr;
                ASSERT_EQ(sqlite3_open(copies[0].c_str(), &copy), SQLITE_OK);
                // The query fails because the copy has no such table, so it was made before the
                // profile's table joined the others.
                EXPECT_EQ(sqlite3_exec(copy, "SELECT * FROM entries", nullptr, nullptr, nullptr), SQLITE_ERROR)
                    << "the copy is of the file as it was found";
                sqlite3_close(copy);
            }
        }
        if (!roomForACopy) {
            // Byte for byte the same, so not even the header was rewritten. There is no saved
            // balance to look for, hence the continue.
            EXPECT_TRUE(contentsOf(path) == before) << "a file with no copy was changed";
            continue;
        }
        SqliteStore reopened(inFolder(dir.path()));
        EXPECT_EQ(reopened.getInt("coinCount"), 640);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* note = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT text FROM notes", -1, &note, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(note), SQLITE_ROW);
        // The text belongs to the statement and is valid only until it is stepped or finalized, so
        // it is compared first.
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(note, 0)), "buy milk");
        sqlite3_finalize(note);
        sqlite3_close(db);
    }
}

TEST(SqliteStoreBusy, FlushSavesWhatAProfileLockedByAnotherProgramRefused) {
    TempDir dir;
    SqliteStore store(inFolder(dir.path()));
    store.setInt("coinCount", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "profile.sqlite").c_str(), &other), SQLITE_OK);
    // The other connection now holds the write lock until its COMMIT, so no set from the store can
    // reach the file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        store.setInt("coinCount", 700);  // waits out the lock, then keeps the value in memory
        EXPECT_EQ(store.getInt("coinCount"), 700);
        EXPECT_FALSE(store.isSaved());
        EXPECT_EQ(log.lines().size(), 1u);
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // No new value is set here: flush() alone has to write what was refused, unlike in the full
    // disk tests, where the next change does it.
    store.flush();
    EXPECT_TRUE(store.isSaved());
    EXPECT_EQ(SqliteStore(inFolder(dir.path())).getInt("coinCount"), 700);
}

TEST(ProfileLock, OneHolderAtATimeAndADeadHoldersLockIsFree) {
    TempDir dir;
    // Neither of the two folders exists yet, so taking the lock has to create them.
    const std::string folder = dir / "new/tolvane";
    {
        ProfileLock first(folder);
        ASSERT_EQ(first.state(), ProfileLock::State::Held);
        // The lock file holds the holder's process id and a newline, and a second lock reads
        // holder() to say who has it.
        EXPECT_EQ(contentsOf(first.path()), std::to_string(getpid()) + "\n");
        // Refused even though both objects are in one process, so the lock belongs to the object
        // and not to the process.
        ProfileLock second(folder);
        EXPECT_EQ(second.state(), ProfileLock::State::InUse);
        EXPECT_EQ(second.holder(), getpid());
    }
    // A holder that ends without releasing anything, as a crash would.
    const pid_t child = fork();
    if (child == 0) {
        // Deliberately not deleted, and _exit runs no exit handlers, so nothing but the end of the
        // process gives the lock back.
        new ProfileLock(folder);
        _exit(0);
    }
    // Until the child has ended it may still hold the lock, so taking it earlier would depend on
    // timing.
    waitpid(child, nullptr, 0);
    ProfileLock after(folder);
    EXPECT_EQ(after.state(), ProfileLock::State::Held);
}

// make puts something at the lock's path, and may use the second path as a link's target; failure
// is the exact reason expected.
struct HostileLockCase {
    const char* what;
    std::function<void(const std::string& lockPath, const std::string& elsewhere)> make;
    const char* failure;
};

// Whatever stands at the lock's name, the lock is taken or refused, never
// skipped: a game that ran without it could share the profile with another.
// A link is never followed, so nothing is made or changed where it points.
TEST(ProfileLock, ALockThatCannotBeTakenIsRefusedWithTheReason) {
    const HostileLockCase cases[] = {
        {"a folder", [](const std::string& lock, const std::string&) { fs::create_directory(lock); },
         "it is a directory"},
        {"a link to a file",
         [](const std::string& lock, const std::string& elsewhere) {
             writeFile(elsewhere, "someone's notes");
             fs::create_symlink(elsewhere, lock);
         },
         "it is a symbolic link"},
        {"a dangling link",
         [](const std::string& lock, const std::string& elsewhere) { fs::create_symlink(elsewhere, lock); },
         "it is a symbolic link"},
        {"a named pipe", [](const std::string& lock, const std::string&) { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); },
         "it is not a regular file"},
    };
    for (const HostileLockCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string elsewhere = dir / "elsewhere";
        c.make(dir / "profile.lock", elsewhere);
        // Of the four cases, only the link to a file creates this target. contentsOf() gives an
        // empty string for an absent file, so its existence is noted as well; otherwise an empty
        // file made through the dangling link would go unnoticed.
        const std::string target = contentsOf(elsewhere);
        const bool targetExisted = fs::exists(elsewhere);
        // The constructor must also return for the named pipe, where a plain blocking open can
        // wait for somebody at the other end.
        const ProfileLock lock(dir.path());
        EXPECT_EQ(lock.state(), ProfileLock::State::Failed);
        EXPECT_EQ(lock.failure(), c.failure);
        EXPECT_EQ(fs::exists(elsewhere), targetExisted) << "the link was followed";
        EXPECT_EQ(contentsOf(elsewhere), target) << "the link's target was written";
    }
}

// Root ignores file permissions, so permission cases run in a child process
// that has given root up; the child reports each failed check on stderr.
class Checks {
public:
    // Collects failures and goes on, so one run reports every check that did not hold.
    void that(bool ok, const std::string& what) {
        if (!ok) failures_ += what + "\n";
    }
    // The exit code carries the result to the parent, which accepts only 0. _exit ends the child
    // without destructors or exit handlers, so it does not tidy up what belongs to the parent's
    // test run.
    [[noreturn]] void finish() const {
        std::fputs(failures_.c_str(), stderr);
        _exit(failures_.empty() ? 0 : 1);
    }

private:
    std::string failures_;
};

constexpr uid_t kNobody = 65534;

// The group goes first, since a process that has given up its root user id may no longer change
// its group. A process that is not root has nothing to drop and counts as a success.
bool dropRoot() { return geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0); }

// Tried out in a child, because a process cannot take root back once it has dropped it. The status
// is looked at only when waitpid returned this child, and an end by a signal counts as a failure.
bool canDropRoot() {
    const pid_t child = fork();
    if (child == 0) _exit(dropRoot() ? 0 : 1);
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class SqliteStorePermissions : public ::testing::Test {
protected:
    void SetUp() override {
        if (!canDropRoot()) GTEST_SKIP() << "cannot run without root's permissions here";
        // The temporary folder belongs to the user running the tests, so it is opened to everyone
        // before the unprivileged child tries to create its own folder in it.
        fs::permissions(dir_.path(), fs::perms::all);
    }
    // Runs the case as an unprivileged user in a folder of its own.
    void runUnprivileged(const std::function<void(const std::string& folder, Checks& check)>& body) {
        // EXPECT_EXIT runs the block in a child process and checks how it ends. Code 3 tells a
        // failure to drop root from a failed check, which gives 1, and the empty pattern accepts
        // whatever the child printed. In the folder's name, "%41" would turn into "A" if it were
        // put into a URI without escaping.
        EXPECT_EXIT(
            {
                if (!dropRoot()) _exit(3);
                // Characters that mean something in a URI, for the read-only fallbacks.
                const std::string folder = dir_ / "pro?file#%41";
                fs::create_directory(folder);
                Checks check;
                body(folder, check);
                check.finish();
            },
            ::testing::ExitedWithCode(0), "");
    }
    TempDir dir_;
};

TEST_F(SqliteStorePermissions, ReadOnlyFolderStillLoadsTheProfileAndKeepsSetsInMemory) {
    runUnprivileged([](const std::string& folder, Checks& check) {
        {
            SqliteStore store(inFolder(folder));
            store.setInt("coinCount", 900);
        }
        // The folder can still be listed and entered, but no file can be created in it, so SQLite
        // cannot put a journal or a log beside the profile.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        {
            LogCapture log;
            SqliteStore store(inFolder(folder));
            // The log line goes into the message because the child's stderr is all that the parent
            // gets to see of a failure.
            check.that(store.getInt("coinCount", 200) == 900,
                       "the stored balance is read; log: " + (log.lines().empty() ? "" : log.lines()[0]));
            // Two sets that cannot be saved follow, and the count of log lines below must still be
            // one.
            store.setInt("coinCount", 50);
            store.setBool("key_jpq", true);
            check.that(store.getInt("coinCount") == 50 && store.getBool("key_jpq"), "sets work in memory");
            check.that(!store.isSaved(), "the store knows it is not saved");
            check.that(store.savingState().cause == SavingState::Cause::ReadOnly,
                       "the cause is named: " + store.savingState().reason);
            check.that(store.setAsidePath().empty(), "a read-only profile is not damage");
            check.that(log.lines().size() == 1, "one log line, got " + std::to_string(log.lines().size()));
        }
        // Write permission comes back before the last check, which reads the file through an
        // ordinary store and must find 900 and not the 50 set in memory.
        fs::permissions(folder, fs::perms::owner_all);
        check.that(SqliteStore(inFolder(folder)).getInt("coinCount") == 900, "the file is left as it was");
    });
}

// Here there is no profile to read and none can be created. The store must still start, name the
// same cause as with a profile that can only be read, and log one line for both sets.
TEST_F(SqliteStorePermissions, ReadOnlyFolderWithoutProfileRunsInMemory) {
    runUnprivileged([](const std::string& folder, Checks& check) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        LogCapture log;
        SqliteStore store(inFolder(folder));
        store.setFloat("Music_volume", 0.37f);
        store.setFloat("Music_volume", 0.38f);
        check.that(store.getFloat("Music_volume", 1.0f) == 0.38f, "sets work in memory");
        check.that(!store.isSaved(), "the store knows it is not saved");
        check.that(store.savingState().cause == SavingState::Cause::ReadOnly,
                   "the cause is named: " + store.savingState().reason);
        check.that(log.lines().size() == 1, "one log line, got " + std::to_string(log.lines().size()));
    });
}

// The folder holds a profile but no lock file, and creating one is what the permissions forbid. As
// no lock can be taken, the state must be Failed and not InUse, since there is no other holder.
TEST_F(SqliteStorePermissions, ReadOnlyFolderCannotTakeTheLock) {
    runUnprivileged([](const std::string& folder, Checks& check) {
        SqliteStore(inFolder(folder)).setInt("coinCount", 900);
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        ProfileLock lock(folder);
        check.that(lock.state() == ProfileLock::State::Failed, "no lock without a lock file");
        check.that(lock.failure() == "Permission denied", "the reason is the system's: " + lock.failure());
    });
}

TEST_F(SqliteStorePermissions, UnreadableProfileIsMovedAside) {
    runUnprivileged([](const std::string& folder, Checks& check) {
        SqliteStore(inFolder(folder)).setInt("coinCount", 900);
        const std::string path = folder + "/profile.sqlite";
        // Even the owner can no longer open the file, but the folder stays writable. Renaming
        // needs permission on the folder only, so the file can still be moved aside.
        fs::permissions(path, fs::perms::none);
        LogCapture log;
        SqliteStore store(inFolder(folder));
        check.that(store.getInt("coinCount", 200) == 200, "the store starts empty");
        // Only its existence is checked, since its contents remain unreadable to this user after
        // the move.
        check.that(fs::exists(store.setAsidePath()), "the unreadable file is kept aside");
        check.that(log.lines().size() == 1, "one log line, got " + std::to_string(log.lines().size()));
        store.setInt("coinCount", 10);
        check.that(store.isSaved(), "the new profile takes writes");
    });
}

}  // namespace
}  // namespace tolvane

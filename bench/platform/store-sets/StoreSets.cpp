// store-sets: how many profile sets per second the durable SQLite store
// manages, in both journal modes, against the in-memory store measured in the
// same run. Each durable set is its own synced transaction, so the figure is
// bound by the disk's sync latency, not by the CPU.
//
//   store-sets [--dir FOLDER] [--sets N]
//
// FOLDER (default: a fresh folder under the temporary folder) should be on the
// disk the profile will live on; it is removed afterwards only when it was made here.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/KeyValueStore.h"
#include "base/NumberParse.h"
#include "store/SqliteStore.h"

namespace {

using tolvane::KeyValueStore;
using Clock = std::chrono::steady_clock;

// Every durable set is one synced transaction (a few ms); a million is hours of
// disk time, and the memory baseline runs 500 times as many in an int.
constexpr int kMaxSets = 1000000;
constexpr int kMemorySetsPerSet = 500;

// The mix the game writes while playing: a balance, a volume while a slider moves, a stamp and a flag.
void setMix(KeyValueStore& store, int i) {
    switch (i % 4) {
        case 0: store.setInt("coinCount", 200 + i); break;
        case 1: store.setFloat("Music_volume", static_cast<float>(i % 100) / 100.0f); break;
        case 2: store.setDouble("datetime", 1766448000.0 + i); break;
        default: store.setBool("m_time", i % 8 == 3); break;
    }
}

double secondsFor(int sets, const std::function<KeyValueStore&()>& store) {
    KeyValueStore& target = store();
    const auto start = Clock::now();
    for (int i = 0; i < sets; ++i) setMix(target, i);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void printRow(const char* what, int sets, double seconds, double baselinePerSet) {
    const double perSet = seconds / sets;
    std::printf("%-28s %9d %10.3f %12.0f %10.2f %12.0fx\n", what, sets, seconds, sets / seconds, perSet * 1e6,
                perSet / baselinePerSet);
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    int sets = 2000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
            folder = argv[++i];
        } else if (std::strcmp(argv[i], "--sets") == 0 && i + 1 < argc) {
            const auto count = tolvane::parseWholeNumber(argv[++i], 1, kMaxSets);
            if (!count) {
                std::fprintf(stderr, "store-sets: --sets wants a whole number 1..%d, not '%s'\n", kMaxSets, argv[i]);
                return 2;
            }
            sets = static_cast<int>(*count);
        } else {
            std::fprintf(stderr, "usage: store-sets [--dir FOLDER] [--sets N]\n");
            return 2;
        }
    }
    const bool madeFolder = folder.empty();
    if (madeFolder) {
        std::string pattern = (std::filesystem::temp_directory_path() / "store-sets-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("store-sets: cannot make a folder");
            return 1;
        }
        folder = pattern;
    }

    const int memorySets = sets * kMemorySetsPerSet;
    tolvane::MemoryStore memory;
    const double memorySeconds = secondsFor(memorySets, [&]() -> KeyValueStore& { return memory; });
    const double baseline = memorySeconds / memorySets;

    bool failed = false;
    std::printf("%-28s %9s %10s %12s %10s %13s\n", "store", "sets", "seconds", "sets/s", "us/set", "vs memory");
    printRow("memory (baseline)", memorySets, memorySeconds, baseline);
    for (const bool wal : {true, false}) {
        tolvane::SqliteStoreDef def;
        def.directory = folder + (wal ? "/wal" : "/rollback");
        def.writeAheadLog = wal;
        std::unique_ptr<tolvane::SqliteStore> store;
        const double seconds = secondsFor(sets, [&]() -> KeyValueStore& {
            store = std::make_unique<tolvane::SqliteStore>(def);
            return *store;
        });
        if (!store->isSaved()) {
            std::fprintf(stderr, "store-sets: the %s store did not save every set\n", wal ? "WAL" : "rollback");
            failed = true;
        }
        printRow(wal ? "sqlite WAL, sync full" : "sqlite rollback, sync full", sets, seconds, baseline);
    }

    // Opening reads the whole profile into memory; the game does it once at launch.
    const auto openStart = Clock::now();
    constexpr int kOpens = 50;
    for (int i = 0; i < kOpens; ++i) {
        tolvane::SqliteStoreDef def;
        def.directory = folder + "/wal";
        tolvane::SqliteStore reopened(def);
    }
    const double openMs = std::chrono::duration<double, std::milli>(Clock::now() - openStart).count() / kOpens;
    std::printf("open and load of a profile: %.3f ms\n", openMs);

    if (madeFolder) std::filesystem::remove_all(folder);
    return failed ? 1 : 0;
}

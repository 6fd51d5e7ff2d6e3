// Helper of the kill test: counts up in the profile in the given folder and
// reports each value on standard output (4 bytes, native order) once its set
// has returned, until it is killed or has counted a million. Exits 1 as soon
// as a set is not on disk, since the kill test reads every reported value as
// durable. Each count goes in one change with its text at the end of a list
// that holds the last five.
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "store/SqliteStore.h"

int main(int argc, char** argv) {
    // An option (such as --help) is never taken for the folder to create.
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: store-counter FOLDER\n");
        return 2;
    }
    tolvane::SqliteStoreDef def;
    def.directory = argv[1];
    tolvane::SqliteStore store(def);
    int32_t counter = store.getInt("counter", 0);
    for (int i = 0; i < 1000000; ++i) {
        ++counter;
        store.setString("label", "count " + std::to_string(counter));
        store.apply({{{"counter", counter}}, {}, {{"counts", {counter, std::to_string(counter)}, 5}}});
        if (!store.isSaved()) return 1;
        if (write(STDOUT_FILENO, &counter, sizeof counter) != sizeof counter) return 1;
    }
    return 0;
}

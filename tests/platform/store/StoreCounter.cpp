// Helper of the kill test: counts up in the profile in the given folder and
// reports each value on standard output (4 bytes, native order) once its set
// has returned, until it is killed or has counted a million.
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "store/SqliteStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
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
        store.setInt("counter", counter);
        if (write(STDOUT_FILENO, &counter, sizeof counter) != sizeof counter) return 1;
    }
    return 0;
}

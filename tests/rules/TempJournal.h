#pragma once
// A run of the console's duel or match with its journal written to a file of
// its own and read back, for the tests that recompute a run from its journal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace journaltest {

template <class Result>
struct Journaled {
    Result result;
    std::string journal;
};

// run(def) with def.journal set to a fresh file named by `name`, the process and the thread count
// (ctest runs the tests of one program side by side), and what it wrote.
template <class Def, class Run>
auto runJournaled(const char* name, Def def, Run run) {
    const std::string path = testing::TempDir() + "tolvane-" + name + "-" + std::to_string(getpid()) + "-" +
                             std::to_string(def.threads) + ".jsonl";
    std::FILE* file = std::fopen(path.c_str(), "w");
    def.journal = file;
    Journaled<decltype(run(def))> journaled{run(def), {}};
    std::fclose(file);
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    journaled.journal = text.str();
    std::remove(path.c_str());
    return journaled;
}

}  // namespace journaltest

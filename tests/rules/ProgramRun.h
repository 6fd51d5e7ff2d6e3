#pragma once
// Runs the built tolvane-rules program from a test: arguments through the
// shell, standard input from a string, standard output and error captured.
// The files are named by process, as ctest runs these tests side by side.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace programtest {

struct ProgramRun {
    std::string out;
    std::string err;
    int status = -1;
};

inline ProgramRun runProgram(const std::string& arguments, const std::string& input = "") {
    const std::string stem = testing::TempDir() + "tolvane-rules-" + std::to_string(getpid());
    const std::string inputPath = stem + "-input.txt";
    const std::string errorPath = stem + "-error.txt";
    std::ofstream(inputPath) << input;
    const std::string command =
        std::string("'") + TOLVANE_RULES_PROGRAM + "' " + arguments + " < '" + inputPath + "' 2>'" + errorPath + "'";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    std::ostringstream err;
    err << std::ifstream(errorPath).rdbuf();
    run.err = err.str();
    std::remove(inputPath.c_str());
    std::remove(errorPath.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace programtest

#pragma once
// The built tolvane program run as a player would run it: a headless
// autoplay with its journal written to a file, its output kept in files
// beside it so a failure can show the program's last words.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tolvane::testing {

struct ProgramResult {
    int exitCode = -1;  // -1 when the program did not exit by itself (a signal, a sanitizer abort)
    std::string journal;
    std::string errors;  // the end of its standard error
};

inline std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `tolvane --headless --autoplay --journal <folder>/<name>.jsonl ARGS...` and reads its journal.
inline ProgramResult runAutoplayProgram(const std::string& folder, const std::string& name,
                                        const std::vector<std::string>& args) {
    const std::string journal = folder + "/" + name + ".jsonl";
    const std::string errors = folder + "/" + name + ".err";
    std::string command =
        std::string("'") + TOLVANE_GAME_PROGRAM + "' --headless --autoplay --journal '" + journal + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " </dev/null >/dev/null 2>'" + errors + "'";
    ProgramResult result;
    const int raw = std::system(command.c_str());
    result.exitCode = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.journal = readWhole(journal);
    result.errors = readWhole(errors);
    if (result.errors.size() > 4000) result.errors = result.errors.substr(result.errors.size() - 4000);
    return result;
}

}  // namespace tolvane::testing

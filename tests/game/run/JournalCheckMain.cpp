// journal-check: replays round journals against the rules (JournalCheck) and
// prints one summary line per file, then its faults. Exit 0 when every file
// kept the rules, 1 when one did not, 2 for a bad command line.
#include <cstdio>
#include <string>

#include "JournalCheck.h"

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help") {
        std::fprintf(argc < 2 ? stderr : stdout, "usage: journal-check JOURNAL...\n");
        return argc < 2 ? 2 : 0;
    }
    bool allKept = true;
    for (int i = 1; i < argc; ++i) {
        const JournalReport report = JournalCheck::checkFile(argv[i]);
        std::printf(
            "%s: %d rounds, %d plays, %d passes, %d bombs and rockets, %d springs, %d tables, lowest balance %d: %s\n",
            argv[i], report.rounds, report.plays, report.passes, report.bombs, report.springs, report.tables,
            report.lowestBalance, report.ok() ? "ok" : "FAULTS");
        if (!report.ok()) {
            std::fputs(report.faultText().c_str(), stdout);
            allKept = false;
        }
    }
    return allKept ? 0 : 1;
}

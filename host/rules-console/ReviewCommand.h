#pragma once
// tolvane-rules review FILE [--round R] [--seat S]: the expert's review of
// one seat's plays and passes in a round of a journal (docs/journal.md), one
// line each, then the count of mistakes.
#include <string>
#include <vector>

#include "JournalRead.h"

namespace tolvane::console {

// The review's lines for seat in the last deal of round, each with its newline:
// "move N: played X | expert Y | win A% -> B%" (" mistake" ends a marked one), then "mistakes: K".
std::vector<std::string> reviewLines(const game::JournalRound& round, int seat);

// Runs the command on its arguments (argv[2] on); the exit code: 0, 1 when the output could not be
// written, 2 for bad arguments or a file that is not a journal the rules replay (one line on standard error).
int runReview(int argc, char** argv);

}  // namespace tolvane::console

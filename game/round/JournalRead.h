#pragma once
// Journal lines read back into rounds (docs/journal.md): the one reader of a
// journal, for the replay of a `--journal` file or of a kept round, the
// export of the kept rounds, the records and the rules console's review.
//
// Nothing is taken on trust: each round's verbs are made again through a
// Round as the lines are read (the deal dealt, each bid, decision, play and
// pass applied), so a round read back is one the rules produced, and the
// first line the rules refuse (a card not in the hand, a play that does not
// beat, a score or a multiple other than the round's) is named. What the
// journal leaves out is supplied where a round needs it: the first bidder is
// the seat of the first bid or call, a landlord who kept the hand hidden said
// no to showing it when the next move came, and a deal with no seats line
// (a `--journal` file's) has the faces and voices of the default pair.
//
// Rejected: reading the lines' fields into a round's state (the resume's
// way); a state read that way is one the rules never checked.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RoundRecord.h"

namespace tolvane::game {

// One round of a journal as it was played.
struct JournalRound {
    int number = 0;                        // the "round" of its lines
    int firstLine = 0;                     // the line (from 1) its first deal or resume is on
    std::string level;                     // the computer level its table line names ("" for the standard one)
    std::vector<RoundRecord> deals;        // its deals in order with their moves; all but the last thrown in
    std::vector<std::string> lines;        // its lines as read, each with its newline: its table line, deal .. coins
    bool resumed = false;                  // it begins with a resume: its deal is in another journal
    std::optional<Settlement> settlement;  // once its over line has come

    // The decisions of every deal, thrown in or not, counted together.
    int moveCount() const;
};

struct JournalReading {
    std::vector<JournalRound> rounds;  // in the order they began
    std::string fault;                 // "line N: why" for the first line that is not right; empty when none
};

// Reads text, a journal's lines. A last line cut short (a run killed while writing it) is left out.
JournalReading readJournal(std::string_view text);

// The round numbered number of a journal read without fault (the last one for none), or nothing with why in
// *why: no such round, or one that resumes a round of another run (its deal is not in the journal).
std::optional<JournalRound> chosenRound(JournalReading reading, std::optional<int> number, std::string* why);

// The lines of a round with every "round" field set to number (its table line to number - 1, as a table
// line carries the number of the deal before it), joined: a kept round as an exported journal's round.
std::string renumberedLines(const std::vector<std::string>& lines, int number);

}  // namespace tolvane::game

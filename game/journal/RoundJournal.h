#pragma once
// The round journal's file: one JSON object per line, written and flushed as
// the events happen, so a run can be replayed, compared and checked from the
// outside (docs/journal.md is the format's reference; keep it stable; the
// lines are formatted once, in JournalLines). The host opens the file;
// without one every line goes nowhere. Each line carries "event" and
// "round", the latest round's number in the run (1-based, 0 before the
// first deal), which the journal counts.
//
// Held lines: while a move is held, lines wait and go out in order when it
// is released, so the store writes a move makes (the saved round, a round's
// coins) come before the move's lines, and a kill never leaves the profile
// behind the journal.
#include <cstdio>
#include <string>

namespace tolvane::game {

class RoundJournal {
public:
    // Writes to file from now on (not owned; null stops writing). The round count starts again at 0.
    static void open(std::FILE* file);
    // True while a file is open.
    static bool isOpen();
    // The latest round's number.
    static int round();
    // Counts a new round of the run (a deal or a resumed round); answers its number.
    static int beginRound();

    // One whole line (with its newline), held while a move is.
    static void line(const std::string& text);
    static void coins(int balance, const char* source);
    // Lines wait from now until release().
    static void hold();
    // The held lines go out, in order.
    static void release();
};

}  // namespace tolvane::game

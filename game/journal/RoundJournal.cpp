/*
 * The journal state is shared by the whole process: text goes straight to the file or, between
 * hold() and release(), queues in memory.
 */
#include "journal/RoundJournal.h"

#include <vector>

#include "JournalLines.h"

namespace tolvane::game {

namespace {

std::FILE* gFile = nullptr;
int gRound = 0;
bool gHeld = false;
std::vector<std::string> gWaiting;

void write(const std::string& line) {
    if (!gFile) return;
    std::fputs(line.c_str(), gFile);
    std::fflush(gFile);
}

}  // namespace

void RoundJournal::open(std::FILE* file) {
    gFile = file;
    gRound = 0;
    gHeld = false;
    // Lines still held from before are dropped, so none of them reaches the new file.
    gWaiting.clear();
}

bool RoundJournal::isOpen() { return gFile != nullptr; }
int RoundJournal::round() { return gRound; }
int RoundJournal::beginRound() { return ++gRound; }

void RoundJournal::line(const std::string& text) {
    if (gHeld) {
        // With no file open the text is dropped even during a hold, so the queue does not grow.
        if (gFile) gWaiting.push_back(text);
        return;
    }
    write(text);
}

void RoundJournal::coins(int balance, const char* source) { line(journal::coinsLine(gRound, balance, source)); }

void RoundJournal::hold() { gHeld = true; }

void RoundJournal::release() {
    gHeld = false;
    for (const std::string& text : gWaiting) write(text);
    gWaiting.clear();
}

}  // namespace tolvane::game

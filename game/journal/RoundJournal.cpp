/*
 * Writes one journal line for each thing that happens in a round, tagged with the current round
 * number. The methods format through the journal helpers and pass the text to write(), which drops
 * it when no file is open. File and number are shared by the whole process, so open() comes first.
 */
#include "journal/RoundJournal.h"

#include "JournalLines.h"

namespace tolvane::game {

namespace {

std::FILE* gFile = nullptr;
int gRound = 0;

}  // namespace

// Numbering restarts with each file, so lines written before the first deal or resume carry round
// 0. The journal never closes the file.
void RoundJournal::open(std::FILE* file) {
    gFile = file;
    gRound = 0;
}

bool RoundJournal::isOpen() { return gFile != nullptr; }
int RoundJournal::round() { return gRound; }

void RoundJournal::write(const std::string& line) {
    if (!gFile) return;
    std::fputs(line.c_str(), gFile);
    // Flushed after every line, so lines already written are not left in the stdio buffer if the
    // process dies.
    std::fflush(gFile);
}

void RoundJournal::coins(int balance, const char* source) { write(journal::coinsLine(gRound, balance, source)); }

void RoundJournal::deal(const std::array<std::vector<int>, 3>& hands, const std::array<int, 3>& bottom) {
    ++gRound;
    write(journal::dealLine(gRound, hands, bottom));
}

void RoundJournal::bid(int seat, int bid, int score) { write(journal::bidLine(gRound, seat, bid, score)); }

void RoundJournal::landlord(int seat, int score, const std::vector<int>& hand) {
    write(journal::landlordLine(gRound, seat, score, hand));
}

void RoundJournal::play(int seat, const std::vector<int>& played, int type, int value, int multiple,
                        const char* source) {
    write(journal::playLine(gRound, seat, played, type, value, multiple, source));
}

void RoundJournal::pass(int seat, const char* source) { write(journal::passLine(gRound, seat, source)); }

void RoundJournal::over(int winner, int landlord, int score, int multiple, bool spring, bool antispring,
                        const std::array<int, 3>& points) {
    write(journal::overLine(gRound, winner, landlord, score, multiple, spring, antispring, points));
}

void RoundJournal::table(const char* difficulty) { write(journal::tableLine(gRound, difficulty)); }

// A resumed round takes a new number just as a deal does, raised before the line is built.
void RoundJournal::resume(const Round& round) {
    ++gRound;
    write(journal::resumeLine(gRound, round));
}

}  // namespace tolvane::game

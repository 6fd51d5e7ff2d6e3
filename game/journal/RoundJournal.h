#pragma once
// The round journal: one JSON object per line, written and flushed as the
// events happen, so a run can be replayed, compared and checked from the
// outside (docs/journal.md is the format's reference; keep it stable). The
// host opens the file; without one every call does nothing. Each line
// carries "event" and "round", the latest deal's number (1-based, 0 before
// the first deal).
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace tolvane::game {

class Round;

class RoundJournal {
public:
    // Writes to file from now on (not owned; null stops writing). The round count starts again at 0.
    static void open(std::FILE* file);
    // True while a file is open.
    static bool isOpen();
    // The latest deal's number.
    static int round();

    static void coins(int balance, const char* source);
    // Counts the deal and writes it: hands of seats 0, 1, 2 and the bottom cards.
    static void deal(const std::array<std::vector<int>, 3>& hands, const std::array<int, 3>& bottom);
    static void bid(int seat, int bid, int score);
    static void landlord(int seat, int score, const std::vector<int>& hand);
    static void play(int seat, const std::vector<int>& cards, int type, int value, int multiple, const char* source);
    static void pass(int seat, const char* source);
    static void over(int winner, int landlord, int score, int multiple, bool spring, bool antispring,
                     const std::array<int, 3>& points);
    // A new table was entered (it starts with fresh round flags); difficulty names a computer level
    // other than the standard one ("expert"), null for the standard level's line.
    static void table(const char* difficulty = nullptr);
    // A round saved in the profile resumes: counts it as a round of this run and writes where it stands.
    static void resume(const Round& round);

private:
    static void write(const std::string& line);
};

}  // namespace tolvane::game

#pragma once
// The player's records (战绩): for all time and for today, in all and for each
// computer level, the rounds played and won, as landlord and as farmer, the
// current and the best run of wins, the biggest win and loss, springs and
// anti-springs, the human's bombs and rockets and the coins won and lost.
//
// They are running totals counted on with each round paid (the kept rounds
// are only the last 200, the records are for all time), one JSON text under
// "records" in the profile, changed in the payment's own store write. One
// rule counts a round, whether it is counted on at its payment or counted
// again from kept rounds: a round of 0 points is a loss, as the result dialog
// shows it; the coins are the round's (points x 5, before the balance's floor
// of 0); springs and anti-springs are the rounds that ended in one, whoever
// won; bombs and rockets are the human's seat's, whoever played it.
//
// "Today" is the local calendar day of the clock seam: its totals start again
// with the first round paid on a new day.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "JournalRead.h"

namespace tolvane::game {

// What one finished round counts for the records.
struct RoundOutcome {
    std::string level;  // the computer level's journal name: "" for the standard level, "expert", ...
    bool landlord = false;
    bool won = false;   // the human's points were 1 or more
    int64_t coins = 0;  // won (positive) or lost
    int multiple = 1;
    bool spring = false;
    bool antispring = false;
    int bombs = 0;  // played by the human's seat
    int rockets = 0;

    // The outcome of a round read back, or nothing while it is unfinished.
    static std::optional<RoundOutcome> of(const JournalRound& round);
};

// The figures of one set of rounds.
struct RecordFigures {
    int played = 0, won = 0;
    int landlordPlayed = 0, landlordWon = 0;
    int farmerPlayed = 0, farmerWon = 0;
    int streak = 0, bestStreak = 0;  // wins in a row up to the latest round, and the longest run
    int64_t biggestWin = 0;          // the most coins one round won (0: none won)
    int64_t biggestLoss = 0;         // the most one round lost, as a negative number (0: none lost)
    int springs = 0, antisprings = 0;
    int bombs = 0, rockets = 0;
    int64_t coinsWon = 0, coinsLost = 0;  // coinsLost as a positive number

    void add(const RoundOutcome& outcome);
    bool operator==(const RecordFigures&) const = default;
};

// The figures of one span (all time, or today): in all and by level.
struct RecordSpan {
    RecordFigures all;
    std::map<std::string, RecordFigures> byLevel;  // by the level's journal name, "standard" for the standard

    void add(const RoundOutcome& outcome);
    bool operator==(const RecordSpan&) const = default;
};

struct PlayerRecords {
    RecordSpan allTime;
    RecordSpan today;
    int64_t todayStart = 0;  // the local midnight (in wall-clock seconds) today's figures are of

    // Counts a round paid at the wall-clock second paidAt on (today's figures start again on a new day).
    void add(const RoundOutcome& outcome, int64_t paidAt);
    // Today's figures as of the wall-clock second now: empty when no round was paid that day.
    RecordSpan todayAsOf(int64_t now) const;

    // As the profile keeps them, and read back (a text that does not read gives empty records).
    std::string toJson() const;
    static PlayerRecords fromJson(const std::string& text);
    bool operator==(const PlayerRecords&) const = default;
};

// The local midnight of a wall-clock second, by the clock seam's local time.
int64_t localDayStart(int64_t seconds);
// The key a level's figures are under ("standard" for the standard level's "").
std::string levelKey(const std::string& level);

}  // namespace tolvane::game

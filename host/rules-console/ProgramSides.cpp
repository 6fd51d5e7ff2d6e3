/*
 * Lends outside programs to the games of a run and takes them back, so one process can serve many
 * games. A Game takes a program for each seat its program sides hold, passes it the journal's new
 * lines, asks it for moves and returns it on destruction. The idle lists and fault counts are
 * shared by the worker threads and guarded by one mutex; a program on loan belongs to its game
 * alone. The pools must outlive their games.
 */
#include "ProgramSides.h"

#include "JournalLines.h"

using namespace tolvane::game;

namespace tolvane::console {

namespace {

std::size_t sideIndex(char side) { return side == 'a' ? 0 : 1; }

}  // namespace

ProgramPools::ProgramPools(const ProgramSeats& seats, long seed, int playouts)
    : seats_(seats), seed_(seed), playouts_(playouts) {}

bool ProgramPools::mayStart(char side) {
    const std::lock_guard lock(mutex_);
    return faults_[sideIndex(side)] < protocol::ProgramDef::kFaultsPerRun;
}

int ProgramPools::faults() {
    const std::lock_guard lock(mutex_);
    return faults_[0] + faults_[1];
}

void ProgramPools::countFault(char side) {
    const std::lock_guard lock(mutex_);
    ++faults_[sideIndex(side)];
}

// The lock covers only the idle list: mayStart and countFault lock the same non-recursive mutex,
// and starting a program under it would hold up the other games. A program still running is lent
// even when its side has used up its faults; the limit applies to starts. A stopped one is started
// again in place.
std::unique_ptr<protocol::ProtocolPlayer> ProgramPools::take(char side, int seat) {
    std::unique_ptr<protocol::ProtocolPlayer> player;
    {
        const std::lock_guard lock(mutex_);
        auto& idle = idle_[sideIndex(side)][static_cast<std::size_t>(seat)];
        if (!idle.empty()) {
            player = std::move(idle.back());
            idle.pop_back();
        }
    }
    if (player && player->isRunning()) return player;
    if (!mayStart(side)) return nullptr;
    if (!player) {
        protocol::ProgramDef def;
        def.arguments = arguments(side);
        def.seat = seat;
        def.seed = static_cast<uint64_t>(seed_);
        def.playouts = playouts_;
        def.decisionSec = seats_.decisionSec;
        player = std::make_unique<protocol::ProtocolPlayer>(def, seats_.start);
    }
    // A true result is a failed start, which counts toward the side's limit; the null player
    // leaves the seat to the side's level for this game.
    if (player->start(seats_.rules)) {
        countFault(side);
        return nullptr;
    }
    return player;
}

// Stopped programs come back too, and take restarts or drops them.
void ProgramPools::giveBack(char side, int seat, std::unique_ptr<protocol::ProtocolPlayer> player) {
    const std::lock_guard lock(mutex_);
    idle_[sideIndex(side)][static_cast<std::size_t>(seat)].push_back(std::move(player));
}

ProgramPools::Game::~Game() {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        auto& player = players_[static_cast<std::size_t>(seat)];
        if (player) pools_.giveBack(sides_[static_cast<std::size_t>(seat)], seat, std::move(player));
    }
}

void ProgramPools::Game::take(int seat) {
    players_[static_cast<std::size_t>(seat)] = pools_.take(sides_[static_cast<std::size_t>(seat)], seat);
}

bool ProgramPools::Game::plays(int seat) const {
    const auto& player = players_[static_cast<std::size_t>(seat)];
    return player && player->isRunning();
}

// Sends complete lines only: with "ab\ncd" unsent, "ab" goes out and told_ moves past the newline,
// while "cd" waits for its own.
void ProgramPools::Game::tell(const std::string& journal) {
    for (std::size_t newline; (newline = journal.find('\n', told_)) != std::string::npos; told_ = newline + 1) {
        const std::string line = journal.substr(told_, newline - told_);
        for (const auto& player : players_) {
            if (player && player->isRunning()) player->tell(line);
        }
    }
}

// Call only when plays(seat) is true, as the player is dereferenced unchecked. The move is
// returned unapplied; the caller applies it to the round.
ComputerMove ProgramPools::Game::move(int gameNumber, const Round& round, int seat, const RoundRecord& history,
                                      std::string& journal) {
    protocol::ProtocolPlayer& player = *players_[static_cast<std::size_t>(seat)];
    player.ask(gameNumber, round, history);
    const protocol::ProtocolPlayer::Reply reply = player.reply(round, true);
    if (reply.move) return *reply.move;
    pools_.countFault(sides_[static_cast<std::size_t>(seat)]);
    // Written and skipped at once: a seat line is no event to tell the programs.
    journal += journal::standardSeatLine(gameNumber, seat,
                                         protocol::faultName(reply.fault.value_or(protocol::ProgramFault::Exited)));
    told_ = journal.size();
    return standardMove(round, seat);
}

}  // namespace tolvane::console

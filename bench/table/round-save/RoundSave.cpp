// round-save: what saving the round in progress costs on the frame that makes
// a move. A round is played out move by move (the self-play bench's seats);
// after each move its record (the deal and the moves so far) is written as
// text and set in a durable SQLite profile, as the session does. Prints the median and the 99th percentile of
// the text alone and of text plus the durable set, in microseconds, against
// the 16 667 us of a frame at 60 frames per second.
//
// Then the round's end: its payment as one durable change (the coins and the
// end of the saved round), against the same payment keeping the round's
// journal lines among the kept rounds and counting its records on, as the
// game pays a round (KeptRounds.h), both on a profile already holding 200
// kept rounds; the ends alternate which goes first. Prints both and the
// difference of their 99th percentiles.
//
//   round-save [--dir FOLDER] [--rounds N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ComputerDriver.h"
#include "Deal.h"
#include "JournalLines.h"
#include "Round.h"
#include "RoundSave.h"
#include "base/Clock.h"
#include "base/NumberParse.h"
#include "base/Random.h"
#include "profile/KeptRounds.h"
#include "profile/ProfileKeys.h"
#include "store/SqliteStore.h"

using namespace tolvane::game;

namespace {

using Clock = std::chrono::steady_clock;
using tolvane::game::Round;

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

// One move of the seat to act, as the bench's seats make it: its events.
const tolvane::game::RoundEvents& move(Round& round) {
    const int seat = round.seatToAct();
    if (round.phase() == tolvane::game::Phase::Bidding) return round.bid(seat, computerBid());
    return tolvane::game::applyComputerMove(round, seat, tolvane::game::standardMove(round, seat));
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir;
    int rounds = 400;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
            dir = argv[++i];
        } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            const auto n = tolvane::parseWholeNumber(argv[++i], 1, 10000);
            if (!n) {
                std::fprintf(stderr, "round-save: --rounds takes 1 to 10000\n");
                return 2;
            }
            rounds = static_cast<int>(*n);
        } else {
            std::fprintf(stderr, "usage: round-save [--dir FOLDER] [--rounds N]\n");
            return 2;
        }
    }
    const bool madeHere = dir.empty();
    if (madeHere) dir = (std::filesystem::temp_directory_path() / "tolvane-round-save").string();
    std::filesystem::create_directories(dir);
    tolvane::SqliteStoreDef def;
    def.directory = dir;
    std::vector<double> textUs, savedUs, plainEndUs, keptEndUs;
    {
        tolvane::SqliteStore profile(def);
        tolvane::FixedClock clock(1);
        tolvane::ScopedClock useClock(clock);
        tolvane::random::seed(1);
        for (int r = 0; r < rounds; ++r) {
            Round round;
            SavedRound saved;
            saved.extraJson = "{\"counter\":false}";
            // The round's lines as the session keeps them.
            std::vector<std::string> lines = {journal::tableLine(r, nullptr)};
            auto keep = [&](const RoundEvents& events) {
                journal::appendEventLines(lines, r + 1, round, events, false);
                saved.record.record(round, events);
            };
            keep(round.deal({"0", "1", "2"}));
            lines.push_back(journal::seatsLine(r + 1, round.dealt().avatars, round.dealt().sexes));
            keep(round.openBidding());
            while (!round.isOver()) {
                keep(move(round));
                if (round.isOver()) break;
                const auto start = Clock::now();
                const std::string text = tolvane::game::saveRound(saved);
                textUs.push_back(microsSince(start));
                profile.setString("roundInProgress", text);
                savedUs.push_back(microsSince(start));
            }
            lines.push_back(journal::coinsLine(r + 1, 1000 + r, "round"));
            std::string kept;
            for (const std::string& line : lines) kept += line;
            const auto plainEnd = [&] {
                const auto start = Clock::now();
                profile.setMany({{keys::coinCount, int32_t{1000 + r}}, {keys::roundInProgress, std::string()}});
                if (r >= static_cast<int>(kept_rounds::kKept)) plainEndUs.push_back(microsSince(start));
            };
            const auto keptEnd = [&] {
                const auto start = Clock::now();
                tolvane::StoreChange change;
                change.writes = {{keys::coinCount, int32_t{1000 + r}}, {keys::roundInProgress, std::string()}};
                kept_rounds::keep(change, profile, kept, 1'799'056'800 + 120 * r);
                profile.apply(change);
                // The first 200 fill the list; the ends are measured on a full one, which drops its oldest.
                if (r >= static_cast<int>(kept_rounds::kKept)) keptEndUs.push_back(microsSince(start));
            };
            if (r % 2 == 0) {
                plainEnd();
                keptEnd();
            } else {
                keptEnd();
                plainEnd();
            }
        }
    }
    if (madeHere) std::filesystem::remove_all(dir);
    std::printf("saves: %zu\n", savedUs.size());
    std::printf("text us p50: %.1f p99: %.1f\n", percentile(textUs, 0.5), percentile(textUs, 0.99));
    std::printf("text and durable set us p50: %.1f p99: %.1f\n", percentile(savedUs, 0.5), percentile(savedUs, 0.99));
    std::printf("share of a 60 Hz frame at p50: %.1f %%\n", 100 * percentile(savedUs, 0.5) / 16667.0);
    std::printf("round ends: %zu with 200 rounds kept\n", keptEndUs.size());
    std::printf("paid us p50: %.1f p99: %.1f\n", percentile(plainEndUs, 0.5), percentile(plainEndUs, 0.99));
    std::printf("paid and kept us p50: %.1f p99: %.1f\n", percentile(keptEndUs, 0.5), percentile(keptEndUs, 0.99));
    std::printf("kept adds at p99: %.1f us\n", percentile(keptEndUs, 0.99) - percentile(plainEndUs, 0.99));
    return 0;
}

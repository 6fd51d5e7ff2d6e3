#pragma once
// Whole autoplayed runs in-process, set up as `tolvane --headless --autoplay`
// sets them up (the autoplay's default start instant, local time UTC, the
// local services with clips of no length, the journal's start line right
// after launch, the clock jumping over a day with no videos left), on the
// GameHarness. What a run leaves: its journal text, every audio call with
// its virtual time, and the voice of each computer seat in each round, read
// from the table's avatar tags when the round is dealt (the journal does not
// carry them).
#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "LogCapture.h"
#include "autoplay/Autoplay.h"
#include "journal/RoundJournal.h"
#include "profile/ProfileKeys.h"

using namespace tolvane::game;

namespace tolvane::testing {

struct AutoplayRunDef {
    long seed = 1;
    int rounds = 1;
    AutoplayDef::Human human = AutoplayDef::Human::Timeout;
    bool skipIdleFrames = true;        // as the program runs
    std::optional<int> coins;          // the starting balance; default the profile's 200
    double clipSec = 0;                // a rewarded clip's length: none, as headless runs; a window's clips play 15 s
    bool wheelTakenToday = false;      // the daily wheel's prize already collected at the start
    std::optional<Language> language;  // the run's language, as --lang gives it; default the profile's
};

struct AutoplayRecord {
    bool launched = false;
    bool finished = false;  // the autoplay settled every round asked for
    std::string journal;
    std::vector<AudioCall> audio;
    // Round number -> the sex of seats 0, 1 and 2 (0 male, 1 female) as their avatars gave it.
    std::map<int, std::array<int, 3>> voices;
};

// The voice a seat's avatar tag gives: the woman's tag "nv" speaks with the female voice.
inline int voiceOfAvatar(const std::string& tag) { return tag == "nv" ? 1 : 0; }

// Plays one whole run and returns what it left.
inline AutoplayRecord playAutoplayRun(const AutoplayRunDef& def) {
    AutoplayRecord record;
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* journal = open_memstream(&text, &size);
    {
        LogCapture quiet;
        GameDef game;
        game.startSeconds = kAutoplayStart;
        game.utcOffsetSec = 0;
        game.seed = def.seed;
        game.skipIdleFrames = def.skipIdleFrames;
        game.services.clipSec = def.clipSec;
        game.language = def.language;
        GameHarness harness(game);
        if (def.coins) {
            harness.store.setInt(keys::coinCount, *def.coins);
            UserData1::reset();
        }
        if (def.wheelTakenToday) {
            harness.store.setDouble(keys::loginStamp, static_cast<double>(kAutoplayStart));
            harness.store.setBool(keys::loginReceived, true);
        }
        RoundJournal::open(journal);
        record.launched = harness.runner.isReady() && harness.runner.launch(harness.app);
        if (record.launched) {
            AutoplayDef playDef;
            playDef.rounds = def.rounds;
            playDef.human = def.human;
            playDef.jumpClock = [&harness](int64_t seconds) { harness.runner.jumpClock(seconds); };
            Autoplay autoplay(playDef);
            auto keepGoing = [&] {
                autoplay.poll();
                GameMain* table = harness.table();
                const int round = RoundJournal::round();
                if (table && round > 0 && !record.voices.count(round)) {
                    record.voices[round] = {table->round().person(0).sex, voiceOfAvatar(table->round().avatar(1)),
                                            voiceOfAvatar(table->round().avatar(2))};
                }
                return !autoplay.isFinished();
            };
            // An autoplayed round takes minutes of virtual time; days mean it stalled.
            harness.runner.runWhile(keepGoing, 3 * 86'400.0 * def.rounds);
            record.finished = autoplay.isFinished();
        }
        record.audio = harness.runner.audio().calls();
        // The harness goes before the journal closes: a dialog still owing coins pays them as it goes.
    }
    RoundJournal::open(nullptr);
    std::fclose(journal);
    record.journal.assign(text, size);
    std::free(text);
    return record;
}

}  // namespace tolvane::testing

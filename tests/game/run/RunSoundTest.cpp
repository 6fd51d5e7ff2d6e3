// The sound of seeded autoplayed rounds, read against their journals: every
// bid, play and pass has its voice line, in order, in the voice of the seat
// (seat 0 male, seats 1 and 2 female exactly when their avatar is the woman);
// a play that leaves one or two cards is warned about 0.8 s later; the
// showy combinations sound their animation's effect (the bomb's when it lands,
// 0.65 s on); and the fast music starts once per round, with the first play
// that leaves a hand nearly empty.
//
// The expected files are built from the file-naming table (VoiceLines.h),
// not by the game's AudioUtil, so a slip in either shows. The human's timed-out play is
// finished without the combination's animation and without the fast music:
// that path lists only the voice line, the multiplier, the redraw, the turn
// and the warning, and this test holds the game to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AIUtil.h"
#include "AutoplayRun.h"
#include "Language.h"
#include "SoundCatalogue.h"
#include "VoiceLines.h"

using namespace tolvane::game;

namespace {

using namespace tolvane;
using namespace tolvane::testing;
using nlohmann::json;

// One frame and a little: the table's delays land on the frame that crosses them.
constexpr double kToleranceSec = 0.035;
constexpr double kWarningDelaySec = 0.8;
constexpr double kBombLandingSec = 0.65;

// The animation's effect and its delay after the play, or no name.
std::pair<std::string, double> animationEffect(int type) {
    switch (type) {
        case TYPE_PLANE:
        case TYPE_PLANE_2: return {"Sound/feiji.mp3", 0};
        case TYPE_BOMB: return {"Sound/dan.mp3", kBombLandingSec};
        case TYPE_ROCKET: return {"Sound/huojian.mp3", 0};
        case TYPE_SHUNZI:
        case TYPE_DOUBLELINE:
        case TYPE_THREE_2: return {"Sound/shunzi.mp3", 0};
        default: return {"", 0};
    }
}

struct Timed {
    double timeSec;
    std::string name;
};

// The recorded effect calls (or music calls) that pass the filter, in order.
template <typename Filter>
std::vector<Timed> recorded(const std::vector<AudioCall>& calls, AudioCall::Kind kind, Filter keep) {
    std::vector<Timed> out;
    for (const AudioCall& call : calls) {
        if (call.kind == kind && keep(call.name)) out.push_back({call.timeSec, call.name});
    }
    return out;
}

std::string listOf(const std::vector<Timed>& sounds) {
    std::string text;
    for (const Timed& s : sounds) text += "  " + std::to_string(s.timeSec) + " " + s.name + "\n";
    return text;
}

// Same names in the same order, each within the tolerance of its expected time.
void expectSameSounds(const std::vector<Timed>& expected, const std::vector<Timed>& heard, const char* what) {
    bool same = expected.size() == heard.size();
    for (std::size_t i = 0; same && i < expected.size(); ++i) {
        same = expected[i].name == heard[i].name && std::abs(expected[i].timeSec - heard[i].timeSec) <= kToleranceSec;
    }
    EXPECT_TRUE(same) << what << "\nexpected:\n" << listOf(expected) << "heard:\n" << listOf(heard);
}

void sortByTime(std::vector<Timed>& sounds) {
    std::stable_sort(sounds.begin(), sounds.end(),
                     [](const Timed& a, const Timed& b) { return a.timeSec < b.timeSec; });
}

// What one run was heard to contain, for the coverage check over all runs.
struct Heard {
    int femaleLines = 0, warnings = 0, effects = 0, bombs = 0, rapidStarts = 0, timeoutPlays = 0, buttonPlays = 0;
};

// Checks one run's sounds against its journal and adds what it heard to `heard`.
void checkRun(const AutoplayRecord& run, Heard& heard) {
    struct Spoken {
        int round;
        json event;
    };
    std::vector<Spoken> spoken;  // bids, plays and passes in journal order
    std::size_t start = 0;
    while (start < run.journal.size()) {
        const std::size_t end = run.journal.find('\n', start);
        const json event = json::parse(run.journal.substr(start, end - start));
        start = end + 1;
        const std::string name = event.at("event");
        if (name == "bid" || name == "play" || name == "pass" || name == "deal" || name == "landlord") {
            spoken.push_back({event.at("round").get<int>(), event});
        }
    }

    // The voice lines, one per bid, play and pass, in order.
    std::vector<std::string> expectedLines;
    for (const Spoken& s : spoken) {
        const std::string name = s.event.at("event");
        if (name == "deal" || name == "landlord") continue;
        const int sex = run.voices.at(s.round).at(s.event.at("seat").get<int>());
        heard.femaleLines += sex;
        expectedLines.push_back(voiceLineOf(s.event, sex));
    }
    const std::vector<Timed> lines = recorded(run.audio, AudioCall::Kind::PlayEffect, isVoiceLine);
    std::vector<std::string> heardLines;
    for (const Timed& line : lines) heardLines.push_back(line.name);
    ASSERT_EQ(heardLines, expectedLines);

    // From the lines' times: the warnings, the animations' effects and the fast music.
    std::vector<Timed> warnings, effects, rapid;
    std::map<std::string, std::size_t> pendingWarning;  // a warning's name -> its index while it waits
    std::array<int, 3> handSizes{};
    int rapidRound = 0;
    std::size_t line = 0;
    for (const Spoken& s : spoken) {
        const std::string name = s.event.at("event");
        if (name == "deal") {
            handSizes = {17, 17, 17};
            continue;
        }
        if (name == "landlord") {
            handSizes[s.event.at("seat").get<int>()] += 3;
            continue;
        }
        const double at = lines[line++].timeSec;
        if (name != "play") continue;
        const int seat = s.event.at("seat");
        const int sex = run.voices.at(s.round).at(seat);
        const int type = s.event.at("type");
        const std::string source = s.event.at("source");
        const int left = handSizes[seat] -= static_cast<int>(s.event.at("cards").size());
        if (seat == 0 && source == "timeout") ++heard.timeoutPlays;
        if (seat == 0 && source == "button") ++heard.buttonPlays;
        if (left == 1 || left == 2) {
            // The same warning asked for again before it sounded is put off, not doubled.
            const std::string warning = "sound/card/card_last_" + std::to_string(left) + "_" + voiceEnd(sex);
            const auto waiting = pendingWarning.find(warning);
            if (waiting != pendingWarning.end() && warnings[waiting->second].timeSec > at) {
                warnings[waiting->second].timeSec = at + kWarningDelaySec;
            } else {
                pendingWarning[warning] = warnings.size();
                warnings.push_back({at + kWarningDelaySec, warning});
            }
        }
        // Every play, the clock's included, has its animation's effect and may start the fast music.
        const auto [effect, delaySec] = animationEffect(type);
        if (!effect.empty()) effects.push_back({at + delaySec, effect});
        if ((left == 1 || left == 2) && rapidRound != s.round) {
            rapidRound = s.round;
            rapid.push_back({at, "Sound/game_bg_rapid.mp3"});
        }
    }
    sortByTime(warnings);
    sortByTime(effects);
    const auto isWarning = [](const std::string& n) { return n.find("sound/card/card_last_") == 0; };
    const auto isEffect = [](const std::string& n) {
        return n == "Sound/feiji.mp3" || n == "Sound/dan.mp3" || n == "Sound/huojian.mp3" || n == "Sound/shunzi.mp3";
    };
    const auto isRapid = [](const std::string& n) { return n == "Sound/game_bg_rapid.mp3"; };
    expectSameSounds(warnings, recorded(run.audio, AudioCall::Kind::PlayEffect, isWarning), "last-cards warnings");
    expectSameSounds(effects, recorded(run.audio, AudioCall::Kind::PlayEffect, isEffect), "animation effects");
    expectSameSounds(rapid, recorded(run.audio, AudioCall::Kind::PlayMusic, isRapid), "fast music");
    heard.warnings += static_cast<int>(warnings.size());
    heard.effects += static_cast<int>(effects.size());
    heard.rapidStarts += static_cast<int>(rapid.size());
    for (const Timed& e : effects) heard.bombs += e.name == "Sound/dan.mp3" ? 1 : 0;
}

TEST(RunSound, EveryBidPlayAndPassIsVoicedAndEveryPlayHasItsWarningEffectAndMusic) {
    struct Row {
        long seed;
        AutoplayDef::Human human;
    };
    const Row rows[] = {{5, AutoplayDef::Human::Timeout}, {6, AutoplayDef::Human::Buttons}};
    Heard heard;
    for (const Row& row : rows) {
        AutoplayRunDef def;
        def.seed = row.seed;
        def.rounds = 4;
        def.human = row.human;
        const AutoplayRecord run = playAutoplayRun(def);
        ASSERT_TRUE(run.finished) << "seed " << row.seed;
        for (const auto& [round, voices] : run.voices) ASSERT_EQ(voices[0], 0) << "round " << round;
        SCOPED_TRACE("seed " + std::to_string(row.seed));
        checkRun(run, heard);
    }
    // The seeds are chosen so that every kind of sound above is met at least once.
    EXPECT_GT(heard.femaleLines, 0);
    EXPECT_GT(heard.warnings, 0);
    EXPECT_GT(heard.bombs, 0);
    EXPECT_GT(heard.effects, heard.bombs);
    EXPECT_GT(heard.rapidStarts, 0);
    EXPECT_GT(heard.timeoutPlays, 0);
    EXPECT_GT(heard.buttonPlays, 0);
}

// In English every spoken line comes from the English folder, and with that
// folder taken off the run sounds exactly as a Chinese one: the same lines in
// the same voices, the warnings, effects and music at the same times.
TEST(RunSound, AnEnglishRunSpeaksEveryLineFromTheEnglishFolder) {
    AutoplayRunDef def;
    def.seed = 5;
    def.rounds = 2;
    def.language = Language::English;
    AutoplayRecord run = playAutoplayRun(def);
    setCurrentLanguage(Language::Chinese);  // the run leaves its language current; every other test speaks Chinese
    ASSERT_TRUE(run.finished);
    int englishLines = 0;
    for (AudioCall& call : run.audio) {
        if (call.kind != AudioCall::Kind::PlayEffect) continue;
        const SoundSpec* sound = findSound(call.name);
        ASSERT_NE(sound, nullptr) << call.name << " is not in the catalogue";
        if (sound->kind != SoundKind::Voice) continue;
        EXPECT_EQ(sound->language, Language::English) << call.name << " is spoken in Chinese";
        ASSERT_TRUE(startsWith(call.name, "en/")) << call.name;
        call.name.erase(0, 3);
        ++englishLines;
    }
    EXPECT_GT(englishLines, 0);
    Heard heard;
    checkRun(run, heard);
    EXPECT_GT(heard.warnings, 0);
}

}  // namespace

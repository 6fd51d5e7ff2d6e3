// The sound files of the tolvane program read from outside, as a tool would:
// the lines of --audio-log (docs/audio-log.md) against the run's journal, and
// the WAV file of --audio-out: its header and length, the same bytes from the
// same arguments, and a bomb over the music that stays under full scale. A
// window's run writes both as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "GameProgram.h"
#include "TempDir.h"
#include "VoiceLines.h"

namespace {

using namespace tolvane::testing;
using nlohmann::json;

constexpr int kMixRate = 44100;
constexpr size_t kWavHeaderBytes = 44;

struct SoundFiles {
    std::string logText;
    std::vector<json> log;
    std::string wav;
};

std::vector<json> linesOf(const std::string& text) {
    std::vector<json> lines;
    for (size_t start = 0, end = 0; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        lines.push_back(json::parse(text.substr(start, end - start)));
    }
    return lines;
}

SoundFiles soundFilesIn(const std::string& folder, const std::string& name) {
    const std::string log = readWhole(folder + "/" + name + ".audio.jsonl");
    return {log, linesOf(log), readWhole(folder + "/" + name + ".wav")};
}

// Runs a headless autoplay of seed 5 that writes both sound files.
ProgramResult runWithSound(const std::string& folder, const std::string& name, int rounds) {
    return runAutoplayProgram(folder, name,
                              {"--seed", "5", "--rounds", std::to_string(rounds), "--audio-log",
                               folder + "/" + name + ".audio.jsonl", "--audio-out", folder + "/" + name + ".wav"});
}

uint32_t littleEndian(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

// Every line has the documented fields with their types, in time order; each sound that starts stops once.
void expectWellFormed(const std::vector<json>& log) {
    const std::set<std::string> events = {"start", "stop", "pause", "resume", "volume"};
    std::map<std::string, int> sounding;  // "music" or an effect's id -> starts less stops
    double lastTime = 0;
    for (const json& line : log) {
        SCOPED_TRACE(line.dump());
        ASSERT_TRUE(line.at("time").is_number());
        EXPECT_GE(line["time"].get<double>(), lastTime);
        lastTime = line["time"];
        ASSERT_TRUE(events.count(line.at("event").get<std::string>()));
        EXPECT_FALSE(line.at("file").get<std::string>().empty());
        EXPECT_GE(line.at("volume").get<double>(), 0.0);
        EXPECT_LE(line["volume"].get<double>(), 1.0);
        EXPECT_TRUE(line.at("loop").is_boolean());
        std::string sound = "music";
        if (!line.at("channel").is_string()) {
            EXPECT_GE(line["channel"].get<int>(), 0);
            EXPECT_LT(line["channel"].get<int>(), 32);
            EXPECT_TRUE(line.at("pitch").is_number() && line.at("pan").is_number());
            sound = std::to_string(line.at("id").get<int>());
        } else {
            EXPECT_EQ(line["channel"], "music");
        }
        if (line["event"] == "start") {
            EXPECT_EQ(++sounding[sound], 1) << "started twice";
        } else if (line["event"] == "stop") {
            EXPECT_EQ(--sounding[sound], 0) << "stopped without a start";
        }
    }
    for (const auto& [sound, count] : sounding) EXPECT_EQ(count, 0) << sound << " never stopped";
}

TEST(AudioFiles, TheLogHasTheMusicAndTheLineOfEveryBidPlayAndPassEachStartedAndStopped) {
    TempDir folder("audio-log");
    const ProgramResult run = runWithSound(folder.path(), "run", 1);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const SoundFiles files = soundFilesIn(folder.path(), "run");
    const std::vector<json>& log = files.log;
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(
        files.logText.substr(0, files.logText.find('\n')),
        R"({"time":0.0,"event":"start","channel":"music","file":"sound/music/game_music.mp3","volume":1.0,"loop":true})")
        << "the start screen's music, as the run begins";
    expectWellFormed(log);

    // The table's music replaces the start screen's at the same moment.
    const auto table = std::find_if(log.begin(), log.end(), [](const json& line) {
        return line["event"] == "start" && line["file"] == "Sound/gameback.mp3";
    });
    ASSERT_NE(table, log.end());
    EXPECT_EQ((*table)["loop"], true);
    EXPECT_EQ((*(table - 1))["event"], "stop");
    EXPECT_EQ((*(table - 1))["time"], (*table)["time"]);

    // One voice line per bid, play and pass, in the journal's order; seat 0 speaks with the male voice.
    std::vector<std::string> expected, heard;
    for (const json& event : linesOf(run.journal)) {
        const std::string name = event.at("event");
        if (name != "bid" && name != "play" && name != "pass") continue;
        const std::string line = voiceLineOf(event, 0);
        expected.push_back(event.at("seat") == 0 ? line : line.substr(0, line.size() - 5) + "?.mp3");
    }
    for (const json& line : log) {
        const std::string file = line["file"];
        if (line["event"] != "start" || !isVoiceLine(file)) continue;
        const bool computerSeat = expected.size() > heard.size() && expected[heard.size()].ends_with("?.mp3");
        heard.push_back(computerSeat ? file.substr(0, file.size() - 5) + "?.mp3" : file);
    }
    EXPECT_EQ(heard, expected);
    EXPECT_GT(expected.size(), 20u) << "a round has many bids, plays and passes";
}

TEST(AudioFiles, TheMixIsAWavOfTheRunTheSameBytesEachTimeAndABombOverTheMusicStaysUnderFullScale) {
    TempDir folder("audio-out");
    // Four rounds with four bombs: three over the music, one ending a round over the losing sound, which clipped
    // when the sounds peaked near full scale.
    ASSERT_EQ(runWithSound(folder.path(), "first", 4).exitCode, 0);
    ASSERT_EQ(runWithSound(folder.path(), "second", 4).exitCode, 0);
    const SoundFiles first = soundFilesIn(folder.path(), "first");
    const SoundFiles second = soundFilesIn(folder.path(), "second");
    EXPECT_TRUE(first.wav == second.wav) << "the same arguments make the same mix";
    EXPECT_EQ(first.logText, second.logText);

    const std::string& wav = first.wav;
    ASSERT_GT(wav.size(), kWavHeaderBytes);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(littleEndian(wav, 20, 2), 1u) << "PCM";
    EXPECT_EQ(littleEndian(wav, 22, 2), 2u) << "stereo";
    EXPECT_EQ(littleEndian(wav, 24, 4), 44100u);
    EXPECT_EQ(littleEndian(wav, 34, 2), 16u) << "bits per sample";
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(littleEndian(wav, 40, 4), wav.size() - kWavHeaderBytes);
    EXPECT_EQ(littleEndian(wav, 4, 4), wav.size() - 8);
    // The mix runs to the run's end, which every sound in the log has stopped by.
    const double lastSec = first.log.back().at("time");
    EXPECT_EQ(first.log.back()["event"], "stop");
    EXPECT_GE((wav.size() - kWavHeaderBytes) / 4, static_cast<size_t>(std::llround(lastSec * kMixRate)));

    const auto sampleAt = [&wav](int64_t index) {
        return std::abs(static_cast<int>(static_cast<int16_t>(littleEndian(wav, kWavHeaderBytes + 2 * index, 2))));
    };
    const auto peakOf = [&](int64_t fromFrame, int64_t toFrame) {
        int peak = 0;
        toFrame = std::min<int64_t>(toFrame, static_cast<int64_t>((wav.size() - kWavHeaderBytes) / 4));
        for (int64_t i = 2 * fromFrame; i < 2 * toFrame; ++i) peak = std::max(peak, sampleAt(i));
        return peak;
    };
    const auto dbfs = [](int peak) { return 20 * std::log10(peak / 32768.0); };
    // Each explosion, for as long as it sounds.
    std::map<int, std::pair<int64_t, bool>> explosions;  // id -> its start frame, whether over the music
    bool musicPlays = false;
    int overMusic = 0;
    for (const json& line : first.log) {
        const auto frame = static_cast<int64_t>(std::llround(line["time"].get<double>() * kMixRate));
        if (line["channel"] == "music") musicPlays = line["event"] != "stop" && line["event"] != "pause";
        if (line["file"] != "Sound/dan.mp3") continue;
        if (line["event"] == "start") explosions[line["id"]] = {frame, musicPlays};
        if (line["event"] != "stop") continue;
        const auto [startFrame, withMusic] = explosions.at(line["id"]);
        const int peak = peakOf(startFrame, frame);
        EXPECT_LT(peak, 32767) << "the bomb at " << line["time"] << " s clipped";
        std::printf("a bomb%s at %.3f s peaks at %.2f dBFS\n", withMusic ? " over the music" : "",
                    static_cast<double>(startFrame) / kMixRate, dbfs(peak));
        overMusic += withMusic ? 1 : 0;
    }
    EXPECT_EQ(explosions.size(), 4u);
    EXPECT_EQ(overMusic, 3);
    const int peak = peakOf(0, std::numeric_limits<int64_t>::max());
    EXPECT_LT(peak, 32767) << "a sample at full scale: the mix clipped";
    std::printf("the whole mix peaks at %.2f dBFS\n", dbfs(peak));
}

TEST(AudioFiles, AWindowsRunWritesBothFromTheSecondsItRan) {
    TempDir folder("audio-window");
    const std::string command = std::string("cd '") + folder.path() + "' && '" + TOLVANE_GAME_PROGRAM +
                                "' --profile p --screenshot shot.png --at 1 --audio-log run.audio.jsonl"
                                " --audio-out run.wav </dev/null >/dev/null 2>run.err";
    ASSERT_EQ(std::system(command.c_str()), 0) << readWhole(folder / "run.err");
    const SoundFiles files = soundFilesIn(folder.path(), "run");
    ASSERT_FALSE(files.log.empty());
    expectWellFormed(files.log);
    EXPECT_EQ(files.log.front()["file"], "sound/music/game_music.mp3");
    // The window closes a second in, after its screenshot: the music, still playing, stops at the run's end.
    const double endSec = files.log.back().at("time");
    EXPECT_EQ(files.log.back()["channel"], "music");
    EXPECT_GE(endSec, 1.0);
    ASSERT_GT(files.wav.size(), kWavHeaderBytes);
    EXPECT_EQ(littleEndian(files.wav, 40, 4), static_cast<uint32_t>(std::llround(endSec * kMixRate)) * 4);
    EXPECT_EQ(files.wav.size(), kWavHeaderBytes + littleEndian(files.wav, 40, 4));
}

}  // namespace

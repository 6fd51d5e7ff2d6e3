// tolvane-soundgen: makes every file of the sound catalogue under an output
// folder. Voice lines are spoken by espeak-ng's Mandarin and American English
// voices (a male and a female variant of each), trimmed and levelled with sox;
// effects and music come from our synthesiser; lame encodes everything to
// MP3. Files are made in parallel and written under a temporary name first,
// so an interrupted run leaves no half-written file behind.
//
// Usage: tolvane-soundgen OUTPUT_DIR [--jobs N] [--only FILE]

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Effects.h"
#include "Levels.h"
#include "Music.h"
#include "Process.h"
#include "SoundCatalogue.h"
#include "Wave.h"
#include "base/NumberParse.h"

using namespace tolvane::game;

namespace fs = std::filesystem;

namespace {

// How each voice speaks. The pinyin-reading Mandarin voice is used because the
// plain one reads the dictionary's romanisation with English rules. The
// English voices keep espeak-ng's own pitch, a natural speaking height (about
// 115 Hz for the man, 215 Hz for the woman), and speak a little slower than
// its default so that short calls stay clear over the music.
struct VoiceStyle {
    const char* variant;
    const char* pitch;  // espeak-ng 0..99
    const char* speed;  // words per minute
};

constexpr VoiceStyle kChineseMaleStyle = {"cmn-latn-pinyin+m3", "60", "150"};
constexpr VoiceStyle kChineseFemaleStyle = {"cmn-latn-pinyin+f2", "62", "155"};
constexpr VoiceStyle kEnglishMaleStyle = {"en-us+m3", "50", "160"};
constexpr VoiceStyle kEnglishFemaleStyle = {"en-us+f2", "50", "165"};

const VoiceStyle& styleOf(const SoundSpec& spec) {
    const bool female = spec.voice == Voice::Female;
    if (spec.language == Language::English) return female ? kEnglishFemaleStyle : kEnglishMaleStyle;
    return female ? kChineseFemaleStyle : kChineseMaleStyle;
}

struct Options {
    fs::path outputDir;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::string only;
};

bool encode(const fs::path& wav, const fs::path& mp3, const char* kbps, std::string& error) {
    return runProgram({"lame", "--quiet", "--noreplaygain", "-m", "m", "-b", kbps, wav.string(), mp3.string()}, error);
}

// Whether espeak-ng reads `words` entirely in the voice's language. A word it
// does not know makes it switch language mid-line, which its phoneme output
// marks with the language in parentheses ("(en)"); such a line would sound wrong.
bool readsInOneLanguage(const VoiceStyle& style, const std::string& words, const fs::path& work, std::string& error) {
    const fs::path phonemes = work / "phonemes.txt";
    if (!runProgram({"espeak-ng", "-q", "-x", "-v", style.variant, "--phonout=" + phonemes.string(), words}, error)) {
        return false;
    }
    std::ifstream in(phonemes);
    for (std::string line; std::getline(in, line);) {
        if (line.find('(') != std::string::npos) {
            error = "\"" + words + "\" is not read in one language: " + line;
            return false;
        }
    }
    return true;
}

bool speak(const SoundSpec& spec, const fs::path& work, const fs::path& mp3, std::string& error) {
    const VoiceStyle& style = styleOf(spec);
    const fs::path raw = work / "raw.wav";
    const fs::path clean = work / "clean.wav";
    const std::string words(spec.pronunciation.empty() ? spec.line : spec.pronunciation);
    return readsInOneLanguage(style, words, work, error) &&
           runProgram(
               {"espeak-ng", "-v", style.variant, "-p", style.pitch, "-s", style.speed, "-w", raw.string(), words},
               error) &&
           // Trim espeak's leading and trailing silence, leave a short breath on
           // both sides, and level every line to the same peak. -R keeps the
           // output repeatable; no dither is needed at 16 bits.
           runProgram({"sox",  "-R",           "-D",      raw.string(), "-b",
                       "16",   clean.string(), "silence", "1",          "0.01",
                       "0.5%", "reverse",      "silence", "1",          "0.01",
                       "0.5%", "reverse",      "pad",     "0.06",       "0.12",
                       "rate", "44100",        "gain",    "-n",         std::to_string(kVoicePeakDb)},
                      error) &&
           encode(clean, mp3, "64", error);
}

bool synthesise(const SoundSpec& spec, const fs::path& work, const fs::path& mp3, std::string& error) {
    const bool music = spec.kind == SoundKind::Music;
    auto wave = music ? makeMusic(spec.recipe) : makeEffect(spec.recipe);
    if (!wave) {
        error = "cannot make recipe \"" + std::string(spec.recipe) + "\"";
        return false;
    }
    const fs::path wav = work / "synth.wav";
    return writeWav(wav.string(), *wave, error) && encode(wav, mp3, music ? "128" : "96", error);
}

// Makes one file; true on success, otherwise false with the reason in `error`.
bool makeFile(const SoundSpec& spec, const fs::path& outputDir, const fs::path& work, std::string& error) {
    const fs::path target = outputDir / spec.file;
    const fs::path partial = target.string() + ".partial";
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    fs::create_directories(work, ec);
    const bool made =
        spec.kind == SoundKind::Voice ? speak(spec, work, partial, error) : synthesise(spec, work, partial, error);
    if (!made) return false;
    fs::rename(partial, target, ec);
    if (ec) error = "cannot move into place: " + ec.message();
    return !ec;
}

constexpr int kMaxJobs = 256;  // more workers than sounds to make at once gains nothing

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--jobs" && i + 1 < argc) {
            const auto jobs = tolvane::parseWholeNumber(argv[++i], 1, kMaxJobs);
            if (!jobs) {
                std::fprintf(stderr, "tolvane-soundgen: --jobs wants a whole number 1..%d, not '%s'\n", kMaxJobs,
                             argv[i]);
                return false;
            }
            options.jobs = static_cast<unsigned>(*jobs);
        } else if (arg == "--only" && i + 1 < argc) {
            options.only = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && options.outputDir.empty()) {
            options.outputDir = arg;
        } else {
            return false;
        }
    }
    return !options.outputDir.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: tolvane-soundgen OUTPUT_DIR [--jobs N] [--only FILE]\n");
        return 2;
    }
    std::vector<const SoundSpec*> todo;
    for (const SoundSpec& spec : soundCatalogue()) {
        if (options.only.empty() || spec.file == options.only) todo.push_back(&spec);
    }
    if (todo.empty()) {
        std::fprintf(stderr, "tolvane-soundgen: no catalogue file is named %s\n", options.only.c_str());
        return 2;
    }

    const fs::path workRoot = fs::temp_directory_path() / ("tolvane-soundgen-" + std::to_string(getpid()));
    std::atomic<std::size_t> next{0};
    std::mutex failuresMutex;
    std::vector<std::string> failures;
    auto worker = [&](unsigned index) {
        const fs::path work = workRoot / std::to_string(index);
        for (std::size_t i = next++; i < todo.size(); i = next++) {
            std::string error;
            if (!makeFile(*todo[i], options.outputDir, work, error)) {
                std::lock_guard lock(failuresMutex);
                failures.push_back(std::string(todo[i]->file) + ": " + error);
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::min<std::size_t>(options.jobs, todo.size()); ++t) threads.emplace_back(worker, t);
    for (std::thread& thread : threads) thread.join();
    std::error_code ec;
    fs::remove_all(workRoot, ec);

    for (const std::string& failure : failures) std::fprintf(stderr, "tolvane-soundgen: %s\n", failure.c_str());
    if (!failures.empty()) return 1;
    std::printf("tolvane-soundgen: %zu files in %s\n", todo.size(), options.outputDir.c_str());
    return 0;
}

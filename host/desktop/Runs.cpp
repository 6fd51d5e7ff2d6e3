#include "Runs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "AudioFiles.h"
#include "BatteryReporter.h"
#include "app/TolvaneApp.h"
#include "audio/LateAudio.h"
#include "audio/RecordedAudio.h"
#include "audio/SdlMixerAudio.h"
#include "audio/SharedAudio.h"
#include "autoplay/Autoplay.h"
#include "base/KeyValueStore.h"
#include "base/Log.h"
#include "base/NumberParse.h"
#include "base/OutputFile.h"
#include "headless/HeadlessRunner.h"
#include "journal/RoundJournal.h"
#include "plugins/LocalServices.h"
#include "process/ChildProcess.h"
#include "profile/RememberedWindow.h"
#include "profile/UserData1.h"
#include "resources/FileUtils.h"
#include "scene/Director.h"
#include "sdl/SdlApp.h"
#include "sdl/SdlRenderDevice.h"
#include "services/OrvoTools.h"
#include "store/SharedStore.h"
#include "store/SqliteStore.h"
#include "table/GameMain.h"
#include "ui/ShownScreens.h"

using namespace tolvane::game;

using namespace tolvane;

namespace {

// Monday 2027-01-04 10:00:00 UTC: the headless clock's start unless --start-time says otherwise.
constexpr int64_t kDefaultStartSeconds = 1'799'056'800;
// An autoplayed round takes a few virtual minutes; a run far past this has stalled.
constexpr double kVirtualSecondsPerRoundLimit = 3 * 86'400;
// A headless replay runs on this long after its last move, for the effects it set off.
constexpr double kReplayEndingSec = 3;

long timeSeed() {
    using namespace std::chrono;
    return static_cast<long>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// What every run sets up around the game: the profile, the journal and the outside services,
// taken down again in reverse order (the scenes go first, so a dialog or table still owing coins
// pays them into the profile before it closes). Nothing here reads the profile: the launch checks
// it first (TolvaneApp), then sets the starting balance and writes the journal's first line.
class Session {
public:
    Session(const Options& options, bool headless, long seed) {
        if (!options.profileDir.empty() || !headless) {
            SqliteStoreDef def;
            def.directory = options.profileDir;
            store_ = std::make_unique<SqliteStore>(def);
        } else {
            store_ = std::make_unique<MemoryStore>();
        }
        installSharedStore(store_.get());
        // Headless time is virtual, so an expert seat's move is waited for where it falls due: the
        // journal must not depend on how fast the search ran. The window looks again each frame.
        GameMain::setRun({options.difficulty, headless, static_cast<uint64_t>(seed), options.rules, options.turnSeconds,
                          options.seatPrograms, ChildProcess::starter(), options.botTimeSec});
        UserData1::reset();
        if (!options.journalPath.empty()) {
            journal_.emplace(options.journalPath);
            RoundJournal::open(journal_->file());
        }
        LocalServicesDef services;
        parseAdReadiness(options.ads, services.readiness);
        if (headless && options.autoplay) {
            services.clipSec = 0;
            services.interstitialCloseSec = 0;
        }
        installLocalServices(services);
    }
    ~Session() { finish(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The journal's file as written or not (see OutputFile), told by the reason it fell short:
    // empty when it holds every line or the run wrote none. The game is taken down first.
    std::string finish() {
        if (finished_) return {};
        finished_ = true;
        Director::shared().reset();
        removeLocalServices();
        UserData1::reset();
        store_->flush();
        installSharedStore(nullptr);
        GameMain::setRun({});
        RoundJournal::open(nullptr);
        return journal_ ? journal_->finish() : std::string();
    }

private:
    std::unique_ptr<KeyValueStore> store_;
    std::optional<OutputFile> journal_;
    bool finished_ = false;
};

// One line for a file the run was asked to write and could not; the run's exit code.
int cannotWrite(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "tolvane: cannot write %s: %s\n", path.c_str(), reason.c_str());
    return 1;
}

TolvaneAppDef appDef(const Options& options, const std::string& contentRoot, long seed) {
    TolvaneAppDef def;
    def.contentRoot = contentRoot;
    def.seed = seed;
    def.startCoins = options.coins;
    def.replay = options.replay;
    def.language = options.language;
    return def;
}

// For the start-up benchmark: a byte on the file descriptor named by TOLVANE_FIRST_FRAME_FD once
// the first frame is on screen (nothing is written without it). The benchmark hands over a pipe;
// any other descriptor (a stray setting naming the open profile, say) is left alone, or the byte
// would land in the middle of some file.
void signalFirstFrame() {
    const char* fd = std::getenv("TOLVANE_FIRST_FRAME_FD");
    const auto number = fd ? parseWholeNumber(fd, 0, 1023) : std::nullopt;
    if (!number) return;
    const int descriptor = static_cast<int>(*number);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !(S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))) {
        logWarningf("TOLVANE_FIRST_FRAME_FD=%d is not a pipe or a socket; nothing is written to it", descriptor);
        return;
    }
    const char mark = '1';
    if (::write(descriptor, &mark, 1) == 1) ::close(descriptor);
}

AudioPathResolver contentFiles() {
    return [](const std::string& name) { return FileUtils::shared().find(name); };
}

// Opens the sound files the options name; false (the line printed) when one cannot be written.
bool openAudioFiles(AudioFiles& files, const Options& options) {
    std::string error;
    if (files.open(options, error)) return true;
    std::fprintf(stderr, "tolvane: %s\n", error.c_str());
    return false;
}

// Writes the sound files; exit code 1 (the line printed) when one cannot be written, else exitCode.
int writeAudioFiles(AudioFiles& files, double endSec, int exitCode) {
    std::string error;
    if (files.write(endSec, contentFiles(), error)) return exitCode;
    std::fprintf(stderr, "tolvane: %s\n", error.c_str());
    return 1;
}

// The window, or null when none can open (the player is told why, with the way out).
std::unique_ptr<SdlApp> openWindow(const SdlAppDef& def) {
    // SDL says why in its own words; the player gets one line with the way out.
    std::string why;
    setLogSink([](std::string_view line, void* into) { *static_cast<std::string*>(into) = std::string(line); }, &why);
    auto window = std::make_unique<SdlApp>(def);
    setLogSink(nullptr, nullptr);
    if (window->isReady()) return window;
    std::fprintf(stderr, "tolvane: cannot open a window (%s); run with --headless for a game without one\n",
                 why.c_str());
    return nullptr;
}

// With --check-redraw: the check's line on standard error, and exit code 1 when a pixel differed.
int reportRedrawCheck(const Options& options, const SdlRenderDevice& device, int exitCode) {
    if (!options.checkRedraw) return exitCode;
    const RedrawCheck& check = device.redrawCheck();
    std::fprintf(stderr, "tolvane: %s\n", check.describe().c_str());
    return check.framesDiffering > 0 && exitCode == 0 ? 1 : exitCode;
}

AutoplayDef autoplayDef(const Options& options) {
    AutoplayDef def;
    def.rounds = options.rounds;
    def.human = options.human == "buttons"   ? AutoplayDef::Human::Buttons
                : options.human == "hosting" ? AutoplayDef::Human::Hosting
                                             : AutoplayDef::Human::Timeout;
    return def;
}

// Plays a launched headless run: the screenshot at its moment, the autoplay's rounds; the exit code.
int playHeadless(const Options& options, HeadlessRunner& runner, RecordedAudio& audio) {
    int exitCode = 0;
    std::unique_ptr<Autoplay> autoplay;
    if (const std::string refusal = timeoutWithoutClock(options, GameMain::turnSeconds()); !refusal.empty()) {
        std::fprintf(stderr, "tolvane: %s\n", refusal.c_str());
        return 2;
    }
    if (options.autoplay) {
        AutoplayDef playDef = autoplayDef(options);
        playDef.jumpClock = [&runner](int64_t seconds) { runner.jumpClock(seconds); };
        autoplay = std::make_unique<Autoplay>(playDef);
    }
    auto keepGoing = [&autoplay, &audio, &options] {
        // Nothing here listens to the recording of the sounds; kept, it would grow by every call of every round.
        audio.clearCalls();
        if (options.replay) {
            const GameMain* replay = runningScreen<GameMain>();
            return replay && replay->isReplay() && !replay->isReplayFinished();
        }
        if (!autoplay) return true;
        autoplay->poll();
        return !autoplay->isFinished();
    };
    if (!options.screenshotPath.empty()) {
        // Up to the asked moment even when the rounds are over before it: the run ends when both are done.
        auto untilTheMoment = [&keepGoing] {
            keepGoing();
            return true;
        };
        runner.runWhile(untilTheMoment, options.screenshotAtSec - runner.elapsedSec());
        std::string failure;
        if (!runner.screenshot(options.screenshotPath, &failure))
            exitCode = cannotWrite(options.screenshotPath, failure);
    }
    if (options.replay && options.screenshotPath.empty()) {
        // Played to its last move, with the few seconds its effects take to end.
        runner.runWhile(keepGoing, kVirtualSecondsPerRoundLimit);
        runner.advance(kReplayEndingSec);
    }
    if (autoplay) {
        const double limit = kVirtualSecondsPerRoundLimit * options.rounds;
        runner.runWhile(keepGoing, limit);
        if (!autoplay->isFinished()) {
            std::fprintf(stderr, "tolvane: the autoplay stalled after %d of %d rounds\n", autoplay->roundsSettled(),
                         options.rounds);
            exitCode = 1;
        }
    }
    return exitCode;
}

}  // namespace

int runHeadless(const Options& options, const std::string& contentRoot) {
    HeadlessDef def;
    def.frameWidth = options.frameWidth;
    def.frameHeight = options.frameHeight;
    def.startSeconds = options.startTime.value_or(kDefaultStartSeconds);
    def.utcOffsetSec = 0;
    def.skipIdleFrames = true;
    def.checkRedraws = options.checkRedraw;
    AudioFiles audioFiles;
    if (!openAudioFiles(audioFiles, options)) return 1;
    HeadlessRunner runner(def);
    if (!runner.isReady()) return 1;
    // Nothing sounds headless, but a sound file the content lacks is still named once, as in the window.
    // The player names it; the lookup itself stays quiet, so it is one line.
    RecordedAudio audio(contentFiles());
    installSharedAudio(&audioFiles.tap(audio, [&runner] { return runner.elapsedSec(); }));
    int exitCode = 0;
    {
        const long seed = options.seed.value_or(1);
        Session session(options, true, seed);
        {
            TolvaneApp app(appDef(options, contentRoot, seed));
            if (runner.launch(app)) {
                exitCode = playHeadless(options, runner, audio);
            } else {
                exitCode = 1;
            }
        }
        if (const std::string failure = session.finish(); !failure.empty())
            exitCode = cannotWrite(options.journalPath, failure);
        exitCode = writeAudioFiles(audioFiles, runner.elapsedSec(), exitCode);
    }
    installSharedAudio(nullptr);
    return reportRedrawCheck(options, runner.device(), exitCode);
}

int runInWindow(const Options& options, const std::string& contentRoot) {
    const auto runStart = std::chrono::steady_clock::now();
    const auto sinceStart = [runStart] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
    };
    AudioFiles audioFiles;
    if (!openAudioFiles(audioFiles, options)) return 1;
    std::unique_ptr<SdlApp> window;  // outlives the session and the sound: the scenes go first
    // The sound device opens after the first frame: opening it can take longer than all the rest.
    LateAudio audio;
    installSharedAudio(&audioFiles.tap(audio, sinceStart));
    int exitCode = 0;
    {
        const long seed = options.seed.value_or(timeSeed());
        // The profile first: it says where the player left the window.
        Session session(options, false, seed);
        SdlAppDef def;
        def.screenshotPath = options.screenshotPath;
        def.screenshotAtSec = options.screenshotAtSec;
        def.window = rememberedWindow(sharedStore());
        def.keepOnDisplays = true;
        def.checkRedraws = options.checkRedraw;
        window = openWindow(def);
        if (!window) {
            installSharedAudio(nullptr);
            return 1;
        }
        if (const std::string refusal = timeoutWithoutClock(options, GameMain::turnSeconds()); !refusal.empty()) {
            std::fprintf(stderr, "tolvane: %s\n", refusal.c_str());
            exitCode = 2;
        } else {
            BatteryReporter battery([](int level) { OrvoTools::Electricity = level; });
            TolvaneApp app(appDef(options, contentRoot, seed));
            std::unique_ptr<Autoplay> autoplay;
            if (options.autoplay) autoplay = std::make_unique<Autoplay>(autoplayDef(options));
            bool noted = false;
            window->setAfterFrame([&](uint64_t) {
                if (!noted) {
                    noted = true;
                    signalFirstFrame();
                    SdlMixerAudioDef audioDef;
                    audioDef.resolve = contentFiles();
                    audio.attach(std::make_unique<SdlMixerAudio>(audioDef));
                }
                if (!autoplay) return;
                autoplay->poll();
                if (autoplay->isFinished()) window->quit();
            });
            exitCode = window->run(app);
            if (!window->screenshotFailure().empty())
                exitCode = cannotWrite(options.screenshotPath, window->screenshotFailure());
        }
        if (const std::string failure = session.finish(); !failure.empty())
            exitCode = cannotWrite(options.journalPath, failure);
        const double endSec = sinceStart();
        // The device closes with the window, so the sound files can decode on a mixer of their own.
        audio.attach(nullptr);
        exitCode = writeAudioFiles(audioFiles, endSec, exitCode);
    }
    installSharedAudio(nullptr);
    return reportRedrawCheck(options, window->device(), exitCode);
}

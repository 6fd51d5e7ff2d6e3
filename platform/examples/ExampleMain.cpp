/*
 * Turns a command line into a running example and a process exit code. The options are parsed
 * first, then the folder of generated files joins the search paths, and then either a headless
 * runner or an SDL window is built to run the app. Both paths put their audio player into the app
 * before launching it, because launch code may already use it. That player is a local of the path
 * taken, so the app's pointer to it is good only until that function returns.
 */
#include "ExampleMain.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "audio/SdlMixerAudio.h"
#include "base/Log.h"
#include "base/NumberParse.h"
#include "headless/HeadlessRunner.h"
#include "resources/FileUtils.h"
#include "sdl/SdlApp.h"

namespace tolvane {

void ExampleApp::runHeadless(HeadlessRunner& runner, double untilSec) { runner.advance(untilSec); }

namespace {
// An hour of virtual time is 216 000 frames at 60 per second, far more than any demo shows.
constexpr double kMaxAtSec = 3600;
}  // namespace

// Options not named keep their defaults, and a repeated one takes its last value. On false,
// whatever was parsed before the bad argument stays written in options.
bool parseExampleOptions(int argc, char** argv, ExampleOptions& options) {
    for (int i = 1; i < argc; ++i) {
        // Guards the ++i below: "--at" as the last argument matches no branch and ends in the
        // usage line. The value itself is taken as it comes, even if it starts with dashes.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            options.screenshotPath = argv[++i];
        } else if (std::strcmp(argv[i], "--at") == 0 && hasValue) {
            const auto seconds = parseDecimalNumber(argv[++i], 0, kMaxAtSec);
            if (!seconds) {
                // i has already moved on to the value, so argv[i] prints the refused text, such as
                // 3601.
                std::fprintf(stderr, "%s: --at wants a number of seconds 0..%g, not \"%s\"\n", argv[0], kMaxAtSec,
                             argv[i]);
                return false;
            }
            options.atSec = *seconds;
        } else {
            std::fprintf(stderr, "usage: %s [--headless] [--screenshot FILE] [--at SECONDS]\n", argv[0]);
            return false;
        }
    }
    return true;
}

namespace {

int runHeadless(ExampleApp& app, const ExampleOptions& options) {
    // Virtual time starts at the epoch so the printed call times read as seconds into the run.
    HeadlessDef def;
    def.startSeconds = 0;
    HeadlessRunner runner(def);
    if (!runner.isReady()) return 1;
    app.audio = &runner.audio();
    if (!runner.launch(app)) return 1;
    app.runHeadless(runner, options.atSec);
    // Without a path no picture is drawn. A failed save returns before the recorded calls are
    // printed.
    if (!options.screenshotPath.empty() && !runner.screenshot(options.screenshotPath)) return 1;
    for (const AudioCall& call : runner.audio().calls()) std::printf("%s\n", describe(call).c_str());
    return 0;
}

int runInWindow(ExampleApp& app, const ExampleOptions& options, const std::string& title) {
    SdlAppDef def;
    def.title = title;
    def.screenshotPath = options.screenshotPath;
    def.screenshotAtSec = options.atSec;
    SdlApp window(def);
    if (!window.isReady()) return 1;
    SdlMixerAudioDef audioDef;
    audioDef.resolve = [](const std::string& name) { return FileUtils::shared().resolve(name); };
    // Made after the window is known to be ready and, as the later local, destroyed before it.
    SdlMixerAudio audio(audioDef);
    app.audio = &audio;
    const int exitCode = window.run(app);
    if (!window.screenshotFailure().empty())
        std::fprintf(stderr, "cannot write %s: %s\n", options.screenshotPath.c_str(),
                     window.screenshotFailure().c_str());
    return exitCode;
}

}  // namespace

int runExample(ExampleApp& app, const ExampleOptions& options, const std::string& title) {
    FileUtils::shared().addSearchPath(exampleFilesDir());
    return options.headless ? runHeadless(app, options) : runInWindow(app, options, title);
}

int exampleMain(int argc, char** argv, ExampleApp& app, const std::string& title) {
    ExampleOptions options;
    // 2 marks a bad command line, apart from the 1 both backends return when they cannot start.
    if (!parseExampleOptions(argc, argv, options)) return 2;
    return runExample(app, options, title);
}

const std::string& exampleFilesDir() {
    static const std::string dir = [] {
        const auto path = std::filesystem::temp_directory_path() / "tolvane-examples";
        std::error_code ignored;
        // The error_code overload reports failure without throwing, and a folder that already
        // exists is no error. The path is returned either way, so a folder that could not be made
        // shows up only when a file is written.
        std::filesystem::create_directories(path, ignored);
        return path.string();
    }();
    return dir;
}

}  // namespace tolvane

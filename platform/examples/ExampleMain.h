#pragma once
// What every example shares: the command line, the choice of backend and the
// pictures and sounds they draw or make at run time (nothing is stored).
//
//   example-X                                   a window until it is closed
//   example-X --headless [--screenshot FILE] [--at SECONDS]
//                                               no window: runs SECONDS of virtual time
//                                               (default 2), then saves the frame
//   example-X --screenshot FILE --at SECONDS    a window that saves the frame and quits
#include <string>

#include "app/Application.h"
#include "audio/AudioEngine.h"
#include "math/Geometry.h"

namespace tolvane {

class HeadlessRunner;

// An example application: the runner gives it an audio player before launch.
class ExampleApp : public Application {
public:
    // The audio player of the backend in use (recorded when headless).
    AudioEngine* audio = nullptr;
    // What a headless run does between launch and the screenshot; the default just runs the time.
    virtual void runHeadless(HeadlessRunner& runner, double untilSec);
};

struct ExampleOptions {
    bool headless = false;
    std::string screenshotPath;
    double atSec = 2.0;
};

// Parses the command line; false (with a usage line on stderr) when it is wrong.
bool parseExampleOptions(int argc, char** argv, ExampleOptions& options);
// Runs app on the backend the options ask for; the process exit code.
int runExample(ExampleApp& app, const ExampleOptions& options, const std::string& title);
// Parses and runs; the body of every example's main().
int exampleMain(int argc, char** argv, ExampleApp& app, const std::string& title);

// The folder the examples' generated files are written to (made on first use, added to the search paths).
const std::string& exampleFilesDir();
// Writes a w x h PNG named name: a fill with a border and an optional diagonal; returns the name.
std::string makePicture(const std::string& name, int w, int h, Color4B fill, Color4B border, bool diagonal = false);
// Writes a strip of the digits 0-9 in cells of cellW x cellH as name; returns the name.
std::string makeDigitStrip(const std::string& name, int cellW, int cellH, Color4B colour);
// Writes a WAV of a sine tone (frequency Hz, seconds long) as name; returns the name.
std::string makeTone(const std::string& name, double frequency, double seconds);

}  // namespace tolvane

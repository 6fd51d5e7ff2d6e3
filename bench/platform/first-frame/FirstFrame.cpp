// first-frame: time from process start to the first presented frame, for our
// runner with an empty scene against a plain SDL2 program that opens a window
// and presents once. Each child writes one byte to a pipe right after its
// first present; the time from spawning it to that byte is the figure. The two
// are run alternately, several times, and the medians are compared.
//
// A real display is used when there is one. Without one the program runs
// itself again under xvfb-run when that exists, and otherwise falls back to
// SDL's dummy video driver (which still creates a window and a software
// renderer, but never shows anything) and says so.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/NumberParse.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from spawning the program to its first byte on stdout; negative on failure.
double timeToFirstFrame(const std::string& program) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
    pid_t child = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    double elapsedMs = -1;
    char byte = 0;
    if (spawned == 0 && read(fds[0], &byte, 1) == 1)
        elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    close(fds[0]);
    int status = 0;
    if (spawned == 0) waitpid(child, &status, 0);
    return elapsedMs;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string siblingPath(const char* self, const char* name) {
    std::string path = self;
    const std::size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1)) + name;
}

bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string dirs = path;
    std::size_t begin = 0;
    while (begin <= dirs.size()) {
        std::size_t end = dirs.find(':', begin);
        if (end == std::string::npos) end = dirs.size();
        const std::string candidate = dirs.substr(begin, end - begin) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        begin = end + 1;
    }
    return false;
}

}  // namespace

// Each run starts two programs and waits for their first frames (a few hundred ms).
constexpr int kMaxRuns = 1000;

int main(int argc, char** argv) {
    int runs = 15;
    bool insideXvfb = false;
    bool allowXvfb = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            const auto count = tolvane::parseWholeNumber(argv[++i], 1, kMaxRuns);
            if (!count) {
                std::fprintf(stderr, "first-frame: --runs wants a whole number 1..%d, not '%s'\n", kMaxRuns, argv[i]);
                return 2;
            }
            runs = static_cast<int>(*count);
        } else if (std::strcmp(argv[i], "--inside-xvfb") == 0) {
            insideXvfb = true;
        } else if (std::strcmp(argv[i], "--no-xvfb") == 0) {
            allowXvfb = false;
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--no-xvfb]\n", argv[0]);
            return 2;
        }
    }
    const char* display = std::getenv("DISPLAY");
    const bool haveDisplay = display != nullptr && display[0] != '\0' && std::getenv("SDL_VIDEODRIVER") == nullptr;
    if (!haveDisplay && !insideXvfb && allowXvfb && onPath("xvfb-run")) {
        const std::string runsText = std::to_string(runs);
        const char* args[] = {
            "xvfb-run",       "-a",   "-s", "-screen 0 1280x720x24", argv[0], "--inside-xvfb", "--runs",
            runsText.c_str(), nullptr};
        execvp("xvfb-run", const_cast<char**>(args));
        std::perror("xvfb-run");
    }
    std::string where = insideXvfb ? "Xvfb" : haveDisplay ? "the display" : "";
    if (where.empty()) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        where = "SDL's dummy video driver (no display used: nothing is shown)";
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    const std::string ours = siblingPath(argv[0], "first-frame-ours");
    const std::string plain = siblingPath(argv[0], "first-frame-plain");
    std::vector<double> oursMs, plainMs;
    for (int run = 0; run < runs; ++run) {
        const double p = timeToFirstFrame(plain);
        const double o = timeToFirstFrame(ours);
        if (p < 0 || o < 0) {
            std::fprintf(stderr, "first-frame: a child did not present a frame (%s, %s)\n", plain.c_str(),
                         ours.c_str());
            return 1;
        }
        plainMs.push_back(p);
        oursMs.push_back(o);
    }
    const double o = median(oursMs), p = median(plainMs);
    std::printf("first-frame on %s, %d runs each, medians\n", where.c_str(), runs);
    std::printf("  plain SDL2 window:  %8.2f ms\n", p);
    std::printf("  our runner:         %8.2f ms\n", o);
    std::printf("  ratio ours / plain: %8.3f\n", o / p);
    return 0;
}

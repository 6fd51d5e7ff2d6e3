#pragma once
// What the game's benchmarks do with the programs they measure: start one
// with arguments, time it to its first byte (on its standard output or on a
// named pipe it writes to), read its memory from /proc, and end it. Plus the
// one display rule they share: a real display when there is one, else the
// program runs itself again under xvfb-run, else SDL's dummy driver.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace tolvane::bench {

using WallClock = std::chrono::steady_clock;

class Child {
public:
    // Starts argv[0] with argv; pid() <= 0 on failure. With readOutput its standard output goes to a pipe
    // the caller reads (msToFirstByte); without, it and the log go to /dev/null, so a chatty child never
    // blocks on a full pipe.
    explicit Child(const std::vector<std::string>& argv, bool readOutput = true) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (readOutput) {
            posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        }
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        started_ = WallClock::now();
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~Child() {
        stop();
        if (out_ >= 0) close(out_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    // Milliseconds from the start to the first byte on fd (the child's stdout when -1); negative when none came.
    double msToFirstByte(int fd = -1) {
        const int from = fd >= 0 ? fd : out_;
        pollfd wait{from, POLLIN, 0};
        if (poll(&wait, 1, kPatienceMs) != 1 || !(wait.revents & POLLIN)) return -1;
        char byte = 0;
        if (read(from, &byte, 1) != 1) return -1;
        return std::chrono::duration<double, std::milli>(WallClock::now() - started_).count();
    }
    // The kilobytes of a "VmRSS:" or "VmHWM:" line of /proc/<pid>/status; negative when unreadable.
    long statusKb(const char* field) const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
        }
        return -1;
    }
    // Waits for the child to end by itself; its exit code (-1 when it did not exit normally).
    int wait() {
        if (pid_ <= 0) return exitCode_;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode_;
    }
    // True once the child has ended (then exitCode() tells how); never blocks.
    bool hasEnded() {
        if (pid_ <= 0) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        pid_ = -1;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }
    int exitCode() const { return exitCode_; }
    // Ends the child and reaps it. SIGKILL: a window program may take SIGTERM as a quit request it
    // never gets to while it is blocked.
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        wait();
    }

private:
    static constexpr int kPatienceMs = 20000;
    pid_t pid_ = -1;
    int exitCode_ = -1;
    int out_ = -1;
    WallClock::time_point started_;
};

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    if (n == 0) return 0;
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Picks the display; may not return (it runs argv again under xvfb-run with `--inside-xvfb` appended,
// on a screen of xvfbScreen, WIDTHxHEIGHTxDEPTH). Answers where the windows open, for the report.
inline std::string chooseDisplay(int argc, char** argv, bool insideXvfb, const char* xvfbScreen = "1280x720x24") {
    const char* display = std::getenv("DISPLAY");
    const bool haveDisplay = display && display[0] && !std::getenv("SDL_VIDEODRIVER");
    if (!haveDisplay && !insideXvfb && access("/usr/bin/xvfb-run", X_OK) == 0) {
        const std::string screen = std::string("-screen 0 ") + xvfbScreen;
        std::vector<const char*> args = {"xvfb-run", "-a", "-s", screen.c_str()};
        for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
        args.push_back("--inside-xvfb");
        args.push_back(nullptr);
        execv("/usr/bin/xvfb-run", const_cast<char**>(args.data()));
        std::perror("xvfb-run");
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (insideXvfb) return "Xvfb";
    if (haveDisplay) return "the display";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return "SDL's dummy video driver (nothing is shown)";
}

}  // namespace tolvane::bench

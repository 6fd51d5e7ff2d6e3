/*
 * Starts a program and exchanges lines with it over non-blocking descriptors. pump() is the one
 * place that reads: output collects in out_, from which takeLine() cuts lines for receive(), and
 * standard error collects in err_, which logErrorLines() empties into the log. send() pumps too
 * while the program's input is full, so output can arrive during a send and wait in out_ for the
 * next receive(). A pid_ of -1 marks a start that failed, and send, receive and the destructor
 * then touch no descriptor.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include "base/Log.h"

extern char** environ;

namespace tolvane {

namespace {

// The most one pump() takes from each stream; a longer burst stays in the kernel's buffers for the
// next call.
constexpr std::size_t kReadBytes = 16 * 1024;
// A program that has not taken a line in this long is not reading: the line is refused rather than waited on.
constexpr int kSendWaitMs = 1000;

// Adds the flag to those already set, since F_SETFL replaces them all.
void setNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, std::string logName)
    : logName_(std::move(logName)) {
    if (arguments.empty() || arguments[0].empty()) {
        failure_ = "no program named";
        return;
    }
    // Index 0 of pair is kept here and index 1 goes to the child; errPipe is read here at 0 and
    // written by the child at 1. All four are close-on-exec, so the program keeps only the copies
    // dup2 makes on 0, 1 and 2, which do not inherit that flag.
    int pair[2];
    int errPipe[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        failure_ = std::string("socketpair: ") + std::strerror(errno);
        return;
    }
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        failure_ = std::string("pipe: ") + std::strerror(errno);
        ::close(pair[0]);
        ::close(pair[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pair[1], 0);
    posix_spawn_file_actions_adddup2(&actions, pair[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    // The child starts with the default SIGPIPE, whatever its parent does with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // The signal set above takes effect only with this flag.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // The pointers lead into arguments, which outlives the spawn call, and the list must end with
    // a null.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pair[1]);
    ::close(errPipe[1]);
    // posix_spawnp returns its error number instead of setting errno, so the message is made from
    // spawned.
    if (spawned != 0) {
        failure_ = "cannot start " + arguments[0] + ": " + std::strerror(spawned);
        ::close(pair[0]);
        ::close(errPipe[0]);
        return;
    }
    // The child's ends are already closed on this side; were they still open here, the reads would
    // never report the end of a stream after the program exits.
    pid_ = pid;
    socket_ = pair[0];
    errors_ = errPipe[0];
    // O_NONBLOCK belongs to one end of the pair, so the program's own standard input and output
    // still block as it expects.
    setNonBlocking(socket_);
    setNonBlocking(errors_);
}

ChildProcess::~ChildProcess() {
    if (pid_ <= 0) return;
    // A last read without waiting, so that an error message written just before the end still
    // reaches the log, with or without its newline.
    pump(0);
    logErrorLines(true);
    ::close(socket_);
    ::close(errors_);
    ::kill(pid_, SIGKILL);
    // The kill comes first so that this wait ends; a signal may interrupt it, hence the retry.
    // Without the wait the child would remain as a zombie.
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

bool ChildProcess::send(std::string_view text) {
    if (pid_ <= 0) return false;
    std::string line(text);
    line += '\n';
    std::size_t sent = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSendWaitMs);
    while (sent < line.size()) {
        // The socket may accept only part of the line; sent marks where the next attempt goes on.
        const ssize_t n = ::send(socket_, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        // The deadline covers the whole line, not each attempt. The poll below is cut to 50 ms at
        // most so that the program's output is read at least that often.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // The program's input is full: read its output meanwhile, so two full buffers never wait on each other.
        pollfd out{socket_, POLLOUT, 0};
        ::poll(&out, 1, static_cast<int>(std::min<long>(left.count(), 50)));
        pump(0);
    }
    return true;
}

void ChildProcess::pump(int waitMs) {
    // poll skips a negative descriptor, which is how a stream that has ended is left out;
    // otherwise its hang-up would wake every call at once.
    pollfd fds[2] = {{outClosed_ ? -1 : socket_, POLLIN, 0}, {errors_, POLLIN, 0}};
    if (::poll(fds, 2, waitMs) <= 0) return;
    char buffer[kReadBytes];
    if (!outClosed_ && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
        const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
        if (n > 0) {
            // The hang-up flags lead to a read as well, because data may still be queued ahead of
            // the end. Only a 0 or a real error closes the output; EAGAIN and EINTR leave it open.
            out_.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            outClosed_ = true;
        }
    }
    if (errors_ >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
        const ssize_t n = ::read(errors_, buffer, sizeof buffer);
        if (n > 0) {
            err_.append(buffer, static_cast<std::size_t>(n));
            logErrorLines(false);
        } else if (n == 0) {
            logErrorLines(true);
            ::close(errors_);
            errors_ = -1;
        }
    }
}

void ChildProcess::logErrorLines(bool flushAll) {
    // Each line once, cut at the limit; what follows a cut line up to its newline is left out.
    for (std::size_t newline; (newline = err_.find('\n')) != std::string::npos;) {
        if (!droppingErr_)
            logInfof("%s: %s", logName_.c_str(), err_.substr(0, std::min(newline, kMaxLineBytes)).c_str());
        droppingErr_ = false;
        err_.erase(0, newline + 1);
    }
    if (err_.size() > kMaxLineBytes || (flushAll && !err_.empty())) {
        if (!droppingErr_) logInfof("%s: %s", logName_.c_str(), err_.substr(0, kMaxLineBytes).c_str());
        // After a cut, the rest of the line is still to come and must be skipped up to its
        // newline; at the end of the stream nothing follows.
        droppingErr_ = !flushAll;
        err_.clear();
    }
}

// Returns true when there is something to report, a line or TooLong, and leaves what untouched
// otherwise. A line of exactly kMaxLineBytes passes; one byte more is dropped.
bool ChildProcess::takeLine(std::string& line, Received& what) {
    const std::size_t newline = out_.find('\n');
    if (newline == std::string::npos) {
        if (out_.size() <= kMaxLineBytes) return false;
        // Too long already: dropped as it comes, reported once.
        out_.clear();
        const bool first = !droppingOut_;
        droppingOut_ = true;
        if (!first) return false;
        what = Received::TooLong;
        return true;
    }
    const bool dropped = droppingOut_ || newline > kMaxLineBytes;
    if (dropped) {
        out_.erase(0, newline + 1);
        const bool first = !droppingOut_;
        droppingOut_ = false;
        // This was the tail of a line already reported, so the next one is looked at instead.
        // droppingOut_ is now false, so the call goes only one level deeper.
        if (!first) return takeLine(line, what);
        what = Received::TooLong;
        return true;
    }
    line.assign(out_, 0, newline);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out_.erase(0, newline + 1);
    what = Received::Line;
    return true;
}

// Buffered lines are handed out before Closed, so what the program wrote before exiting is not
// lost. pump() may return early for standard error alone, so the loop works out the remaining wait
// each time.
LineChannel::Received ChildProcess::receive(std::string& line, double waitSec) {
    if (pid_ <= 0) return Received::Closed;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, waitSec));
    for (;;) {
        Received what = Received::Nothing;
        if (takeLine(line, what)) return what;
        if (outClosed_) return Received::Closed;
        const auto leftMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        // Less than 1 ms left truncates to 0, and a waitSec of 0 arrives here at once: one read
        // without waiting, then the answer.
        if (leftMs <= 0) {
            pump(0);
            if (takeLine(line, what)) return what;
            return outClosed_ ? Received::Closed : Received::Nothing;
        }
        pump(static_cast<int>(leftMs));
    }
}

LineChannelStarter ChildProcess::starter() {
    return [](const std::vector<std::string>& arguments, std::string* failure) -> std::unique_ptr<LineChannel> {
        // An empty list is passed on as it is; the constructor turns it into a failure text.
        auto child = std::make_unique<ChildProcess>(arguments, arguments.empty() ? std::string() : arguments[0]);
        if (child->isStarted()) return child;
        if (failure) *failure = child->failure();
        return nullptr;
    };
}

}  // namespace tolvane

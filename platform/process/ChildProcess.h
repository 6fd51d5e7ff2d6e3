#pragma once
// A program started as a child process, spoken to in lines (LineChannel):
// started from an argument list with posix_spawnp (the PATH searched, no
// shell), its standard input and output one Unix socket, its standard error
// a pipe whose lines go to the log under the program's name. Reads never
// block past the wait asked for, a line longer than the channel's limit is
// dropped up to its newline (so a flood, or a line with no newline, holds at
// most the limit in memory), and the child is killed and reaped when the
// channel goes.
//
// A socket rather than two pipes: a write to a program that has exited
// answers an error (MSG_NOSIGNAL) instead of raising SIGPIPE, which would end
// the whole game.
#include <sys/types.h>
#include <string>
#include <vector>

#include "base/LineChannel.h"

namespace tolvane {

class ChildProcess final : public LineChannel {
public:
    // Starts arguments[0] with arguments; see isRunning and failure. logName names its standard error's lines.
    ChildProcess(const std::vector<std::string>& arguments, std::string logName);
    ~ChildProcess() override;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False when the program could not be started (failure says why).
    bool isStarted() const { return pid_ > 0; }
    const std::string& failure() const { return failure_; }

    bool send(std::string_view text) override;
    Received receive(std::string& line, double waitSec) override;

    // The starter of the game and the tools: a ChildProcess, or null with its failure.
    static LineChannelStarter starter();

private:
    // Reads what the program wrote to either stream, waiting up to waitMs for something to arrive.
    void pump(int waitMs);
    bool takeLine(std::string& line, Received& what);
    void logErrorLines(bool flushAll);

    std::string logName_;
    std::string failure_;
    pid_t pid_ = -1;
    int socket_ = -1;
    int errors_ = -1;
    std::string out_;  // the output not yet taken as lines (at most the limit and one read)
    std::string err_;
    bool droppingOut_ = false;  // a line over the limit is being dropped up to its newline
    bool droppingErr_ = false;
    bool outClosed_ = false;
};

}  // namespace tolvane

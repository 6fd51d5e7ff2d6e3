#pragma once
// A conversation in lines with an outside program (a seat's bot): lines out,
// lines in, each at most a bounded length, so a program that floods its
// output or never ends a line costs a bounded amount of memory. The platform
// implements it over a child process (process/ChildProcess.h); the game and
// the tests see only this seam, so the rules stay free of processes.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

class LineChannel {
public:
    // The longest line either way, its newline not counted.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    enum class Received {
        Line,     // a whole line (without its newline) is in line
        TooLong,  // a line over kMaxLineBytes was dropped up to its newline (or is being dropped)
        Nothing,  // no whole line within the wait
        Closed,   // the program closed its output or exited: nothing more will come
    };

    virtual ~LineChannel() = default;
    // Writes text and a newline; false when the program no longer reads (gone, or not taking the line).
    virtual bool send(std::string_view text) = 0;
    // The next line the program wrote, waiting up to waitSec real seconds for it (0: only what has arrived).
    virtual Received receive(std::string& line, double waitSec) = 0;
};

// Starts a program from its argument list; null (the reason in *failure) when it cannot start.
using LineChannelStarter =
    std::function<std::unique_ptr<LineChannel>(const std::vector<std::string>& arguments, std::string* failure)>;

}  // namespace tolvane

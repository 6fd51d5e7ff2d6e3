#pragma once
// Remembers which subjects (file names) have been reported so that a sound the
// game asks for on every click is named in the log once, not on every call.
#include <set>
#include <string>

namespace tolvane {

class ReportOnce {
public:
    // Logs the line the first time the subject is seen; true when it was logged.
    bool report(const std::string& subject, const std::string& line);

private:
    std::set<std::string> reported_;
};

}  // namespace tolvane

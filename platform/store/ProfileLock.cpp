#include "ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "ProfileFiles.h"
#include "base/Log.h"
#include "base/NumberParse.h"

namespace tolvane {
namespace {

// The holder writes its id right after taking the lock; a game refused in that instant waits this long for it.
constexpr int kHolderReadTries = 50;
// Fifty tries of 10 ms make the wait about half a second at most.
constexpr useconds_t kHolderReadPauseUs = 10'000;

pid_t readHolder(int fd) {
    for (int attempt = 0; attempt < kHolderReadTries; ++attempt) {
        char text[32] = {};
        const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
        std::string_view digits(text, got > 0 ? static_cast<size_t>(got) : 0);
        while (!digits.empty() && (digits.back() == '\n' || digits.back() == ' ')) digits.remove_suffix(1);
        // An empty file, as between the holder's truncate and write, does not parse and leads to
        // another try.
        if (const auto pid = parseWholeNumber(digits, 1, 0x7fffffff)) return static_cast<pid_t>(*pid);
        ::usleep(kHolderReadPauseUs);
    }
    return 0;
}

bool writeHolder(int fd) {
    const std::string text = std::to_string(::getpid()) + "\n";
    // Without the truncate, "42\n" written over "12345\n" would leave "42\n45\n".
    return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

// Why the lock file could not be opened, in the words of what is in its place.
std::string openFailure(int error) {
    if (error == ELOOP) return "it is a symbolic link";
    if (error == EISDIR) return "it is a directory";
    return std::strerror(error);
}

}  // namespace

ProfileLock::ProfileLock(const std::string& directory) : path_(directory + "/" + profile_files::kLockFileName) {
    if (!profile_files::ensureDirectory(directory, failure_)) return;
    // Close-on-exec: a program the game starts must not hold the profile after the game ends.
    // No link is followed, not even a dangling one: O_CREAT would make its target somewhere else.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
        failure_ = openFailure(errno);
        return;
    }
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        failure_ = "it is not a regular file";
    } else if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        if (!writeHolder(fd_))
            logWarning("profile: cannot write the process id into " + path_ + "; the lock still holds");
        return;
    } else if (errno == EWOULDBLOCK) {
        state_ = State::InUse;
        holder_ = readHolder(fd_);
    } else {
        failure_ = std::strerror(errno);
    }
    ::close(fd_);
    fd_ = -1;
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tolvane

/*
 * Takes an exclusive flock on the profile's lock file and keeps it for the object's life. The
 * constructor prepares the folder, opens the file and tries the lock, leaving state_ at Unlocked
 * if a step fails, or InUse if another holder refuses it. Past the constructor fd_ is open only
 * when the state is Held, and closing it releases the lock.
 */
#include "ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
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

}  // namespace

ProfileLock::ProfileLock(const std::string& directory) : path_(directory + "/" + profile_files::kLockFileName) {
    std::string error;
    if (!profile_files::ensureDirectory(directory, error)) {
        logWarning("profile: no lock in " + directory + " (" + error + "); running without one");
        return;
    }
    // Close-on-exec: a program the game starts must not hold the profile after the game ends.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
        logWarning("profile: cannot make the lock file " + path_ + " (" + std::strerror(errno) +
                   "); running without one");
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            state_ = State::InUse;
            holder_ = readHolder(fd_);
        } else {
            logWarning("profile: cannot lock " + path_ + " (" + std::strerror(errno) + "); running without a lock");
        }
        ::close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::Held;
    // Written only once the lock is held, so a refused game never overwrites the holder's id.
    if (!writeHolder(fd_)) logWarning("profile: cannot write the process id into " + path_ + "; the lock still holds");
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tolvane

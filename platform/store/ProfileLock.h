#pragma once
// One game per profile. Two games on one profile would each keep the balance
// in memory and the last to write would win, so every coin change of the other
// would vanish. A running game therefore holds an exclusive flock on
// "profile.lock" beside the profile, with its process id written in the file
// for the refusal message. The system drops the lock when the process ends,
// however it ends, so a crash never leaves the profile locked; the file itself
// stays and means nothing once unlocked.
//
// A lock that cannot be taken stops the game as surely as one another game
// holds: a folder where the file cannot be made, or something at its name
// that is not a plain file (a folder, a link, even a dangling one, which is
// never followed) would otherwise let two games run unlocked on one profile.
#include <string>

#include <sys/types.h>

namespace tolvane {

class ProfileLock {
public:
    enum class State {
        Held,    // this process holds the profile until the lock goes
        InUse,   // another process holds it: holder() says which
        Failed,  // the lock could not be taken: failure() says why
    };

    // Locks the profile in directory (creating the folder when missing); never blocks.
    explicit ProfileLock(const std::string& directory);
    // Releases the lock (the file stays).
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    State state() const { return state_; }
    // The process id written by the holder when state() is InUse; 0 when it wrote none.
    pid_t holder() const { return holder_; }
    // Why the lock could not be taken when state() is Failed ("it is a directory").
    const std::string& failure() const { return failure_; }
    // The lock file's path.
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
    State state_ = State::Failed;
    pid_t holder_ = 0;
    std::string failure_;
};

}  // namespace tolvane

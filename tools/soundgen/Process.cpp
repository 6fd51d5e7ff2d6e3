/*
 * Starts a program, blocks until that child has ended, and turns a failed start, wait or exit into
 * one line of text.
 */
#include "Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

bool runProgram(const std::vector<std::string>& argv, std::string& error) {
    std::vector<char*> args;
    // The pointers borrow the strings in argv, which must hold at least the program name; the
    // spawn call needs a null after the last.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not consulted here.
    if (spawned != 0) {
        error = argv[0] + ": cannot start (" + std::strerror(spawned) + ")";
        return false;
    }
    int status = 0;
    // A signal handler can interrupt the wait; only EINTR is retried.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = argv[0] + ": lost track of the process";
            return false;
        }
    }
    // A child killed by a signal has no exit status and is reported as -1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = argv[0] + " failed (status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
        return false;
    }
    return true;
}

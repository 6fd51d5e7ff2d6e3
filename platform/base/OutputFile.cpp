/*
 * Text written to the stream gathers in stdio's buffer, then passes through a callback to the
 * descriptor, where the first errno is kept. finish() pushes out the rest, closes both and turns
 * what was recorded into a reason. A failed opening counts as finished at once, so finish()
 * answers without touching a stream.
 */
#include "OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tolvane {

OutputFile::OutputFile(const std::string& path) {
    // As fopen(path, "w") opens it.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        failure_ = std::strerror(errno);
        finished_ = true;
        return;
    }
    const cookie_io_functions_t through = {nullptr, &OutputFile::writeThrough, nullptr, &OutputFile::closeThrough};
    // The stream keeps this object's address for its callbacks, so the object must stay in place
    // while the stream is open.
    file_ = fopencookie(this, "w", through);
    if (!file_) {
        failure_ = std::strerror(errno);
        finished_ = true;
        ::close(fd_);
        fd_ = -1;
    }
}

OutputFile::~OutputFile() {
    if (file_) std::fclose(file_);
}

ssize_t OutputFile::writeThrough(void* self, const char* data, size_t size) {
    auto* out = static_cast<OutputFile*>(self);
    size_t written = 0;
    while (written < size) {
        const ssize_t now = ::write(out->fd_, data + written, size - written);
        if (now < 0 && errno == EINTR) continue;
        if (now <= 0) {
            // A write that takes nothing yet reports no error is recorded as EIO, since errno
            // would be meaningless there.
            if (out->firstError_ == 0) out->firstError_ = now < 0 ? errno : EIO;
            return written > 0 ? static_cast<ssize_t>(written) : -1;
        }
        written += static_cast<size_t>(now);
    }
    return static_cast<ssize_t>(written);
}

int OutputFile::closeThrough(void* self) {
    auto* out = static_cast<OutputFile*>(self);
    const int closed = ::close(out->fd_);
    if (closed != 0 && out->firstError_ == 0) out->firstError_ = errno;
    out->fd_ = -1;
    return closed;
}

const std::string& OutputFile::finish() {
    if (finished_) return failure_;
    finished_ = true;
    const bool failedBefore = std::ferror(file_) != 0;
    const bool flushed = std::fflush(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    // Checked only after the flush and close, because either can still record an errno through the
    // callbacks.
    if (firstError_ != 0) {
        failure_ = std::strerror(firstError_);
    } else if (failedBefore || !flushed || !closed) {
        failure_ = "the file could not be written to its end";
    }
    return failure_;
}

}  // namespace tolvane

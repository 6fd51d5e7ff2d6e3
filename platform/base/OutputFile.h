#pragma once
// A file a program was asked to write (a journal, a screenshot), written
// through stdio and checked to its last byte. stdio buffers and forgets why a
// write failed, so a full disk or /dev/full could pass unnoticed or leave
// only the stream's error flag; here the stream writes through the file's own
// descriptor, the first refusal's cause is kept, and finish() flushes and
// closes, so a file cut short is never reported as written.
#include <cstdio>
#include <string>

namespace tolvane {

class OutputFile {
public:
    // Opens path for writing, replacing what it held; file() is null when that failed.
    explicit OutputFile(const std::string& path);
    // Closes the file if finish() did not (whatever failed then goes unreported).
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // The open stream to write to; null when the file could not be opened or after finish().
    std::FILE* file() const { return file_; }

    // Flushes and closes the file; empty when every byte written reached it, else the reason
    // ("No space left on device"). Later calls answer the same.
    const std::string& finish();

private:
    static ssize_t writeThrough(void* self, const char* data, size_t size);
    static int closeThrough(void* self);

    int fd_ = -1;
    std::FILE* file_ = nullptr;
    int firstError_ = 0;  // errno of the first write or close that failed
    std::string failure_;
    bool finished_ = false;
};

}  // namespace tolvane

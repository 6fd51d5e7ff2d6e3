#pragma once
// A whole file mapped read-only into memory. Fonts are read this way: the font
// renderer reads a face's tables and glyphs piecemeal as text is measured, and
// through a file handle each piece costs a seek and a read (about a thousand
// system calls per round); from a mapping they are plain memory, shared by
// every size the font is opened at and paged in by the system only where read.
#include <cstddef>
#include <string>

namespace tolvane {

class MappedFile {
public:
    // Maps the file at path; empty (see isOpen) when it cannot be opened, is empty or cannot be mapped.
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool isOpen() const { return data_ != nullptr; }
    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    void unmap();

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace tolvane

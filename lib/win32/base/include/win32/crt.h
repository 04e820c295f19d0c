#pragma once
// The Windows C run time where it differs from glibc: text-mode file reading.
// Its signal numbers and calls belong to the crash diagnostics, which
// implement them (win32/crt_signals.h). The names carry their own namespace so
// that they never replace glibc's.
#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>

namespace crt {

// A file opened in the C run time's text mode for reading: a CR directly
// followed by LF is read as one LF (any other CR stays), and a Ctrl-Z (0x1A)
// ends the input. Positions count the translated characters. Nothing is
// translated when writing, since this reader does not write. Only a regular
// file opens: a FIFO or a device fails at once, like a missing file.
class TextModeBuffer : public std::streambuf {
public:
    TextModeBuffer();
    ~TextModeBuffer() override;
    TextModeBuffer(const TextModeBuffer&) = delete;
    TextModeBuffer& operator=(const TextModeBuffer&) = delete;

    TextModeBuffer* open(const std::string& fileName);
    TextModeBuffer* close();
    bool is_open() const;

protected:
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    struct Source;
    bool rewind();
    std::streamoff skip(std::streamoff count);   // translated characters skipped

    std::unique_ptr<Source> source_;
    char buffer_[4096];
    std::streamoff delivered_ = 0;   // translated characters before eback()
    bool ended_ = false;             // Ctrl-Z or end of file reached
};

// Reads like std::ifstream opened without std::ios::binary on Windows.
class ifstream : public std::istream {
public:
    ifstream();
    explicit ifstream(const std::string& fileName);
    ~ifstream() override;

    void open(const std::string& fileName);
    bool is_open() const;
    void close();
    TextModeBuffer* rdbuf() const;

private:
    mutable TextModeBuffer buffer_;
};

} // namespace crt

#pragma once
// The Windows C run time where it differs from glibc: its signal numbers and
// signal calls, and text-mode file reading. The names carry their own prefix
// or namespace so that they never replace glibc's.
#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>

// Signal numbers of the Windows C run time. CRT_SIGABRT is 22, which is
// SIGTTOU on Linux: never hand these to glibc's signal functions.
constexpr int CRT_SIGINT = 2;
constexpr int CRT_SIGILL = 4;
constexpr int CRT_SIGABRT_COMPAT = 6;
constexpr int CRT_SIGFPE = 8;
constexpr int CRT_SIGSEGV = 11;
constexpr int CRT_SIGTERM = 15;
constexpr int CRT_SIGBREAK = 21;
constexpr int CRT_SIGABRT = 22;

namespace crt {

using SignalHandler = void (*)(int);

// The C run time's signal, raise and system, Windows style, for the crash
// diagnostics (which implement them): handlers are called on the raising
// thread, so an exception they throw leaves raise() to its caller.
SignalHandler signal(int crtSignal, SignalHandler handler);
int raise(int crtSignal);
int system(const char* command);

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

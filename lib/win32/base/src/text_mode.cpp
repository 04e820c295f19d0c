// Text-mode reading as the Windows C run time does it.
#include <win32/crt.h>
#include <win32/regular_file.h>

#include <algorithm>
#include <fstream>
#include <limits>

namespace crt {

// The file is opened in binary, so the text-mode translation is done only in underflow.
struct TextModeBuffer::Source {
    std::unique_ptr<std::filebuf> file;
};

// Starts with an empty get area so the first read calls underflow.
TextModeBuffer::TextModeBuffer() { setg(buffer_, buffer_, buffer_); }

TextModeBuffer::~TextModeBuffer() = default;

// Returns nullptr when a file is already open or opening fails. Otherwise it resets the position
// count and the end flag.
TextModeBuffer* TextModeBuffer::open(const std::string& fileName) {
    if (source_) return nullptr;
    // Only a regular file: a FIFO or a device would wait or read without end.
    std::unique_ptr<std::filebuf> file = win32::openRegularFileBuffer(fileName.c_str(), std::ios::in | std::ios::binary);
    if (!file) return nullptr;
    source_.reset(new Source{std::move(file)});
    delivered_ = 0;
    ended_ = false;
    setg(buffer_, buffer_, buffer_);
    return this;
}

// Any characters still buffered are discarded.
TextModeBuffer* TextModeBuffer::close() {
    if (!source_) return nullptr;
    source_.reset();
    setg(buffer_, buffer_, buffer_);
    return this;
}

bool TextModeBuffer::is_open() const { return source_ != nullptr; }

TextModeBuffer::int_type TextModeBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!source_) return traits_type::eof();
    // The block just consumed is added to delivered_, so the current position is always delivered_
    // plus the offset into buffer_.
    delivered_ += egptr() - eback();
    std::size_t count = 0;
    std::filebuf& file = *source_->file;
    // A block at a time from the file; what follows a Ctrl-Z is read but not delivered.
    char raw[sizeof buffer_];
    // Each raw byte gives at most one character, so count never exceeds buffer_. A CR followed by
    // LF becomes LF, and a lone CR is kept. For example, "a\r\nb\x1Az" delivers "a\nb". Once
    // ended_ is set, later calls return eof.
    while (!ended_ && count < sizeof buffer_) {
        const std::streamsize got = file.sgetn(raw, static_cast<std::streamsize>(sizeof buffer_ - count));
        if (got <= 0) {
            ended_ = true;
            break;
        }
        for (std::streamsize i = 0; i < got; ++i) {
            char c = raw[i];
            if (c == 0x1A) {
                ended_ = true;
                break;
            }
            if (c == '\r') {
                if (i + 1 < got) {
                    if (raw[i + 1] == '\n') c = raw[++i];
                } else if (file.sgetc() == '\n') {
                    c = traits_type::to_char_type(file.sbumpc());
                }
            }
            buffer_[count++] = c;
        }
    }
    setg(buffer_, buffer_, buffer_ + count);
    return count ? traits_type::to_int_type(buffer_[0]) : traits_type::eof();
}

bool TextModeBuffer::rewind() {
    if (!source_) return false;
    // A failed seek leaves the position and end state untouched.
    if (source_->file->pubseekpos(0, std::ios::in) != std::streampos(0)) return false;
    delivered_ = 0;
    ended_ = false;
    setg(buffer_, buffer_, buffer_);
    return true;
}

// Returns fewer than count when the text ends first. The step always fits an int because it is
// bounded by the buffered span.
std::streamoff TextModeBuffer::skip(std::streamoff count) {
    std::streamoff skipped = 0;
    while (skipped < count) {
        if (gptr() == egptr() && traits_type::eq_int_type(underflow(), traits_type::eof())) break;
        std::streamoff step = std::min<std::streamoff>(count - skipped, egptr() - gptr());
        gbump(static_cast<int>(step));
        skipped += step;
    }
    return skipped;
}

// Positions count translated characters, so a seek reads from the start (or
// on to the end); the files read this way are small source texts.
TextModeBuffer::pos_type TextModeBuffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                 std::ios_base::openmode which) {
    // For a 100-character text, seekoff(-10, end) reads to 100, sets the target to 90, rewinds and
    // skips 90. A target past the end fails because skip returns fewer.
    if (!source_ || !(which & std::ios::in)) return pos_type(off_type(-1));
    off_type current = delivered_ + (gptr() - eback());
    off_type target;
    if (direction == std::ios::beg) {
        target = offset;
    } else if (direction == std::ios::cur) {
        // This is how tellg asks for the position, answered without rereading the file.
        if (offset == 0) return pos_type(current);
        target = current + offset;
    } else {
        skip(std::numeric_limits<std::streamoff>::max());
        target = delivered_ + (gptr() - eback()) + offset;
    }
    if (target < 0 || !rewind()) return pos_type(off_type(-1));
    if (skip(target) != target) return pos_type(off_type(-1));
    return pos_type(target);
}

TextModeBuffer::pos_type TextModeBuffer::seekpos(pos_type position, std::ios_base::openmode which) {
    return seekoff(off_type(position), std::ios::beg, which);
}

// The istream is built without a buffer, and init binds the member buffer once it exists.
ifstream::ifstream() : std::istream(nullptr) { init(&buffer_); }

ifstream::ifstream(const std::string& fileName) : ifstream() { open(fileName); }

ifstream::~ifstream() = default;

// A successful open also clears an earlier failbit.
void ifstream::open(const std::string& fileName) {
    if (buffer_.open(fileName))
        clear();
    else
        setstate(std::ios::failbit);
}

bool ifstream::is_open() const { return buffer_.is_open(); }

void ifstream::close() {
    // Closing a stream that is not open sets failbit.
    if (!buffer_.close()) setstate(std::ios::failbit);
}

TextModeBuffer* ifstream::rdbuf() const { return &buffer_; }

} // namespace crt

// Opening files that must be regular ones, without waiting on anything else.
#include "win32/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ext/stdio_filebuf.h>

namespace win32 {

namespace {

// The open(2) flags of a std::filebuf mode, as the C++ library maps them;
// -1 for the combinations std::filebuf::open refuses.
int flagsOfMode(std::ios::openmode mode) {
    using std::ios;
    // Only these four bits choose the flags; ate is applied by a seek after opening, and binary
    // changes nothing.
    const ios::openmode m = mode & (ios::in | ios::out | ios::trunc | ios::app);
    if (m == ios::in) return O_RDONLY;
    if (m == ios::out || m == (ios::out | ios::trunc)) return O_WRONLY | O_CREAT | O_TRUNC;
    if (m == ios::app || m == (ios::out | ios::app)) return O_WRONLY | O_CREAT | O_APPEND;
    if (m == (ios::in | ios::out)) return O_RDWR;
    if (m == (ios::in | ios::out | ios::trunc)) return O_RDWR | O_CREAT | O_TRUNC;
    if (m == (ios::in | ios::app) || m == (ios::in | ios::out | ios::app)) return O_RDWR | O_CREAT | O_APPEND;
    // For example, trunc alone or app with trunc.
    return -1;
}

} // namespace

int openRegularFile(const char* path, int flags, mode_t mode) {
    // O_NONBLOCK keeps open from waiting on a FIFO with no writer. O_NOCTTY keeps a terminal from
    // becoming the controlling terminal.
    const int fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY, mode);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // When fstat fails, st stays zeroed and is not a directory, so the error reported is
        // EINVAL.
        const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = error;
        return -1;
    }
    // A caller that asked for O_NONBLOCK keeps it; otherwise reads and writes block as after a
    // plain open.
    if ((flags & O_NONBLOCK) == 0) {
        const int status = ::fcntl(fd, F_GETFL);
        if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
            // errno is saved because close may overwrite it.
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
    }
    return fd;
}

std::FILE* fopenRegularFile(const char* path, const char* mode) {
    int flags = 0;
    switch (mode[0]) {
    case 'r': flags = O_RDONLY; break;
    case 'w': flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case 'a': flags = O_WRONLY | O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return nullptr;
    }
    // fdopen gets only the letter and '+'; 'x' and 'e' take effect through the open flags.
    char fdopenMode[4] = {mode[0], 0, 0, 0};
    for (const char* p = mode + 1; *p; ++p) {
        switch (*p) {
        case '+':
            // "r+" opens read-write without creating the file, while "w+" also creates and
            // truncates it.
            flags = (flags & ~(O_RDONLY | O_WRONLY)) | O_RDWR;
            fdopenMode[1] = '+';
            break;
        case 'x': flags |= O_EXCL; break;
        case 'e': flags |= O_CLOEXEC; break;
        default: break;   // 'b': POSIX files have no text mode
        }
    }
    const int fd = openRegularFile(path, flags);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, fdopenMode);
    if (!file) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

std::unique_ptr<std::filebuf> openRegularFileBuffer(const char* path, std::ios::openmode mode) {
    const int flags = flagsOfMode(mode);
    if (flags < 0) return nullptr;
    const int fd = openRegularFile(path, flags | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // The buffer owns the descriptor from here on and closes it.
    auto buffer = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, mode);
    if (!buffer->is_open()) {
        ::close(fd);
        return nullptr;
    }
    // After a failed seek, the buffer is destroyed and closes the descriptor.
    if ((mode & std::ios::ate) && buffer->pubseekoff(0, std::ios::end, mode) == std::streampos(-1)) return nullptr;
    return buffer;
}

} // namespace win32

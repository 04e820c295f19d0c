#pragma once
// Opening the program's files, which are only ever regular files. A FIFO
// without a writer blocks open(2), a device reads without end: a name that
// leads to one must not stop the program. So every file is opened without
// blocking and then checked; anything but a regular file is refused the way
// a file that cannot be opened is.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sys/types.h>

namespace win32 {

// open(2) with flags (and mode, for flags that may make the file), opened
// without blocking and with O_NOCTTY. Returns the descriptor of a regular
// file, its O_NONBLOCK cleared again; otherwise -1 with errno set, EISDIR for
// a directory and EINVAL for a FIFO, socket or device (never ENOENT for a
// file that is there).
int openRegularFile(const char* path, int flags, mode_t mode = 0666);

// fopen(3) with the same care. mode as fopen's: "r", "w" or "a", then any of
// "+", "b", "x" (O_EXCL) and "e" (O_CLOEXEC).
std::FILE* fopenRegularFile(const char* path, const char* mode);

// A file buffer open on a regular file, as std::filebuf::open(path, mode)
// gives it, with the same care; null where that would fail or the file is
// not a regular one.
std::unique_ptr<std::filebuf> openRegularFileBuffer(const char* path, std::ios::openmode mode);

} // namespace win32

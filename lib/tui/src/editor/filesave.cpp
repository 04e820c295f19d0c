// Saving a file without putting its old contents or its identity at risk.
#include "filesave.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "win32/regular_file.h"

namespace {

// Closes a descriptor when the scope ends, unless it was closed already.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    bool close() {
        const int f = fd;
        fd = -1;
        return ::close(f) == 0;
    }
};

std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a name leads to through symbolic links; it need not exist yet
// (a link may name a file still to be made).
std::string followLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st{};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::vector<char> target(size_t(st.st_size > 0 ? st.st_size : 255) + 2);
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || size_t(n) >= target.size()) return path;
        const std::string to(target.data(), size_t(n));
        path = to[0] == '/' ? to : directoryOf(path) + "/" + to;
    }
    return path;
}

void syncDirectory(const std::string& dir) {
    Fd d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.fd >= 0) ::fsync(d.fd);
}

// A new hidden file beside file, named in temp; -1 (errno set) where the
// directory takes none.
int makeFileBeside(const std::string& file, std::string& temp) {
    temp = directoryOf(file) + "/." + file.substr(file.rfind('/') + 1) + ".XXXXXX";
    return ::mkostemp(temp.data(), O_CLOEXEC);
}

// Copies the first size bytes of in to out, from the start of both.
bool copyBytes(int in, int out, off_t size) {
    if (::lseek(out, 0, SEEK_SET) != 0) return false;
    std::vector<char> chunk(1 << 16);
    for (off_t at = 0; at < size;) {
        const ssize_t n = ::pread(in, chunk.data(), size_t(std::min<off_t>(size - at, off_t(chunk.size()))), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;   // shorter than it was a moment ago
            return false;
        }
        if (!writeAll(out, chunk.data(), size_t(n))) return false;
        at += n;
    }
    return true;
}

// A copy of the file's first size bytes beside it, flushed to the disk, with
// the file's permissions; its name in copy. False (errno set, nothing left
// behind) where it cannot be made.
bool copyBeside(const std::string& file, off_t size, mode_t mode, std::string& copy) {
    Fd in(win32::openRegularFile(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) return false;
    Fd out(makeFileBeside(file, copy));
    if (out.fd < 0) return false;
    bool ok = copyBytes(in.fd, out.fd, size) && ::fsync(out.fd) == 0 && ::fchmod(out.fd, mode & 0777) == 0;
    const int error = errno;
    ok = out.close() && ok;
    if (!ok) {
        ::unlink(copy.c_str());
        errno = error ? error : EIO;
    }
    return ok;
}

// The old contents as the backup: a second name for the old file, which the
// new one then replaces; a copy where the file system has no such names.
bool keepAsBackup(const std::string& file, const std::string& backup, const struct stat& st) {
    ::unlink(backup.c_str());
    if (::link(file.c_str(), backup.c_str()) == 0) return true;
    std::string copy;
    if (!copyBeside(file, st.st_size, st.st_mode, copy)) return false;
    if (::rename(copy.c_str(), backup.c_str()) == 0) return true;
    ::unlink(copy.c_str());
    return false;
}

// Overwrites the file through fd from its start, cuts off what is left of
// the old contents and flushes it to the disk.
bool overwrite(int fd, const std::function<bool(int)>& write) {
    if (::lseek(fd, 0, SEEK_SET) != 0) return false;
    if (!write(fd)) return false;
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    return end >= 0 && ::ftruncate(fd, end) == 0 && ::fsync(fd) == 0;
}

// The errno of the step that just failed (EIO where the step set none).
int lastError() { return errno ? errno : EIO; }

// Writes the file through fd (open for writing) in place, for a file that
// cannot be replaced by a new one. The old contents are copied beside it and
// room for the new text is made before the file is touched: where either
// fails, nothing was written. The copy becomes the backup when one is
// wanted (backup not empty); otherwise it goes once the text is written.
SaveResult writeInPlace(int fd, const struct stat& st, const std::string& file, const std::string& backup,
                        size_t size, const std::function<bool(int)>& write) {
    const off_t oldSize = st.st_size;
    std::string copy;
    errno = 0;
    const bool copied = copyBeside(file, oldSize, st.st_mode, copy);
    // Without a copy only an empty file may be written: it has nothing to lose.
    if (!copied && oldSize > 0) return {SaveOutcome::notSaved, lastError()};

    const auto dropCopy = [&] {
        if (copied) ::unlink(copy.c_str());
    };
    // Room made beyond the old end is cut off again; the old bytes were not touched.
    const auto dropRoom = [&] {
        struct stat now{};
        if (::fstat(fd, &now) == 0 && now.st_size != oldSize) (void)::ftruncate(fd, oldSize);
    };
    // Also within the old size: a sparse file's holes take room when written.
    if (size > 0) {
        const int error = ::posix_fallocate(fd, 0, off_t(size));
        if (error != 0) {
            dropRoom();
            dropCopy();
            return {SaveOutcome::notSaved, error};
        }
    }
    const bool asBackup = copied && !backup.empty();
    if (asBackup) {
        if (::rename(copy.c_str(), backup.c_str()) != 0) {
            const int error = lastError();
            dropCopy();
            dropRoom();
            return {SaveOutcome::notSaved, error};
        }
        copy = backup;
        syncDirectory(directoryOf(file));
    }

    errno = 0;
    if (!overwrite(fd, write)) {
        const int error = lastError();
        // The room was made, so this is the disk failing: put the old contents
        // back from the copy, which stays where that fails too.
        Fd in(copied ? win32::openRegularFile(copy.c_str(), O_RDONLY | O_CLOEXEC) : -1);
        const bool restored = (copied || oldSize == 0) &&
                              (oldSize == 0 || (in.fd >= 0 && copyBytes(in.fd, fd, oldSize))) &&
                              ::ftruncate(fd, oldSize) == 0 && ::fsync(fd) == 0;
        if (!restored) return {SaveOutcome::writeFailed, error};
        if (!asBackup) dropCopy();
        return {SaveOutcome::notSaved, error};
    }
    if (!asBackup) dropCopy();
    return {!backup.empty() && !asBackup ? SaveOutcome::savedWithoutBackup : SaveOutcome::saved, 0};
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

std::string backupName(const std::string& file, const char* ext) {
    const size_t slash = file.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = file.rfind('.');
    const size_t stemEnd = dot != std::string::npos && dot > nameStart ? dot : file.size();
    return file.substr(0, stemEnd) + ext;
}

SaveResult saveFileKeepingIt(const std::string& path, const char* backupExt, size_t size,
                             const std::function<bool(int)>& write) {
    const std::string file = followLinks(path);
    struct stat st{};
    const bool exists = ::stat(file.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return {SaveOutcome::createFailed, EISDIR};

    // Opening the file for writing also asks whether the user may change it:
    // a file they may not write is not replaced behind its back either. A FIFO
    // or device is refused here, without waiting for a reader.
    Fd old(exists ? win32::openRegularFile(file.c_str(), O_WRONLY | O_CLOEXEC) : -1);
    if (exists && (old.fd < 0 || ::fstat(old.fd, &st) != 0)) return {SaveOutcome::createFailed, lastError()};

    const std::string backup = backupExt ? backupName(file, backupExt) : std::string();
    const bool wantBackup = backupExt && exists && backup != file;
    const auto inPlace = [&] {
        SaveResult r = writeInPlace(old.fd, st, file, wantBackup ? backup : std::string(), size, write);
        if (!old.close() && r.outcome != SaveOutcome::notSaved) r = {SaveOutcome::writeFailed, lastError()};
        return r;
    };
    if (exists && st.st_nlink > 1) return inPlace();

    std::string temp;
    Fd out(makeFileBeside(file, temp));
    if (out.fd < 0) {
        if (exists) return inPlace();
        // Nothing can be made in that directory: the file itself neither, as a rule.
        Fd created(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (created.fd < 0) return {SaveOutcome::createFailed, lastError()};
        errno = 0;
        if (write(created.fd) && ::fsync(created.fd) == 0 && created.close()) return {SaveOutcome::saved, 0};
        const int error = lastError();
        ::unlink(file.c_str());
        return {SaveOutcome::notSaved, error};
    }
    // The owner first: a change of owner clears the set-id bits of the mode.
    // Where the user may not give the new file the old one's owner and group,
    // the old one is kept and written in place.
    if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
        ::fchown(out.fd, st.st_uid, st.st_gid) != 0) {
        out.close();
        ::unlink(temp.c_str());
        return inPlace();
    }
    errno = 0;
    bool ok = write(out.fd) && ::fsync(out.fd) == 0 && ::fchmod(out.fd, exists ? st.st_mode & 07777 : newFileMode()) == 0;
    int error = lastError();
    ok = out.close() && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return {SaveOutcome::notSaved, error};
    }
    const bool backedUp = wantBackup && keepAsBackup(file, backup, st);
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = lastError();
        ::unlink(temp.c_str());
        // A directory that lets the user make files but not replace this one
        // (another user's file under the sticky bit): write it in place. The
        // backup may be a second name of this very file; it is made anew.
        if (exists) return inPlace();
        return {SaveOutcome::notSaved, error};
    }
    syncDirectory(directoryOf(file));
    return {wantBackup && !backedUp ? SaveOutcome::savedWithoutBackup : SaveOutcome::saved, 0};
}

// Saving a file without putting its old contents or its identity at risk.
#include "filesave.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// Copies the file's contents to backup, replacing what was there.
bool copyToBackup(const std::string& file, const std::string& backup, mode_t mode) {
    Fd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) return false;
    ::unlink(backup.c_str());
    Fd out(::open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777));
    if (out.fd < 0) return false;
    bool ok = true;
    std::vector<char> chunk(1 << 16);
    for (;;) {
        const ssize_t n = ::read(in.fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!writeAll(out.fd, chunk.data(), size_t(n))) {
            ok = false;
            break;
        }
    }
    ok = ok && ::fsync(out.fd) == 0;
    ok = out.close() && ok;
    if (!ok) ::unlink(backup.c_str());
    return ok;
}

// The old contents as the backup: a second name for the old file, which the
// new one then replaces; a copy where the file system has no such names.
bool keepAsBackup(const std::string& file, const std::string& backup, mode_t mode) {
    ::unlink(backup.c_str());
    return ::link(file.c_str(), backup.c_str()) == 0 || copyToBackup(file, backup, mode);
}

// Overwrites the file through fd from its start and cuts off what is left
// of the old contents.
bool writeInPlace(int fd, const std::function<bool(int)>& write) {
    if (::lseek(fd, 0, SEEK_SET) != 0 && errno != ESPIPE) return false;
    if (!write(fd)) return false;
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        if (end < 0 || ::ftruncate(fd, end) != 0) return false;
        if (::fsync(fd) != 0) return false;
    }
    return true;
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

SaveOutcome saveFileKeepingIt(const std::string& path, const char* backupExt,
                              const std::function<bool(int)>& write) {
    const std::string file = followLinks(path);
    struct stat st{};
    const bool exists = ::stat(file.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return SaveOutcome::createFailed;

    // Opening the file for writing also asks whether the user may change it:
    // a file they may not write is not replaced behind its back either.
    Fd old(exists ? ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC) : -1);
    if (exists && old.fd < 0) return SaveOutcome::createFailed;
    if (exists && !S_ISREG(st.st_mode))   // a device or a pipe: no backup, no replacement
        return writeInPlace(old.fd, write) ? SaveOutcome::saved : SaveOutcome::writeFailed;

    const std::string backup = backupExt ? backupName(file, backupExt) : std::string();
    const bool wantBackup = backupExt && exists && backup != file;
    const auto saved = [&](bool backedUp) {
        return wantBackup && !backedUp ? SaveOutcome::savedWithoutBackup : SaveOutcome::saved;
    };
    const auto inPlace = [&](bool backedUp) {
        if (!writeInPlace(old.fd, write) || !old.close()) return SaveOutcome::writeFailed;
        return saved(backedUp);
    };

    if (exists && st.st_nlink > 1)
        return inPlace(wantBackup && copyToBackup(file, backup, st.st_mode));

    const std::string dir = directoryOf(file);
    std::string temp = dir + "/." + file.substr(file.rfind('/') + 1) + ".XXXXXX";
    Fd out(::mkostemp(temp.data(), O_CLOEXEC));
    if (out.fd < 0) {
        if (exists) return inPlace(false);
        // Nothing can be made in that directory: the file itself neither, as a rule.
        Fd created(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
        if (created.fd < 0) return SaveOutcome::createFailed;
        return write(created.fd) && ::fsync(created.fd) == 0 && created.close() ? SaveOutcome::saved
                                                                               : SaveOutcome::writeFailed;
    }
    bool ok = write(out.fd) && ::fsync(out.fd) == 0;
    if (ok && exists) {
        // The owner first: a change of owner clears the set-id bits of the mode.
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
            if (::fchown(out.fd, st.st_uid, st.st_gid) != 0 && ::fchown(out.fd, uid_t(-1), st.st_gid) != 0) {
                // Neither is the user's to give: the new file stays theirs.
            }
        }
        ok = ::fchmod(out.fd, st.st_mode & 07777) == 0;
    } else if (ok) {
        ok = ::fchmod(out.fd, newFileMode()) == 0;
    }
    ok = out.close() && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return SaveOutcome::writeFailed;
    }
    const bool backedUp = wantBackup && keepAsBackup(file, backup, st.st_mode);
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        // A directory that lets the user make files but not replace this one
        // (another user's file under the sticky bit): write it in place. The
        // backup may be a second name of this very file, so it becomes a copy.
        if (exists) return inPlace(wantBackup && copyToBackup(file, backup, st.st_mode));
        return SaveOutcome::writeFailed;
    }
    syncDirectory(dir);
    return saved(backedUp);
}

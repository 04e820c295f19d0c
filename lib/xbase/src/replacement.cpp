#include "replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace xb::detail {
namespace {

// A name of its own beside `path`, made as an empty file so that no other
// writer takes it: a hidden name after the file's own. The new file's
// permissions follow the process's file-creation mask, as any new file's.
int makeTemporary(const std::string& path, std::string& name) {
  static unsigned counter = 0;
  const auto slash = path.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const unsigned long tag = (static_cast<unsigned long>(::getpid()) << 16) ^
                              static_cast<unsigned long>(std::time(nullptr)) ^ (++counter * 2654435761u);
    name = directory + "." + base + "." + std::to_string(tag % 1000000u) + ".tmp";
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

} // namespace

Replacement::~Replacement() {
  if (committed_) {
    if (stream_) std::fclose(stream_);
    return;
  }
  if (stream_) std::fclose(stream_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool Replacement::Begin(const std::string& path) {
  target_ = path;
  struct stat link;
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char real[PATH_MAX];
    if (::realpath(path.c_str(), real)) target_ = real;
  }
  struct stat old;
  bool replacing = false;
  if (::stat(target_.c_str(), &old) == 0) {
    // Opened without blocking: a FIFO without a reader fails instead of
    // waiting for one.
    const int fd = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool regular = ::fstat(fd, &old) == 0 && S_ISREG(old.st_mode);
    ::close(fd);
    if (!regular) return false;
    replacing = true;
  }
  const int fd = makeTemporary(target_, temporary_);
  if (fd < 0) {
    temporary_.clear();
    return false;
  }
  if (replacing) {
    // Best effort: only the superuser may give a file away, and the group
    // only to one of the caller's groups; the permission bits always stay.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
      // The new file stays the caller's, as any file it makes.
    }
    ::fchmod(fd, old.st_mode & 07777);
  }
  stream_ = ::fdopen(fd, "w+b");
  if (!stream_) {
    ::close(fd);
    return false;
  }
  return true;
}

bool Replacement::Flush() { return stream_ && std::fflush(stream_) == 0 && ::fsync(::fileno(stream_)) == 0; }

bool Replacement::Commit() {
  if (committed_ || temporary_.empty() || ::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
  committed_ = true;
  return true;
}

std::FILE* Replacement::Release() {
  if (!committed_) return nullptr;
  std::FILE* stream = stream_;
  stream_ = nullptr;
  return stream;
}

Aside::~Aside() { PutBack(); }

bool Aside::Take(const std::string& path) {
  std::string name;
  const int fd = makeTemporary(path, name);
  if (fd < 0) return false;
  ::close(fd);
  if (::rename(path.c_str(), name.c_str()) != 0) {
    ::unlink(name.c_str());
    return false;
  }
  path_ = path;
  temporary_ = name;
  return true;
}

void Aside::PutBack() {
  if (temporary_.empty()) return;
  ::rename(temporary_.c_str(), path_.c_str());
  temporary_.clear();
}

void Aside::Drop() {
  if (temporary_.empty()) return;
  ::unlink(temporary_.c_str());
  temporary_.clear();
}

} // namespace xb::detail

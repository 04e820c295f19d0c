#pragma once
// Files of a table replaced only once their successors are complete: each
// new file is written under a temporary name beside the one it replaces and
// moved into place at the end, so that a create that fails on the way
// leaves every old file as it was.
#include <sys/types.h>

#include <cstdio>
#include <string>

namespace xb::detail {

// A new file for `path`, written under a temporary name in the directory of
// the file it replaces (the file a symbolic link points to).
class Replacement {
public:
  Replacement() = default;
  ~Replacement();  // removes the temporary file unless it was moved into place
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Makes the temporary file. False when the old file is there but is not a
  // regular file this process may write (it would not have been replaced
  // in place either), or no file can be made in its directory. The new file
  // takes the old one's permission bits, and its owner and group where the
  // system allows; a new name gets those of any new file.
  bool Begin(const std::string& path);
  std::FILE* Stream() const { return stream_; }
  // Writes out what is buffered and waits until it is on the disk.
  bool Flush();
  // Moves the new file into place: the old one is gone only now.
  bool Commit();
  // The stream of the committed file, which the caller closes from now on.
  std::FILE* Release();
  // Where the new file goes: `path`, or the file its link points to.
  const std::string& Target() const { return target_; }

private:
  std::string target_;
  std::string temporary_;
  std::FILE* stream_ = nullptr;
  bool committed_ = false;
};

// An existing file moved out of the way under a temporary name, to be put
// back when what should replace it fails, or removed once it has been
// replaced.
class Aside {
public:
  Aside() = default;
  ~Aside();  // puts the file back unless it was dropped
  Aside(const Aside&) = delete;
  Aside& operator=(const Aside&) = delete;

  bool Take(const std::string& path);
  void PutBack();
  void Drop();

private:
  std::string path_;
  std::string temporary_;
};

} // namespace xb::detail

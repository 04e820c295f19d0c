#pragma once
// Writing a whole file so that a failure never costs the old contents, the
// file's identity (links, mode, owner) is kept, and the old contents stay
// behind as a backup.
#include <cstddef>
#include <functional>
#include <string>

enum class SaveOutcome {
    saved,
    savedWithoutBackup,   // written in place: there was no room for a backup beside it
    createFailed,         // the file could not be made or opened for writing
    writeFailed,          // writing failed; the file is as it was, unless it was written in place
};

// Writes all n bytes to fd (a write cut short or interrupted goes on); false
// when the file takes no more.
bool writeAll(int fd, const char* p, std::size_t n);

// The file's name with ext (".bak") in place of its extension. A name's
// leading dot (a hidden file) does not start an extension.
std::string backupName(const std::string& file, const char* ext);

// Saves under path, following symbolic links to the file they name:
// - the text goes to a new file beside the real one, is flushed to the disk
//   and gets the real file's mode (and owner, where the user may give it);
//   with a backupExt the old contents become the backup (one, replaced at
//   every save; a file whose name is its backup's has none); then the new
//   file takes the real file's place in one step;
// - a file with more than one hard link keeps them: its old contents are
//   copied to the backup and the file is written in place;
// - where no new file can be made beside it, the file is written in place.
// write(fd) writes the whole text to fd and tells whether all of it went.
// backupExt null: no backup.
SaveOutcome saveFileKeepingIt(const std::string& path, const char* backupExt,
                              const std::function<bool(int fd)>& write);

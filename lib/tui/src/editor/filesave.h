#pragma once
// Writing a whole file so that a failure never costs the old contents, the
// file's identity (links, mode, owner) is kept, and the old contents stay
// behind as a backup.
#include <cstddef>
#include <functional>
#include <string>

enum class SaveOutcome {
    saved,
    savedWithoutBackup,   // saved; no backup could be made of the old contents
    createFailed,         // the file could not be made or opened for writing
    notSaved,             // nothing was written: the file is exactly as it was
    writeFailed,          // a write in place failed and could not be undone; the backup holds the old contents
};

struct SaveResult {
    SaveOutcome outcome;
    int error = 0;   // the errno of the failure
};

// Writes all n bytes to fd (a write cut short or interrupted goes on); false
// when the file takes no more.
bool writeAll(int fd, const char* p, std::size_t n);

// The file's name with ext (".bak") in place of its extension. A name's
// leading dot (a hidden file) does not start an extension.
std::string backupName(const std::string& file, const char* ext);

// Saves under path, following symbolic links to the file they name:
// - the text goes to a new file beside the real one, with the real file's
//   owner and group, is flushed to the disk and gets the real file's mode;
//   with a backupExt the old contents become the backup (one, replaced at
//   every save; a file whose name is its backup's has none); then the new
//   file takes the real file's place in one step;
// - a file with more than one hard link, one whose owner or group the user
//   may not give to a new file, and one that cannot be replaced, is written
//   in place, but only after its old contents are copied beside it (as the
//   backup, or as a copy dropped after the save) and room for the new text
//   is made; where either cannot be done the file is not touched (an empty
//   file, having nothing to lose, is written without the copy), and a write
//   that fails even so puts the old contents back;
// - only a regular file is written: anything else in its place is a file
//   that cannot be opened for writing.
// size is the number of bytes write(fd) writes; write tells whether all of
// them went. backupExt null: no backup.
SaveResult saveFileKeepingIt(const std::string& path, const char* backupExt, std::size_t size,
                             const std::function<bool(int fd)>& write);
